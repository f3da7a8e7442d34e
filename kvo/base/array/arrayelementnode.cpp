// kvo/base/array/arrayelementnode.cpp
#include "kvo/base/array/arrayelementnode.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/log.h"
#include "kvo/stringconverter.h"

#include <memory>

namespace kvo::base {

// Makes an array element a node in the path tree that links can attach to. The node points up to
// its Array, and its value points back to the node, so both pointers have to follow when a value
// is moved, replaced or deleted. Events from the value climb through onNotifyBack, which tells the
// attached children, extends the path and hands the event to the Array. Paths are resolved
// downwards through the value and determined upwards through the owner. ArrayElementChild passes a
// copy of an event on to its own owner.
ArrayElementNode::ArrayElementNode(Array* owner, ValueType* value, int index)
    : ArrayElement(value, index)
    , LinkParent(owner ? static_cast<PathNode*>(owner) : nullptr)
{
    if (m_value) {
        try {
            m_value->setBackwardPointer(this);
        } catch (...) {
            // The ArrayElement base is already built, so its destructor would delete the value
            // during unwinding, and the caller would delete it again.
            releaseValue();   // the caller still owns the value
            throw;
        }
    }
}

// Runs before the base destructor deletes the value, so the value does not point to a
// half-destroyed node meanwhile. Exceptions must not leave a destructor.
ArrayElementNode::~ArrayElementNode()
{
    if (m_value) {
        try {
            m_value->replaceBackwardPointer(nullptr, this);
        } catch (...) {
        }
    }
}

uint32_t ArrayElementNode::getUid() const
{
    return Uid::ArrayElementNode;
}

bool ArrayElementNode::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ArrayElementNode || LinkParent::isSubclassOf(uid);
}

std::wstring ArrayElementNode::getClassName() const
{
    return L"ArrayElementNode";
}

// Both values are unhooked before the base moves the pointer, and the moved one is hooked to this
// node afterwards. The owner is taken over only from another node; with a plain element it stays
// as it was.
void ArrayElementNode::moveFrom(ArrayElement& other)
{
    if (m_value)
        m_value->replaceBackwardPointer(nullptr, this);
    if (other.isNode()) {
        auto& otherNode = static_cast<ArrayElementNode&>(other);
        if (otherNode.m_value)
            otherNode.m_value->replaceBackwardPointer(nullptr, &otherNode);
        set(otherNode.get());
    }
    ArrayElement::moveFrom(other);
    if (m_value)
        m_value->setBackwardPointer(this);
}

void ArrayElementNode::moveFrom(ArrayElement& other, Array* owner)
{
    // The owner is set last because moveFrom may have replaced it with that of the other node.
    moveFrom(other);
    set(owner ? static_cast<PathNode*>(owner) : nullptr);
}

void ArrayElementNode::setValue(ValueType* value)
{
    if (value == m_value)
        return;
    // The base deletes the old value, so its backward pointer has to be cleared before that call.
    if (m_value)
        m_value->replaceBackwardPointer(nullptr, this);
    ArrayElement::setValue(value);
    if (m_value)
        m_value->setBackwardPointer(this);
}

Array* ArrayElementNode::ownerArray() const
{
    return Cast::dynamicPointerCast<Array>(get());
}

SmartItem<Array> ArrayElementNode::getArray() const
{
    return SmartItem<Array>(ownerArray());
}

// Asks the Array for the position instead of using the cached index; the node must have an owner.
int ArrayElementNode::getIndex() const
{
    return static_cast<int>(ownerArray()->getElementIndex(this));
}

// The identifier comes first, then the current position in the Array, and the cached index only
// when there is no owner.
std::wstring ArrayElementNode::currentPathComponent() const
{
    if (hasId())
        return getId();
    if (Array* array = ownerArray())
        return StringConverter::indexToWString(array->getElementIndex(this));
    return getIndexText();
}

bool ArrayElementNode::addChild(LinkChildBase* child, bool notifyChild)
{
    // A child the base refuses causes no announcement, so Link is sent only for a real addition.
    if (!LinkParent::addChild(child, notifyChild))
        return false;
    if (isAnnounced(child->getUsage())) {
        const SmartItem<Array> array = getArray();
        array->onLinkAdded(array->getElementIndex(this), getIdPointer());
        array->sendElementChange(ArrayChange::Link, this, kvo::Iid::null());
    }
    return true;
}

bool ArrayElementNode::removeChild(LinkChildBase* child, bool notifyChild)
{
    if (!LinkParent::removeChild(child, notifyChild))
        return false;
    if (isAnnounced(child->getUsage())) {
        // The node may already have lost its Array when a child leaves; the removal then succeeds
        // without an event.
        if (const SmartItem<Array> array = getArray()) {
            array->onLinkRemoved(array->getElementIndex(this), getIdPointer());
            array->sendElementChange(ArrayChange::Unlink, this, kvo::Iid::null());
        }
    }
    return true;
}

TypeInfo ArrayElementNode::getTypeInfo() const
{
    if (!m_value)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return m_value->getTypeInfo();
}

void ArrayElementNode::notifyChildren(Event* event)
{
    // Cleared on every way out, also when a child throws.
    struct BusyScope
    {
        ArrayElementNode* node;
        ~BusyScope() { node->setBusy(false); }
    } busy{this};
    setBusy(true);
    // The count is taken once, so children appended during the loop are not notified. A slot that
    // has become empty is logged and the loop goes on.
    const int count = getNumberOfChildren();
    for (int i = 0; i < count; ++i) {
        if (LinkChildBase* child = getChild(static_cast<unsigned>(i))) {
            child->onNotify(event);
            continue;
        }
        Log::write(LogItem(LogText(msg::TheListWithChildrenChangedDuringNotification),
                           KVO_HERE(FNC_notifyChildren, CLS_ArrayElementNode), LogType::Error, nullptr,
                           LogImportance::Normal, std::wstring()));
    }
}

// Children are told before the path is extended, so they see it relative to this node, while the
// Array receives it with this node's component in front.
void ArrayElementNode::onNotifyBack(Event* event)
{
    PathNode* owner = get();
    if (!owner || !owner->isSubclassOf(Uid::Array))
        throw makeException(msg::AnArrayElementNodeMustPointBackToAnArray, {},
                            KVO_HERE(FNC_onNotifyBack, CLS_ArrayElementNode));
    Array* array = Cast::dynamicPointerCast<Array>(owner);
    // Keeps the event alive while children and the Array handle it.
    SmartItem<Event> held(event);
    if (held->isSubclassOf(Uid::CompositeNotification)) {
        auto* composite = Cast::dynamicPointerCast<CompositeNotification>(held.get());
        // A composite event sent by the owning Array itself stops here, so it does not return to
        // its sender.
        if (composite->getSender() == array->getIid())
            return;
        notifyChildren(held.get());
        // With this flag the changes below go into a clone, and the event already given to the
        // children stays as they saw it.
        if (held->getFlags() & Event::CloneBeforeRelay) {
            std::unique_ptr<kvo::Cloneable> clone(held->clone());
            held = Cast::dynamicPointerCast<Event>(clone.get());
            clone.release();
            // The old pointer still refers to the event before cloning, so it has to be fetched
            // again.
            composite = Cast::dynamicPointerCast<CompositeNotification>(held.get());
        }
        // Each node on the way up adds its component in front: an event passing node b and then
        // node a ends up with the path a, b.
        composite->prependToPath(currentPathComponent());
        if (held->isSubclassOf(Uid::ArrayChange)) {
            auto* change = Cast::dynamicPointerCast<ArrayChange>(held.get());
            // Only the first node that meets the change fills in index and identifier; clearing
            // the flag keeps nodes further up from overwriting them.
            if (change->needsAdjustment()) {
                change->setIndex1(static_cast<int>(array->getElementIndex(this)));
                if (hasId())
                    change->setId1(getId());
                change->setNeedsAdjustment(false);
            }
        }
    } else {
        notifyChildren(held.get());
    }
    array->onNotifyBack(held.get());
}

PathNode* ArrayElementNode::getParentNode()
{
    return get();
}

// An index beyond the path size means the path is used up and this node is the target: size 2 and
// index 3 return this. Otherwise the value resolves the rest.
PathNode* ArrayElementNode::resolvePathFrom(const WStringPath& path, unsigned index)
{
    if (path.getSize() < index)
        return this;
    if (!m_value)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return m_value->getPathNode(path, index);
}

PathNode* ArrayElementNode::determineInternalPath(WStringPath& path, const PathNode* base)
{
    Array* array = ownerArray();
    KVO_ASSERT(nullptr != array);
    // Prepending before going up puts the components in order from the base down to this node.
    path.prepend(currentPathComponent());
    return static_cast<PathNode*>(array)->determineInternalPath(path, base);
}

void ArrayElementNode::determineDisplayPath(DisplayPath& path, const PathNode* base)
{
    if (PathNode* owner = get())
        owner->determineDisplayPath(path, base);
}

// For an Array value the path is determined from the nested Array, not from this node.
void ArrayElementNode::determineReferenceDisplayPath(DisplayPath& path, const PathNode* base)
{
    if (m_value && m_value->getType() == ValueTypeCode::Array) {
        m_value->toArray(false)->determineDisplayPath(path, base);
        return;
    }
    determineDisplayPath(path, base);
}

ArrayElementChild* ArrayElementChild::createClone() const
{
    return new ArrayElementChild(*this);
}

LinkChildBase* ArrayElementChild::makeNewDerived() const
{
    return new ArrayElementChild(1, false);
}

// The same event object goes to the other children as well, so the relayed mark is set on a copy.
void ArrayElementChild::onNotify(Event* event)
{
    std::unique_ptr<kvo::Cloneable> copy(event->clone());
    SmartItem<Event> clone(Cast::dynamicPointerCast<Event>(copy.get()));
    copy.release();
    if (clone->isSubclassOf(Uid::CompositeNotification))
        Cast::dynamicPointerCast<CompositeNotification>(clone.get())->setRelayed(true);
    notifyOwner(clone.get());
}

// The owner hears of an Unlink only if the base really detached the child, so a detach that fails
// sends nothing.
bool ArrayElementChild::detach(bool unregisterAtParent)
{
    const bool detached = LinkChild::detach(unregisterAtParent);
    if (detached) {
        SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::Unlink, kvo::Iid::null(), kvo::Iid::null(), false));
        notifyOwner(change.get());
    }
    return detached;
}

} // namespace kvo::base
