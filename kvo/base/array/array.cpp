// kvo/base/array/array.cpp: structure, identifiers and lookup.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"

#include <set>

namespace kvo::base {

Array::Array() = default;

Array::~Array()
{
    // The index and the current element refer to elements owned by the list, so both are emptied
    // before the first element is freed.
    m_elementsById.clear();
    m_current = nullptr;
    // One by one from the end, so that a node that tells its links while it goes never finds
    // a freed element in the list.
    while (!m_elements.empty()) {
        std::unique_ptr<ArrayElement> element = std::move(m_elements.back());
        m_elements.pop_back();
        // Keeps the valid count within the list: with five numbered elements, the first pass
        // lowers it from 5 to 4 before the element is destroyed.
        if (m_validIndexCount > m_elements.size())
            m_validIndexCount = static_cast<uint32_t>(m_elements.size());
        element.reset();
    }
}

uint32_t Array::getUid() const
{
    return Uid::Array;
}

bool Array::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Array || LinkParent::isSubclassOf(uid);
}

std::wstring Array::getClassName() const
{
    return L"Array";
}

// Only the list of elements: the identifier index grows with the identifiers that arrive, so
// anonymous elements cost it nothing.
void Array::reserve(unsigned count)
{
    m_elements.reserve(count);
}

// ---- Identifier set

ArrayElement* Array::firstWithId(const std::wstring& identifier) const
{
    return m_elementsById.find(identifier);
}

void Array::insertId(ArrayElement* element)
{
    m_elementsById.insert(element);
}

void Array::eraseId(ArrayElement* element)
{
    m_elementsById.erase(element);
}

// ---- Index cache

void Array::renumber()
{
    // Elements below m_validIndexCount already hold their right index, so numbering resumes there:
    // with a count of 3 and five elements, only positions 3 and 4 are written.
    const uint32_t size = static_cast<uint32_t>(m_elements.size());
    for (; m_validIndexCount < size; ++m_validIndexCount)
        m_elements[m_validIndexCount]->setElementIndex(static_cast<int>(m_validIndexCount));
}

// The element must belong to this Array, as this is not checked. A cached index counts only below
// m_validIndexCount: with a count of 3, a cached 4 may be stale, so the tail is renumbered before
// the index is read again.
unsigned Array::getElementIndex(const ArrayElement* element)
{
    const int cached = element->getElementIndex();
    if (cached >= 0 && static_cast<uint32_t>(cached) < m_validIndexCount)
        return static_cast<unsigned>(cached);
    renumber();
    return static_cast<unsigned>(element->getElementIndex());
}

void Array::checkIndex(unsigned index, const LogName& function)
{
    const size_t size = m_elements.size();
    if (index < size) {
        // A successful check also leaves the element at this index with a valid cached index.
        if (index >= m_validIndexCount)
            renumber();
        return;
    }
    throw makeException(msg::IndexOutOfRange, {index, 0, static_cast<uint32_t>(size - 1)}, KVO_HERE(function, CLS_Array));
}

// ---- Lookup

ArrayElement* Array::findElement(const std::wstring& key, const LogName* function)
{
    // Identifiers win over index texts: an element at position 3 whose identifier is "[0]" is
    // found for the key "[0]" before the element at position 0 is considered.
    if (ArrayElement* element = firstWithId(key))
        return element;
    unsigned index = 0;
    // A key that is no index text and an index beyond the end both end as ItemNotFound with the
    // key in the message, so the caller sees one kind of error.
    try {
        index = StringConverter::wstringToIndex(key);
        checkIndex(index, FNC_findElement);
    } catch (const kvo::Exception&) {
        throw makeException(msg::ItemNotFound, {toNoTranslateText(key)},
                            KVO_HERE(function ? *function : FNC_resolvePathFrom, CLS_Array));
    }
    return m_elements[index].get();
}

ValueType* Array::getValueById(const std::wstring& identifier, const LogName* function) const
{
    if (ArrayElement* element = firstWithId(identifier))
        return element->getValue();
    if (!function)
        return nullptr;
    throw makeException(msg::ItemNotFound, {toNoTranslateText(identifier)}, KVO_HERE(*function, CLS_Array));
}

// Looks at identifiers alone, so an index text such as "[2]" is not resolved here, although
// getIndex() accepts it.
bool Array::contains(const std::wstring& identifier) const
{
    kvo::os::MutexLock guard(m_arrayLock);
    return getValueById(identifier, nullptr) != nullptr;
}

unsigned Array::getIndex(const std::wstring& identifier)
{
    // The lock spans both the search and the reading of the index, because either of them may
    // renumber the elements.
    kvo::os::MutexLock guard(m_arrayLock);
    return getElementIndex(findElement(identifier, nullptr));
}

std::wstring Array::getId(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getId);
    return m_elements[index]->getId();
}

bool Array::hasId(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_hasId);
    return m_elements[index]->hasId();
}

ValueType* Array::getValue(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getValue);
    return m_elements[index]->getValue();
}

ValueType* Array::getValue(const std::wstring& identifier)
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Passing the function name makes a missing identifier throw ItemNotFound instead of returning
    // null.
    return getValueById(identifier, &FNC_getValue);
}

// ---- Switches

bool Array::enableIdentifierCheck()
{
    if (m_identifierCheck)
        return true;
    // Elements without an identifier are skipped, so any number of them may exist. The first
    // repeated identifier ends the search with the switch still off.
    std::set<std::wstring> seen;
    for (const auto& element : m_elements) {
        if (!element->hasId())
            continue;
        if (!seen.insert(element->getId()).second)
            return false;
    }
    m_identifierCheck = true;
    return true;
}

int Array::setTypeConversionMode(int mode, const kvo::Iid& originator)
{
    // The new mode is stored before the change is sent, so a listener that asks for it already
    // gets the new one. The previous mode is returned, which lets a caller restore it later;
    // setting the same mode again sends nothing.
    const int previous = m_typeConversionMode;
    m_typeConversionMode = mode;
    if (mode != previous)
        sendChange(ArrayChange::TypeConversionMode, originator);
    return previous;
}

// ---- Link parent and container value

TypeInfo Array::getTypeInfo() const
{
    // Goes through the virtual getStorableUid(), so a derived class that overrides it is reported
    // with its own uid.
    return TypeInfo(getStorableUid(), ValueTypeCode::Array);
}

bool Array::isContainer() const
{
    return false;
}

void Array::setContainerValue(ValueType* value, const kvo::Iid&)
{
    // Ownership passed to this call with the value, so it is deleted before the throw; otherwise
    // it would leak.
    delete value;
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_setContainerValue, CLS_Array));
}

ValueType* Array::getContainerValue() const
{
    return nullptr;
}

int Array::getContainerValueType() const
{
    return 0;
}

int Array::getContainerValueLinkCount(int) const
{
    return 0;
}

bool Array::removeContainerValue(ValueType*)
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_removeContainerValue, CLS_Array));
}

} // namespace kvo::base
