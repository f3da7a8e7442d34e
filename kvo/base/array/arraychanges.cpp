// kvo/base/array/arraychanges.cpp: changing elements and change notifications.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// Changes the elements of an Array and reports each change. A typical change runs a before hook
// that may veto it by exception, updates the element list, tells the link children of the
// element's node, runs the after hook, then sends the change to listeners and on to the owner.
// Three pieces of state must stay in step: m_elements owns the elements in order, m_elementsById
// finds them by identifier, and m_validIndexCount says how many leading elements hold a correct
// stored index. The originator none() suppresses notifications.
bool isVeto(const kvo::Exception& exception)
{
    return exception.matchesAll(&msg::VetoArrayChange, nullptr, nullptr, nullptr, 0, 0);
}

// Called from catch blocks that rethrow. Errors raised while logging are swallowed here so that
// they can't replace the exception being handled.
void logError(const LogMessage& message, const LogName& function)
{
    try {
        Log::write(LogItem(LogText(message), KVO_HERE(function, CLS_Array), LogType::Error, nullptr,
                           LogImportance::Normal, std::wstring()));
    } catch (...) {
    }
}

} // namespace

// ---- Building and placing elements

ArrayElement* Array::makeElement(ValueType* value, const std::wstring* identifier, unsigned index)
{
    // Ownership of value passes to the caller's new element only when this method returns; if it
    // throws, the caller must still free the value. value must not be null.
    std::unique_ptr<ArrayElement> element;
    if (value->needsArrayElementNode())
        element.reset(new ArrayElementNode(this, value, static_cast<int>(index)));
    else
        element.reset(new ArrayElement(value, static_cast<int>(index)));
    if (identifier) {
        try {
            element->setId(*identifier);
        } catch (...) {
            element->releaseValue();   // the caller still owns the value
            throw;
        }
    }
    return element.release();
}

void Array::pushElement(std::unique_ptr<ArrayElement> element)
{
    // The size before the push is the new element's index.
    const uint32_t size = static_cast<uint32_t>(m_elements.size());
    element->setElementIndex(static_cast<int>(size));
    m_elements.push_back(std::move(element));
    ArrayElement* added = m_elements.back().get();
    if (added->hasId()) {
        try {
            insertId(added);
        } catch (...) {
            m_elements.pop_back();   // the element goes with the failed change
            throw;
        }
    }
    // The valid run grows only if it already reached the old end. With size 3 and count 3 it
    // becomes 4; with count 1, elements 1 and 2 still hold doubtful indexes, so the count stays 1.
    if (m_validIndexCount == size)
        m_validIndexCount = size + 1;
}

void Array::insertElementAt(unsigned index, std::unique_ptr<ArrayElement> element)
{
    // Elements behind the insertion point move up by one and their stored indexes become stale.
    // The caller must have lowered m_validIndexCount to index or below beforehand, as insertValue
    // does.
    element->setElementIndex(static_cast<int>(index));
    ArrayElement* inserted = element.get();
    m_elements.insert(m_elements.begin() + index, std::move(element));
    if (inserted->hasId()) {
        try {
            insertId(inserted);
        } catch (...) {
            m_elements.erase(m_elements.begin() + index);
            throw;
        }
    }
}

// ---- Core operations

int Array::addElement(ValueType* value, const std::wstring* identifier, const kvo::Iid& originator)
{
    // Takes the value over at once, so a veto or an error before the element exists frees it.
    // Callers must not use the pointer again after a failed call.
    std::unique_ptr<ValueType> owned(value);
    const unsigned index = getSize();
    std::unique_ptr<ArrayElement> made;
    ArrayElement* element = nullptr;
    try {
        beforeAdd(index, value, identifier, originator);
        // Duplicate identifiers are refused only while m_identifierCheck is on.
        if (identifier && m_identifierCheck && contains(*identifier))
            throw makeException(msg::ElementAlreadyExists, {toNoTranslateText(*identifier)},
                                KVO_HERE(FNC_addElement, CLS_Array));
        made.reset(makeElement(value, identifier, index));
        // Released only after makeElement has returned, because from then on the element owns the
        // value. Doing it earlier would leak the value if makeElement threw.
        owned.release();
        // The raw pointer stays usable after the move: the vector holds pointers, so its growth
        // doesn't relocate the element itself.
        element = made.get();
        pushElement(std::move(made));
    } catch (const kvo::Exception& exception) {
        // A veto is a normal outcome: nothing was added, and -1 tells the caller so. Other
        // exceptions are wrapped and passed on.
        if (isVeto(exception))
            return -1;
        throw makeException(exception, msg::UnableToAdd, {}, KVO_HERE(FNC_addElement, CLS_Array));
    } catch (...) {
        logError(msg::UnableToAdd, FNC_addElement);
        throw;
    }
    notifyElementNode(ArrayChange::Add, element, originator);
    afterAdd(index, originator);
    sendElementChange(ArrayChange::Add, element, originator);
    sendChange(ArrayChange::Size, originator);
    return static_cast<int>(index);
}

void Array::insertValue(unsigned index, ValueType* value, const std::wstring* identifier, const kvo::Iid& originator)
{
    std::unique_ptr<ValueType> owned(value);
    std::unique_ptr<ArrayElement> made;
    ArrayElement* element = nullptr;
    try {
        checkIndex(index, FNC_insertValue);
        beforeInsert(index, value, identifier, originator);
        if (identifier && m_identifierCheck && contains(*identifier))
            throw makeException(msg::UnableToInsert, {}, KVO_HERE(FNC_insertValue, CLS_Array));
        made.reset(makeElement(value, identifier, index));
        owned.release();
        element = made.get();
        // Everything from index on shifts, so stored indexes are trusted only below it. With five
        // valid elements, an insert at 2 lowers the count from 5 to 2.
        if (m_validIndexCount > index)
            m_validIndexCount = index;
        insertElementAt(index, std::move(made));
    } catch (const kvo::Exception& exception) {
        if (isVeto(exception))
            return;
        throw makeException(msg::UnableToInsert, {}, KVO_HERE(FNC_insertValue, CLS_Array));
    } catch (...) {
        logError(msg::UnableToInsert, FNC_insertValue);
        throw;
    }
    notifyElementNode(ArrayChange::Insert, element, originator);
    afterInsert(index, originator);
    sendElementChange(ArrayChange::Insert, element, originator);
    sendChange(ArrayChange::Size, originator);
}

int Array::setValue(unsigned index, ValueType* value, const std::wstring* identifier, const kvo::Iid& originator)
{
    std::unique_ptr<ValueType> owned(value);
    ArrayElement* element = nullptr;
    try {
        checkIndex(index, FNC_setValue);
        element = m_elements[index].get();
        ValueType* present = element->getValue();
        if (present && present->getType() == ValueTypeCode::Array) {
            const SmartItem<Array> inner = present->toArray(false);
            // A container takes the value in itself instead of being replaced. The before and
            // after hooks and the Value change of this array are skipped on this path, though a
            // given identifier is still applied.
            if (inner->isContainer()) {
                inner->setContainerValue(owned.release(), kvo::Iid::null());
                if (identifier)
                    setId(element, *identifier, originator);
                return 0;
            }
        }
        beforeSet(index, value, identifier, originator);
        // An identifier already in use is accepted if it belongs to this very position, so setting
        // a value under its existing identifier works.
        if (identifier && m_identifierCheck && contains(*identifier) && getIndex(*identifier) != index)
            throw makeException(msg::UnableToSet, {}, KVO_HERE(FNC_setValue, CLS_Array));
        // A plain element can't hold a value that needs a node, so it is exchanged first. The old
        // element is destroyed by the exchange, hence the reassigned pointer.
        if (!element->isNode() && value->needsArrayElementNode())
            element = convertToNode(element);
        element->setValue(owned.release());
    } catch (const kvo::Exception& exception) {
        if (isVeto(exception))
            return 0;
        throw;
    } catch (...) {
        logError(msg::UnableToSet, FNC_setValue);
        throw;
    }
    notifyElementNode(ArrayChange::Value, element, originator);
    afterSet(index, originator);
    sendElementChange(ArrayChange::Value, element, originator);
    // The after hook and the listeners may have removed or replaced the element. Comparing the
    // pointer with the slot's content, without dereferencing it, makes sure the identifier goes to
    // the element that was set.
    if (identifier && index < m_elements.size() && m_elements[index].get() == element)
        setId(element, *identifier, originator);
    return 0;
}

void Array::setValue(const std::wstring& identifier, ValueType* value, const kvo::Iid& originator)
{
    std::unique_ptr<ValueType> owned(value);
    ArrayElement* element = nullptr;
    unsigned index = 0;
    try {
        element = findElement(identifier, &FNC_setValue);
        ValueType* present = element->getValue();
        if (present && present->getType() == ValueTypeCode::Array) {
            const SmartItem<Array> inner = present->toArray(false);
            if (inner->isContainer()) {
                inner->setContainerValue(owned.release(), kvo::Iid::null());
                return;
            }
        }
        // The hooks work with positions, so the index is looked up once here and reused for the
        // after hook.
        index = getElementIndex(element);
        beforeSet(index, value, &identifier, originator);
        if (!element->isNode() && value->needsArrayElementNode())
            element = convertToNode(element);
        element->setValue(owned.release());
    } catch (const kvo::Exception& exception) {
        if (isVeto(exception))
            return;
        throw;
    } catch (...) {
        logError(msg::UnableToSet, FNC_setValue);
        throw;
    }
    notifyElementNode(ArrayChange::Value, element, originator);
    afterSet(index, originator);
    sendElementChange(ArrayChange::Value, element, originator);
}

int Array::setId(ArrayElement* element, const std::wstring& identifier, const kvo::Iid& originator)
{
    std::unique_ptr<std::wstring> oldIdentifier;
    if (element->hasId()) {
        // Setting the same identifier again changes nothing and sends nothing.
        if (element->getId() == identifier)
            return 0;
        // Copied because the element's own string is about to be overwritten, while the Id change
        // must still report the old one.
        oldIdentifier = std::make_unique<std::wstring>(element->getId());
    }
    if (m_identifierCheck && contains(identifier))
        throw makeException(msg::UnableToSet, {}, KVO_HERE(FNC_setId, CLS_Array));
    // The map entry must go while the element still carries the old identifier, since eraseId
    // receives nothing but the element. The new entry follows once the new identifier is in place.
    if (oldIdentifier)
        eraseId(element);
    element->setId(identifier);
    insertId(element);
    sendIdChange(element, oldIdentifier.get(), originator);
    return 0;
}

int Array::setId(unsigned index, const std::wstring& identifier, const kvo::Iid& originator)
{
    checkIndex(index, FNC_setValue);
    return setId(m_elements[index].get(), identifier, originator);
}

int Array::setId(const std::wstring& identifier, const std::wstring& newIdentifier, const kvo::Iid& originator)
{
    return setId(findElement(identifier, nullptr), newIdentifier, originator);
}

void Array::remove(unsigned index, const kvo::Iid& originator)
{
    checkIndex(index, FNC_remove);
    extractElement(index, originator);
}

void Array::remove(const std::wstring& identifier, const kvo::Iid& originator)
{
    ArrayElement* element = firstWithId(identifier);
    if (!element)
        throw makeException(msg::ItemNotFound, {toNoTranslateText(identifier)}, KVO_HERE(FNC_remove, CLS_Array));
    extractElement(getElementIndex(element), originator);
}

std::unique_ptr<ArrayElement> Array::extractElement(unsigned index, const kvo::Iid& originator)
{
    // Later elements move down by one, so their stored indexes no longer count as valid.
    if (m_validIndexCount > index)
        m_validIndexCount = index;
    ArrayElement* element = m_elements[index].get();
    // The stored index may be stale; it is set to the true position before the element leaves the
    // list.
    element->setElementIndex(static_cast<int>(index));
    if (element->hasId())
        eraseId(element);
    // Cleared before the element goes, so m_current never points to an element outside the list.
    // Listeners get the Current change ahead of Remove.
    if (m_current == element) {
        m_current = nullptr;
        sendChange(ArrayChange::Current, originator);
    }
    std::unique_ptr<ArrayElement> extracted = std::move(m_elements[index]);
    m_elements.erase(m_elements.begin() + index);
    notifyElementNode(ArrayChange::Remove, element, originator);
    // The index is passed explicitly because the element is no longer in m_elements. The local
    // owner keeps it alive during these notifications; remove() then destroys it by dropping the
    // result.
    sendElementChangeAt(ArrayChange::Remove, element, index, originator, nullptr);
    sendChange(ArrayChange::Size, originator);
    return extracted;
}

std::unique_ptr<ArrayElement> Array::takeElement(unsigned index)
{
    // none() makes the removal silent for both listeners and link children. A node is then
    // detached from this array, and appendElement attaches it to its new one.
    std::unique_ptr<ArrayElement> element = extractElement(index, kvo::Iid::none());
    if (element->isNode())
        static_cast<ArrayElementNode*>(element.get())->set(nullptr);
    return element;
}

void Array::clear(const kvo::Iid& originator)
{
    if (m_current) {
        m_current = nullptr;
        sendChange(ArrayChange::Current, originator);
    }
    // Emptied first, as its entries refer to elements that are about to be destroyed.
    m_elementsById.clear();
    std::vector<std::unique_ptr<ArrayElement>> elements;
    // The list is swapped out so that this array is already empty while element destructors run.
    // Elements are destroyed one by one from the back, without a Remove change for each.
    elements.swap(m_elements);
    m_validIndexCount = 0;
    while (!elements.empty()) {
        std::unique_ptr<ArrayElement> element = std::move(elements.back());
        elements.pop_back();
        element.reset();
    }
    sendChange(ArrayChange::Clear, originator);
    sendChange(ArrayChange::Size, originator);
}

bool Array::swapArrayElements(unsigned index1, unsigned index2, const kvo::Iid& originator)
{
    checkIndex(index1, FNC_swapArrayElements);
    checkIndex(index2, FNC_swapArrayElements);
    if (index1 == index2)
        return false;
    ArrayElement* first = m_elements[index1].get();
    ArrayElement* second = m_elements[index2].get();
    // Stored indexes stay with the slots while the elements trade places, so m_validIndexCount
    // needs no change. Swapping slots 1 and 4 gives the element arriving in slot 1 the index
    // stored there before.
    const int firstIndex = first->getElementIndex();
    first->setElementIndex(second->getElementIndex());
    second->setElementIndex(firstIndex);
    std::swap(m_elements[index1], m_elements[index2]);
    sendSwapChange(first, index1, originator);
    return true;
}

int16_t Array::setQuantityId(unsigned index, int16_t quantityId, const kvo::Iid& originator)
{
    checkIndex(index, FNC_setQuantityId);
    ArrayElement* element = m_elements[index].get();
    // The Quantity change is sent whatever result the value returns.
    const int16_t result = element->getValue()->setQuantityId(quantityId);
    notifyElementNode(ArrayChange::Quantity, element, originator);
    sendElementChange(ArrayChange::Quantity, element, originator);
    return result;
}

int16_t Array::setQuantityId(const std::wstring& identifier, int16_t quantityId, const kvo::Iid& originator)
{
    ArrayElement* element = findElement(identifier, &FNC_setQuantityId);
    const int16_t result = element->getValue()->setQuantityId(quantityId);
    notifyElementNode(ArrayChange::Quantity, element, originator);
    sendElementChange(ArrayChange::Quantity, element, originator);
    return result;
}

void Array::setFlags(unsigned index, int flags, const kvo::Iid& originator)
{
    checkIndex(index, FNC_setFlags);
    ArrayElement* element = m_elements[index].get();
    ValueType* value = element->getValue();
    const int oldFlags = value->getFlags();
    // Only the low eight bits can be changed here; the higher ones are kept. Old flags 0x105 with
    // a request of 0x203 become 0x103, and a request of 0x205 returns without a notification.
    if ((oldFlags & 0xFF) == (flags & 0xFF))
        return;
    value->setFlags((oldFlags & ~0xFF) | (flags & 0xFF));
    notifyElementNode(ArrayChange::Flags, element, originator);
    sendElementChange(ArrayChange::Flags, element, originator);
}

void Array::setUsed(const std::wstring& identifier, bool used, const kvo::Iid& originator)
{
    ArrayElement* element = findElement(identifier, &FNC_setUsed);
    ValueType* value = element->getValue();
    const int oldFlags = value->getFlags();
    // Touches the bit with value 4 alone: 0x09 becomes 0x0D when used is true and goes back to
    // 0x09 when it is false.
    const int newFlags = used ? (oldFlags | 4) : (oldFlags & ~4);
    if (newFlags == oldFlags)
        return;
    value->setFlags(newFlags);
    notifyElementNode(ArrayChange::Flags, element, originator);
    sendElementChange(ArrayChange::Flags, element, originator);
}

unsigned Array::appendElement(ArrayElement* element)
{
    // Takes ownership of the element and appends it without hooks, duplicate check or
    // notifications.
    std::unique_ptr<ArrayElement> owned(element);
    if (element->isNode())
        static_cast<ArrayElementNode*>(element)->set(this);
    const unsigned index = getSize();
    pushElement(std::move(owned));
    return index;
}

void Array::notifyChildren(unsigned index, Event* notification)
{
    // The lock covers both the range check and the access, and stays held while the children are
    // notified. An index past the end is ignored.
    kvo::os::MutexLock guard(m_arrayLock);
    if (index >= m_elements.size())
        return;
    ArrayElement* element = m_elements[index].get();
    if (element->isNode())
        static_cast<ArrayElementNode*>(element)->notifyChildren(notification);
}

ArrayElementNode* Array::convertToNode(ArrayElement* element)
{
    // The stored index is used as a subscript below, so it must be brought up to date first.
    renumber();
    const unsigned index = static_cast<unsigned>(element->getElementIndex());
    // Unregisters the old pointer before moveFrom transfers the content; the node is registered
    // under its identifier at the end.
    if (element->hasId())
        eraseId(element);
    auto node = std::make_unique<ArrayElementNode>(this, nullptr, static_cast<int>(index));
    node->moveFrom(*element, this);
    ArrayElementNode* result = node.get();
    // Keeps the old element alive until this method returns. After that only the returned node may
    // be used.
    std::unique_ptr<ArrayElement> old = std::move(m_elements[index]);
    m_elements[index] = std::move(node);
    if (m_current == element)
        m_current = result;
    if (result->hasId())
        insertId(result);
    return result;
}

// ---- Notifications

bool Array::isSilent(const kvo::Iid& originator) const
{
    // Nobody could see the change: no listener and no owner to relay it to.
    return originator == kvo::Iid::none() || (!hasListeners() && get() == nullptr);
}

void Array::deliver(ArrayChange& change)
{
    // Listeners of this array hear of the change before its owner does.
    if (hasListeners())
        sendEvent(change);
    notifyBack(&change);
}

void Array::sendChange(int kind, const kvo::Iid& originator)
{
    if (isSilent(originator))
        return;
    SmartItem<ArrayChange> change(new ArrayChange(kind, m_iid, originator, false));
    deliver(*change);
}

void Array::sendElementChange(int kind, ArrayElement* element, const kvo::Iid& originator,
                              const MultiDouble* multiValue)
{
    // Checked before getElementIndex, so a change nobody can see costs no index lookup.
    if (isSilent(originator))
        return;
    sendElementChangeAt(kind, element, getElementIndex(element), originator, multiValue);
}

void Array::sendElementChangeAt(int kind, ArrayElement* element, unsigned index, const kvo::Iid& originator,
                                const MultiDouble* multiValue)
{
    // Needed here too, as extractElement calls this method directly.
    if (isSilent(originator))
        return;
    SmartItem<ArrayChange> change(
        new ArrayChange(kind, m_iid, static_cast<int>(index), element->getIdPointer(), originator, multiValue));
    // The path names the element by its identifier, or by its index as text if it has none.
    change->prependToPath(element->hasId() ? element->getId() : StringConverter::indexToWString(index));
    deliver(*change);
}

void Array::sendSwapChange(ArrayElement* element, unsigned firstIndex, const kvo::Iid& originator)
{
    if (isSilent(originator))
        return;
    // The element has already moved: after swapping 1 and 4, firstIndex is 1 and this lookup gives
    // 4, so the change carries both positions.
    const unsigned index = getElementIndex(element);
    SmartItem<ArrayChange> change(
        new ArrayChange(ArrayChange::SwapArrayElements, m_iid, static_cast<int>(firstIndex), static_cast<int>(index),
                        originator));
    change->prependToPath(element->hasId() ? element->getId() : StringConverter::indexToWString(index));
    deliver(*change);
}

void Array::sendIdChange(ArrayElement* element, const std::wstring* oldIdentifier, const kvo::Iid& originator)
{
    if (isSilent(originator))
        return;
    const unsigned index = getElementIndex(element);
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::Id, m_iid, static_cast<int>(index), oldIdentifier,
                                                  element->getIdPointer(), originator));
    // The path uses the name the element had before the change. Id1 holds that old identifier,
    // null if there was none, and Id2 the new one.
    change->prependToPath(oldIdentifier ? *oldIdentifier : StringConverter::indexToWString(index));
    deliver(*change);
}

void Array::notifyElementNode(int kind, ArrayElement* element, const kvo::Iid& originator,
                              const MultiDouble* multiValue)
{
    // Tests only for none() and not isSilent, because link children must hear of the change even
    // when this array has no listeners and no owner.
    if (originator == kvo::Iid::none() || !element->isNode())
        return;
    auto* node = static_cast<ArrayElementNode*>(element);
    if (node->getNumberOfChildren() == 0)
        return;
    // Sent without index or identifier and marked as needing adjustment; the relaying node fills
    // in those fields for its children.
    SmartItem<ArrayChange> change(new ArrayChange(kind, m_iid, originator, true, multiValue));
    node->notifyChildren(change.get());
}

void Array::notifyBack(Event* event)
{
    // The relay upwards ends at an array without an owner.
    if (PathNode* owner = get())
        owner->onNotifyBack(event);
}

void Array::onNotifyBack(Event* event)
{
    // Only array changes reach this array's own listeners. Every event, whatever its class, still
    // goes on to the owner.
    if (event->isSubclassOf(Uid::ArrayChange) && hasListeners())
        sendEvent(*Cast::dynamicPointerCast<ArrayChange>(event));
    notifyBack(event);
}

} // namespace kvo::base
