// kvo/base/array/arraycopy.cpp: copying, comparison and update.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/array/copyinfo.h"
#include "kvo/base/messages.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/values/valuetypefactory.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/log.h"

#include <memory>
#include <typeinfo>

namespace kvo::base {

namespace {

// Deep-copies a tree of Arrays, compares two trees and merges one into another. deepCopy drives
// the copying: clone, makeNew and the copy constructor recurse through nested Arrays with one
// shared CopyInfo, which collects the clones and the copied references. References are adjusted
// only once the tree is complete, because their targets may not exist earlier. compare descends
// through compareElements, while update descends through updateElement and updateArrayValue, which
// apply the Array's type conversion mode where types differ.
void logInternalReferenceOutsideBase()
{
    try {
        Log::write(LogItem(LogText(msg::MayNotHaveInternalReferences), KVO_HERE(FNC_clone, CLS_Array),
                           LogType::InternalError, nullptr, LogImportance::Normal, std::wstring()));
    } catch (...) {
    }
}

} // namespace

// The bases are default-constructed, so the copy does not take over the source's parent link or
// event receivers. References are copied here but merely recorded in info, for deepCopy to finish.
Array::Array(const Array& source, CopyInfo* info)
    : SmartWeakBodyTmpl<kvo::os::Mutex>()
    , LinkParent()
    , ValueContainerBase()
    , EventSender<ArrayChange>()
    , m_identifierCheck(source.m_identifierCheck)
{
    reserve(source.getSize());
    for (const auto& element : source.m_elements) {
        const ValueType* value = element->getValue();
        std::unique_ptr<ValueType> copy;
        ReferenceValue* reference = nullptr;
        if (value->getType() == ValueTypeCode::Array) {
            // Nested Arrays go through Array::clone with the same info, so that their clones and
            // references are collected together with those of the outer Array.
            copy.reset(new ArrayValue(value->toArray(false)->clone(info), value->getFlags()));
        } else if (value->getType() == ValueTypeCode::Reference) {
            // The classification below dereferences info, so an Array holding a reference cannot
            // be copied without one.
            KVO_ASSERT(nullptr != info);
            reference = new ReferenceValue(static_cast<const ReferenceValue&>(*value), true);
            copy.reset(reference);
        } else {
            copy.reset(value->clone(true, true, nullptr));
        }
        // Straight through the core operation: no hook of a derived class runs while copying.
        const int index = Array::addElement(copy.release(), element->getIdPointer(), kvo::Iid::none());
        // The value was released to addElement, so the raw reference pointer is used only when the
        // element was really added.
        if (!reference || index < 0)
            continue;
        Reference& held = reference->getReference();
        PathNode* referenceBase = held.getBase();
        // Inside means the same base and a path that begins with that of the copied Array. When
        // copying the Array at path a, a reference to a, b is inside and one to c, b is outside.
        const bool inside = referenceBase == info->base && held.getPath().startsWith(info->path);
        if (inside) {
            // This only logs; the reference is still recorded and rebased. An empty path means the
            // copied Array is itself the base, which needs no message.
            if (!info->acceptOutsideBase && info->path.getSize() != 0)
                logInternalReferenceOutsideBase();
            info->internalReferences.push_back(reference);
        } else if (info->relinkExternal && held.isLinked()) {
            info->externalReferences.push_back(reference);
        }
    }
    m_storableUid = source.m_storableUid;
    m_typeConversionMode = source.m_typeConversionMode;
}

SmartItem<Array> Array::makeNew(CopyInfo* info)
{
    return SmartItem<Array>(new Array(*this, info));
}

// Nested Arrays finish their own clone call inside makeNew, so info->clones lists inner Arrays
// before outer ones: for a root with one child, the child's copy and then the root's.
SmartItem<Array> Array::clone(CopyInfo* info)
{
    KVO_ASSERT(info != nullptr);
    beginClone();
    SmartItem<Array> copy = makeNew(info);
    endClone();
    // Catches a derived class without its own makeNew: the one above builds a plain Array, whose
    // typeid differs from that of this object.
    if (!copy || copy->getUid() != getUid() || typeid(*copy) != typeid(*this))
        throw makeException(msg::CloneFunctionIsNotImplementedCorrectly, {}, KVO_HERE(FNC_clone, CLS_Array));
    info->clones.emplace_back(copy);
    return copy;
}

SmartItem<Array> Array::deepCopy(bool relinkExternal, bool acceptOutsideBase)
{
    kvo::os::MutexLock guard(m_arrayLock);
    CopyInfo info;
    // The constructor needs both the base and the path from it to this Array to tell internal
    // references from external ones.
    info.base = determineInternalPath(info.path, nullptr);
    info.source = this;
    info.relinkExternal = relinkExternal;
    info.acceptOutsideBase = acceptOutsideBase;
    SmartItem<Array> copy = clone(&info);
    // The live clones get beginDeepCopy before a reference is resolved and endDeepCopy after the
    // last one. A clone that no longer exists is skipped.
    for (const WeakPointer<Array>& weak : info.clones)
        if (const SmartItem<Array> clone = weak.lock())
            clone->beginDeepCopy();
    if (!info.internalReferences.empty()) {
        // Number of leading components that lead to the copied Array. With info.path a and a
        // reference path a, b, c, n is 1 and the reference becomes b, c, based on the copy.
        const unsigned n = info.path.getSize();
        for (ReferenceValue* value : info.internalReferences) {
            Reference& reference = value->getReference();
            WStringPath path = reference.getPath();
            path.removeFront(n);
            reference.setPath(path);
            reference.setBase(copy.get());
            // The result is not used. The call must follow setPath and setBase, or it would work
            // with the old target.
            reference.getItemNoThrow();
        }
    }
    for (ReferenceValue* value : info.externalReferences)
        value->getReference().getItemNoThrow();
    for (const WeakPointer<Array>& weak : info.clones)
        if (const SmartItem<Array> clone = weak.lock())
            clone->endDeepCopy();
    return copy;
}

// Returns the result of the last addElement, or -1 for an empty source.
int Array::append(const Array& source, bool deep, const kvo::Iid& originator)
{
    reserve(getSize() + source.getSize());
    int last = -1;
    for (const auto& element : source.m_elements)
        last = addElement(element->getValue()->clone(deep, true, nullptr), element->getIdPointer(), originator);
    return last;
}

// ---- Comparison

namespace {

int compareElements(const ArrayElement& element, const ArrayElement& other, bool recursive, int mode)
{
    const ValueType* value = element.getValue();
    const ValueType* otherValue = other.getValue();
    if (value->getType() == ValueTypeCode::Array && otherValue->getType() == ValueTypeCode::Array) {
        if (mode == 3) {
            const int ids = element.compareIds(other);
            if (ids != 0)
                return ids;
        }
        // Without recursion two Arrays count as equal whatever they contain; only mode 3 has
        // compared their identifiers by then.
        if (!recursive)
            return 0;
        // allowMore is not handed down: a nested Array must match in size even when the outer call
        // tolerates extra elements.
        return value->toArray(false)->compare(*otherValue->toArray(false), false, recursive, mode);
    }
    return element.compare(other, mode == 3);
}

} // namespace

// Returns 0 for a match, otherwise the first difference found. For 3 elements against 2, allowMore
// lets the comparison go on, while without it the result is 21.
int Array::compare(const Array& other, bool allowMore, bool recursive, int mode) const
{
    kvo::os::MutexLock guard(m_arrayLock);
    const size_t n = m_elements.size();
    const size_t m = other.m_elements.size();
    if (allowMore ? n < m : n != m)
        return n < m ? -21 : 21;
    // Mode 1 pairs elements by identifier, so their order does not matter. The other modes pair
    // them by position.
    if (mode == 1) {
        for (const auto& otherElement : other.m_elements) {
            if (!otherElement->hasId())
                return 11;
            const ArrayElement* element = firstWithId(otherElement->getId());
            if (!element)
                return -11;
            const int result = compareElements(*element, *otherElement, recursive, 1);
            if (result != 0)
                return result;
        }
        return 0;
    }
    // The size check guarantees n >= m, so m_elements[i] exists; surplus elements at the end are
    // not looked at.
    for (size_t i = 0; i < m; ++i) {
        const int result = compareElements(*m_elements[i], *other.m_elements[i], recursive, mode);
        if (result != 0)
            return result;
    }
    return 0;
}

// ---- Update

int Array::update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
                  const kvo::Iid& originator)
{
    int count = 0;
    // With identifiers a, b, c here and a, c in updates, this pass removes b and counts 1.
    if (removeObsolete) {
        unsigned i = 0;
        while (i < getSize()) {
            std::wstring identifier;
            {
                kvo::os::MutexLock guard(m_arrayLock);
                identifier = getId(i);
            }
            bool present = false;
            {
                kvo::os::MutexLock guard(updates.m_arrayLock);
                present = updates.firstWithId(identifier) != nullptr;
            }
            if (present) {
                ++i;
                continue;
            }
            // The index is not advanced after a removal, because the next element moves into the
            // freed place.
            remove(identifier, kvo::Iid::null());
            ++count;
        }
    }
    for (unsigned u = 0; u < updates.getSize(); ++u) {
        const ArrayElement& update = *updates.m_elements[u];
        if (update.hasId()) {
            if (ArrayElement* target = firstWithId(update.getId())) {
                // A nested Array returns the sum of its own changes, so one matched element can
                // raise count by 0 or by more than 1.
                count += updateElement(target, update, addMissing, removeObsolete, ignoreUnmatched, originator);
                continue;
            }
            if (addMissing) {
                addElement(update.getValue()->clone(true, true, nullptr), update.getIdPointer(), originator);
                ++count;
            } else if (!ignoreUnmatched) {
                throw makeException(msg::TheArrayWithUpdatesDoesNotMatch, {}, KVO_HERE(FNC_update, CLS_Array));
            }
            continue;
        }
        // Without an identifier there is nothing to match, so the element can only be added;
        // applying the same updates twice adds it twice.
        if (addMissing) {
            addElement(update.getValue()->clone(true, true, nullptr), nullptr, originator);
            ++count;
        } else if (!ignoreUnmatched) {
            throw makeException(msg::UnableToUpdateAnElementWithoutIdentifier, {}, KVO_HERE(FNC_update, CLS_Array));
        }
    }
    // Sent even when count is 0. Nested Arrays merged above have already sent their own change by
    // now.
    sendChange(ArrayChange::Update, originator);
    return count;
}

int Array::updateElement(ArrayElement* target, const ArrayElement& update, bool addMissing, bool removeObsolete,
                         bool ignoreUnmatched, const kvo::Iid& originator)
{
    ValueType* value = target->getValue();
    const ValueType* source = update.getValue();
    if (value->getType() == ValueTypeCode::Array)
        return updateArrayValue(*value->toArray(false), update, addMissing, removeObsolete, ignoreUnmatched,
                                originator);
    // The stored object stays and only its contents are replaced, so both sides must have the same
    // storable uid. An Array as source is accepted only outside Strict mode.
    if (value->getType() == ValueTypeCode::Storable) {
        const SmartItem<Storable> storable = value->getStorable();
        if (source->getType() == ValueTypeCode::Array && m_typeConversionMode != Strict
            && source->getStorableUid() == storable->getUid()) {
            storable->fromArray(*source->toArray(false), true);
        } else if (source->getType() == ValueTypeCode::Storable && source->getStorableUid() == storable->getUid()) {
            storable->fromArray(*source->getStorable()->toArray(), true);
        } else {
            throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_updateStorableValue, CLS_Array));
        }
        return 1;
    }
    if (value->getType() != source->getType()) {
        if (m_typeConversionMode == Strict)
            throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_updateElement, CLS_Array));
        // The element keeps its type: the source is converted to the type of the old value, not
        // the other way round.
        target->setValue(ValueTypeFactory::make(value->getType(), *source, m_typeConversionMode == Force));
    } else {
        target->setValue(source->clone(true, true, nullptr));
    }
    return 1;
}

// The mode tested here is that of the Array holding the element; within target.update the target's
// own mode applies.
int Array::updateArrayValue(Array& target, const ArrayElement& update, bool addMissing, bool removeObsolete,
                            bool ignoreUnmatched, const kvo::Iid& originator)
{
    const ValueType* source = update.getValue();
    if (source->getType() == ValueTypeCode::Array)
        return target.update(*source->toArray(false), addMissing, removeObsolete, ignoreUnmatched, originator);
    switch (m_typeConversionMode) {
    case Strict:
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_updateArrayValue, CLS_Array));
    case Convert:
        // A stored object of the class this Array records is taken in its Array form.
        if (source->getType() == ValueTypeCode::Storable && source->getStorableUid() == getStorableUid())
            return target.update(*source->getStorable()->toArray(), addMissing, removeObsolete, ignoreUnmatched,
                                 originator);
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_updateArrayValue, CLS_Array));
    case Force: {
        SmartItem<Array> form;
        // A failed conversion is reported as CanNotConvert, with the original exception as its
        // cause.
        try {
            form = source->toArray(false);
        } catch (const kvo::Exception& cause) {
            throw makeException(cause, msg::CanNotConvert, {}, KVO_HERE(FNC_updateArrayValue, CLS_Array));
        }
        return target.update(*form, addMissing, removeObsolete, ignoreUnmatched, originator);
    }
    default:
        throw makeException(msg::UnexpectedTypeConversionValue, {}, KVO_HERE(FNC_updateArrayValue, CLS_Array));
    }
}

} // namespace kvo::base
