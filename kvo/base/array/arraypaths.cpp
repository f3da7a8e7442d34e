// kvo/base/array/arraypaths.cpp: current element, owner, paths and links.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/cast.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"

#include <memory>

namespace kvo::base {

// ---- Current element

bool Array::hasCurrent() const
{
    kvo::os::MutexLock guard(m_arrayLock);
    return m_current != nullptr;
}

void Array::clearCurrent(const kvo::Iid& originator)
{
    // Without a current element there is no change to report, so listeners hear nothing.
    if (!m_current)
        return;
    m_current = nullptr;
    sendChange(ArrayChange::Current, originator);
}

// Elements are compared by address, so choosing the current one again sends no change. The member
// is written before sendChange, which lets a listener that asks back see the new element.
void Array::setCurrentElement(ArrayElement* element, const kvo::Iid& originator)
{
    if (m_current == element)
        return;
    m_current = element;
    sendChange(ArrayChange::Current, originator);
}

void Array::setCurrent(const std::wstring& identifier, const kvo::Iid& originator)
{
    setCurrentElement(findElement(identifier, &FNC_setCurrent), originator);
}

void Array::setCurrent(unsigned index, const kvo::Iid& originator)
{
    checkIndex(index, FNC_setCurrent);
    setCurrentElement(m_elements[index].get(), originator);
}

unsigned Array::getIndex() const
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Having no current element is an error here rather than a special index value; hasCurrent is
    // the way to ask beforehand.
    if (!m_current)
        throw makeException(msg::CurrentElementNotAvailable, {}, KVO_HERE(FNC_getIndex, CLS_Array));
    return const_cast<Array*>(this)->getElementIndex(m_current);
}

std::wstring Array::getId() const
{
    kvo::os::MutexLock guard(m_arrayLock);
    if (!m_current)
        throw makeException(msg::CurrentElementNotAvailable, {}, KVO_HERE(FNC_getId, CLS_Array));
    // The index itself is dropped; the call is made only for what it does on the way, before the
    // identifier is read.
    const_cast<Array*>(this)->getElementIndex(m_current);
    return m_current->getId();
}

// ---- Owner

ArrayElementNode* Array::ownerNode() const
{
    PathNode* holder = get();
    if (!holder || !holder->isSubclassOf(Uid::ArrayElementNode))
        return nullptr;
    return Cast::dynamicPointerCast<ArrayElementNode>(holder);
}

SmartItem<Array> Array::getOwner() const
{
    ArrayElementNode* node = ownerNode();
    return node ? node->getArray() : SmartItem<Array>();
}

bool Array::hasOwnId() const
{
    ArrayElementNode* node = ownerNode();
    return node && node->hasId();
}

// Tells two situations apart: HasNoOwner means that no element node holds this Array, HasNoIndex
// that there is a node but its position can't be determined, either because the node has no Array
// or because that Array fails to find it. In the last case the original exception is kept as the
// cause.
unsigned Array::getOwnIndex() const
{
    ArrayElementNode* node = ownerNode();
    if (!node)
        throw makeException(msg::HasNoOwner, {}, KVO_HERE(FNC_getOwnIndex, CLS_Array));
    const SmartItem<Array> owner = node->getArray();
    if (!owner)
        throw makeException(msg::HasNoIndex, {}, KVO_HERE(FNC_getOwnIndex, CLS_Array));
    try {
        return owner->getElementIndex(node);
    } catch (const kvo::Exception& exception) {
        throw makeException(exception, msg::HasNoIndex, {}, KVO_HERE(FNC_getOwnIndex, CLS_Array));
    }
}

std::wstring Array::getOwnId() const
{
    ArrayElementNode* node = ownerNode();
    if (!node)
        throw makeException(msg::HasNoOwner, {}, KVO_HERE(FNC_getOwnId, CLS_Array));
    try {
        return node->getId();
    } catch (const kvo::Exception& exception) {
        // An element without identifier is named by its position in the message. The owning Array
        // is asked first, and the index stored in the node serves only when the node has no Array.
        const SmartItem<Array> owner = node->getArray();
        const unsigned index = owner ? owner->getElementIndex(node) : static_cast<unsigned>(node->getElementIndex());
        throw makeException(exception, msg::ElementWithIndexHasNoIdentifier, {index},
                            KVO_HERE(FNC_getOwnId, CLS_Array));
    }
}

int Array::getOwnerLinkCount(int usage) const
{
    ArrayElementNode* node = ownerNode();
    return node ? node->countChildren(usage) : 0;
}

int Array::getOwnerLinkCount() const
{
    ArrayElementNode* node = ownerNode();
    return node ? node->getNumberOfChildren() : 0;
}

// ---- Links of elements

LinkParentBase* Array::getLink(unsigned index)
{
    checkIndex(index, FNC_getLink);
    ArrayElement* element = m_elements[index].get();
    // Links exist only on element nodes. A plain element is refused here and not converted, unlike
    // the last component in resolvePathFrom. The isNode test is also what makes the static_cast
    // below valid.
    if (!element->isNode())
        throw makeException(msg::ValueHasNoLinks, {}, KVO_HERE(FNC_getLink, CLS_Array));
    return static_cast<ArrayElementNode*>(element);
}

LinkParentBase* Array::getLink(const std::wstring& identifier)
{
    ArrayElement* element = findElement(identifier, &FNC_getLink);
    if (!element->isNode())
        throw makeException(msg::ValueHasNoLinks, {}, KVO_HERE(FNC_getLink, CLS_Array));
    return static_cast<ArrayElementNode*>(element);
}

namespace {

// Counts the links of one usage, or all of them when usage is null. A plain element counts as 0
// where getLink would throw, so callers can ask about any element.
int linkCountOf(const ArrayElement* element, const int* usage)
{
    if (!element->isNode())
        return 0;
    const auto* node = static_cast<const ArrayElementNode*>(element);
    return usage ? node->countChildren(*usage) : node->getNumberOfChildren();
}

} // namespace

int Array::getLinkCount(const std::wstring& identifier, int usage)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return linkCountOf(findElement(identifier, &FNC_getLinkCount), &usage);
}

int Array::getLinkCount(const std::wstring& identifier)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return linkCountOf(findElement(identifier, &FNC_getLinkCount), nullptr);
}

int Array::getLinkCount(unsigned index, int usage)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getLinkCount);
    return linkCountOf(m_elements[index].get(), &usage);
}

int Array::getLinkCount(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getLinkCount);
    return linkCountOf(m_elements[index].get(), nullptr);
}

// ---- Paths

PathNode* Array::resolvePathFrom(const WStringPath& path, unsigned index)
{
    const unsigned size = path.getSize();
    if (index < size) {
        try {
            kvo::os::MutexLock guard(m_arrayLock);
            ArrayElement* element = findElement(path.getComponent(static_cast<int>(index)), nullptr);
            if (index + 1 < size) {
                // An element in the middle of a path has to be a node already, since only a node
                // can carry the search further down.
                if (!element->isNode())
                    return nullptr;
                return static_cast<ArrayElementNode*>(element)->resolvePathFrom(path, index + 1);
            }
            // The caller needs a PathNode, which a plain element is not. The last element is
            // therefore turned into a node on demand, so a mere lookup can change the element's
            // kind.
            if (!element->isNode())
                element = convertToNode(element);
            return static_cast<ArrayElementNode*>(element);
        } catch (const kvo::Exception&) {
            return nullptr;
        }
    }
    // An empty path means this Array itself. An index at or past the end of a path that has
    // components matches nothing.
    if (index == 0 && size == 0)
        return this;
    return nullptr;
}

} // namespace kvo::base

namespace kvo::base {

// ---- References, holders and problems

std::unique_ptr<ArrayElementReference> Array::getReferenceTo(unsigned index, const ReferenceOptions& options)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getReferenceTo);
    ArrayElement* element = m_elements[index].get();
    // The path starts with the element's own component. determineInternalPath then completes it
    // relative to options.base and returns the node the path starts from, which the reference
    // needs as its link parent.
    WStringPath path;
    path.append(element->getPathComponent());
    PathNode* baseNode = determineInternalPath(path, options.base);
    KVO_ASSERT(nullptr != baseNode && baseNode->isSubclassOf(Uid::LinkParentBase));
    auto* base = Cast::dynamicPointerCast<LinkParentBase>(baseNode);
    auto reference = std::make_unique<ArrayElementReference>(element->getValue()->getTypeInfo(), path, base,
                                                              options.usage);
    // Resolves the reference at once instead of at first use. The result is ignored, so a
    // reference whose target can't be reached is still returned.
    if (options.link)
        reference->getItemNoThrow();
    return reference;
}

SmartItem<Array> Array::getHolder(const WStringPath& path)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return getHolderUnlocked(path);
}

// Gives the Array that contains the addressed element, not the element's value. It takes no lock
// itself; getHolder does that around the call.
SmartItem<Array> Array::getHolderUnlocked(const WStringPath& path)
{
    PathNode* node = resolvePath(path);
    if (!node)
        throw makeException(msg::PathNotFound, {}, KVO_HERE(FNC_getHolder, CLS_Array));
    return Cast::dynamicPointerCast<ArrayElementNode>(node)->getArray();
}

// Adds one entry to result for each problem, with the element's path as identifier and the type
// code of the problem as value. With recurse set, nested Arrays write into the same result, and an
// element holding an Array is descended into but not reported itself.
void Array::collectProblems(bool recurse, bool references, bool nil, Array& result)
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Has to come before the loop, since the path components built there can contain an element's
    // index.
    renumber();
    for (const auto& element : m_elements) {
        const ValueType* value = element->getValue();
        const int type = value->getType();
        int code = 0;
        if (recurse && type == ValueTypeCode::Array) {
            value->toArray(false)->collectProblems(recurse, references, nil, result);
            continue;
        }
        if (references && type == ValueTypeCode::Reference) {
            // Only a reference that fails to yield its item is a problem; one that resolves is
            // passed over.
            if (value->getReference().getItemNoThrow())
                continue;
            code = ValueTypeCode::Reference;
        } else if (nil && type == ValueTypeCode::Nil) {
            code = ValueTypeCode::Nil;
        } else {
            continue;
        }
        WStringPath path;
        path.append(element->getPathComponent());
        determineInternalPath(path, nullptr);
        result.addInt(path.toWString(), code, kvo::Iid::none());
    }
}

void Array::removeOwnerLinks()
{
    if (ArrayElementNode* node = ownerNode())
        node->removeAllChildren();
}

void Array::removeAllLinks(bool recursive)
{
    for (const auto& element : m_elements) {
        if (!element->isNode())
            continue;
        auto* node = static_cast<ArrayElementNode*>(element.get());
        if (node->getNumberOfChildren() > 0)
            node->removeAllChildren();
        const ValueType* value = node->getValue();
        if (recursive && value && value->getType() == ValueTypeCode::Array) {
            const SmartItem<Array> nested = value->toArray(false);
            // A nested Array is entered only if it points back to this very node. One that is held
            // here but belongs to another node keeps its links. The cast gives both sides the same
            // pointer type, as the node has several bases.
            if (nested->get() == static_cast<PathNode*>(node))
                nested->removeAllLinks(true);
        }
    }
}

} // namespace kvo::base
