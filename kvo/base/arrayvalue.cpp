// kvo/base/arrayvalue.cpp
#include "kvo/base/arrayvalue.h"

#include "kvo/base/array.h"
#include "kvo/base/messages.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

namespace kvo::base {

// Unlike the other constructor, this one makes its own Array, so the member can be used at once.
ArrayValue::ArrayValue()
    : m_array(new Array)
{
}

ArrayValue::ArrayValue(const SmartItem<Array>& array, int flags)
    : ValueType(flags)
    , m_array(array)
{
}

ArrayValue::~ArrayValue() = default;

// Text can not become a nested Array, so this throws whatever the arguments are.
void ArrayValue::fromString(const char*, bool)
{
    throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromString, CLS_ArrayValue));
}

void ArrayValue::fromWString(const wchar_t*, bool)
{
    throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromWString, CLS_ArrayValue));
}

int ArrayValue::getType() const
{
    return ValueTypeCode::Array;
}

// The text is that of the first element alone, and empty for an empty Array. As a nested first
// element answers the same way, ((a, b), c) gives "a".
std::string ArrayValue::toString() const
{
    if (m_array->getSize() == 0)
        return std::string();
    return m_array->getValue(0u)->toString();
}

std::wstring ArrayValue::toWString() const
{
    if (m_array->getSize() == 0)
        return std::wstring();
    return m_array->getValue(0u)->toWString();
}

SmartItem<Array> ArrayValue::toArray(bool) const
{
    return m_array;
}

// The given Array itself is held from now on, not a copy, so later changes to it show through this
// value.
void ArrayValue::fromArray(const Array& array, bool)
{
    if (m_array.get() == &array)
        return;
    m_array = const_cast<Array*>(&array);
}

uint32_t ArrayValue::getStorableUid() const
{
    return m_array->getStorableUid();
}

bool ArrayValue::needsArrayElementNode() const
{
    return true;
}

// The back pointer lives in the Array, not in this value. The answer tells whether it changed.
bool ArrayValue::setBackwardPointer(PathNode* holder)
{
    if (m_array->get() == holder)
        return false;
    m_array->set(holder);
    return true;
}

// Replaces the holder only if it is still the expected one. With holder A, replacing A by B
// succeeds; a second call that expects A then changes nothing and answers false.
bool ArrayValue::replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder)
{
    if (newHolder == expectedHolder)
        return false;
    if (m_array->get() != expectedHolder)
        return false;
    m_array->set(newHolder);
    return true;
}

PathNode* ArrayValue::getPathNode(const WStringPath& path, unsigned index) const
{
    return m_array->resolvePathFrom(path, index);
}

ValueType* ArrayValue::newValueType() const
{
    return cloneDeep(true, nullptr);
}

// The clone shares the Array with this value, while cloneDeep gives the clone an Array of its own.
ValueType* ArrayValue::cloneShallow() const
{
    return new ArrayValue(m_array, getFlags());
}

ValueType* ArrayValue::cloneDeep(bool flag, CopyInfo* context) const
{
    return new ArrayValue(m_array->deepCopy(flag, context != nullptr), getFlags());
}

// Gives an empty value with default flags; neither the content nor the flags of this one are
// carried over.
ValueType* ArrayValue::newDerivedValueType() const
{
    return new ArrayValue;
}

int ArrayValue::compare(const ValueType& other) const
{
    // Only another ArrayValue can be compared, since its Array is reached directly.
    const auto& otherValue = Cast::dynamicReferenceCast<const ArrayValue>(other);
    return m_array->compare(*otherValue.m_array, false, true, 3);
}

} // namespace kvo::base
