// kvo/base/arraycopy.cpp: copying and comparison.
#include "kvo/base/array.h"

#include "kvo/base/arrayelement.h"
#include "kvo/base/valuetype.h"

namespace kvo::base {

// Copies, appends and compares arrays element by element. deepCopy fills a new Array through
// append, holding this array's lock until the copy is complete; the identifier check is set before
// the elements are added. compare walks both arrays by position or by identifier and leaves each
// pair to compareElements, which calls compare again for nested arrays.
SmartItem<Array> Array::deepCopy(bool, bool)
{
    kvo::os::MutexLock guard(m_arrayLock);
    SmartItem<Array> copy(new Array);
    copy->m_identifierCheck = m_identifierCheck;
    copy->append(*this, true, kvo::Iid::none());
    copy->m_storableUid = m_storableUid;
    copy->m_typeConversionMode = m_typeConversionMode;
    return copy;
}

int Array::append(const Array& source, bool deep, const kvo::Iid& originator)
{
    reserve(getSize() + source.getSize());
    // Stays -1 when source is empty; otherwise the result of the last addElement is returned.
    int last = -1;
    for (const auto& element : source.m_elements)
        last = addElement(element->getValue()->clone(deep, true, nullptr), element->getIdPointer(), originator);
    return last;
}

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
        // Without recursion two nested arrays count as equal, whatever they contain.
        if (!recursive)
            return 0;
        // allowMore is not passed on: nested arrays must have equal sizes even where the outer one
        // may have more.
        return value->toArray(false)->compare(*otherValue->toArray(false), false, recursive, mode);
    }
    return element.compare(other, mode == 3);
}

} // namespace

int Array::compare(const Array& other, bool allowMore, bool recursive, int mode) const
{
    kvo::os::MutexLock guard(m_arrayLock);
    const size_t n = m_elements.size();
    const size_t m = other.m_elements.size();
    // With allowMore, 5 elements against 3 pass and 2 against 3 give -21; without it, 5 against 3
    // give 21.
    if (allowMore ? n < m : n != m)
        return n < m ? -21 : 21;
    // Mode 1 ignores positions and looks up each identifier of other here. An element of other
    // without one gives 11, an identifier not found here gives -11.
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
    // Runs to the size of other, so extra elements allowed by allowMore are not looked at.
    for (size_t i = 0; i < m; ++i) {
        const int result = compareElements(*m_elements[i], *other.m_elements[i], recursive, mode);
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace kvo::base
