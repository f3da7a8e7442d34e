// kvo/base/values/arrayvalue.cpp
#include "kvo/base/values/arrayvalue.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

namespace kvo::base {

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

Array& ArrayValue::cleared() const
{
    m_array->clear(kvo::Iid::null());
    m_array->disableIdentifierCheck();
    return *m_array;
}

void ArrayValue::fromString(const char* text, bool)
{
    cleared().addString(text, kvo::Iid::null());
}

void ArrayValue::fromWString(const wchar_t* text, bool)
{
    cleared().addWString(text, kvo::Iid::null());
}

#define KVO_ARRAY_VALUE_CONVERSIONS(X, CType, code, defaultValue)                                  \
    CType ArrayValue::to##X(bool force) const                                                      \
    {                                                                                              \
        Array& array = *m_array;                                                                   \
        if (!force) {                                                                              \
            if (array.getSize() != 1 || array.getType(0u) != code)                                \
                throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_to##X, CLS_ArrayValue));  \
        } else if (array.getSize() == 0) {                                                         \
            return defaultValue;                                                                   \
        }                                                                                          \
        return array.get##X(0u);                                                                   \
    }                                                                                              \
    void ArrayValue::from##X(CType value, bool)                                                    \
    {                                                                                              \
        cleared().add##X(value, kvo::Iid::null());                                                 \
    }

KVO_ARRAY_VALUE_CONVERSIONS(Bool, bool, ValueTypeCode::Bool, false)
KVO_ARRAY_VALUE_CONVERSIONS(Char, char, ValueTypeCode::Char, ' ')
KVO_ARRAY_VALUE_CONVERSIONS(UChar, unsigned char, ValueTypeCode::UChar, 0)
KVO_ARRAY_VALUE_CONVERSIONS(WChar, wchar_t, ValueTypeCode::WChar, L' ')
KVO_ARRAY_VALUE_CONVERSIONS(Short, short, ValueTypeCode::Short, 0)
KVO_ARRAY_VALUE_CONVERSIONS(ULong, uint32_t, ValueTypeCode::ULong, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Int, int32_t, ValueTypeCode::Int, 0)
KVO_ARRAY_VALUE_CONVERSIONS(UInt, uint32_t, ValueTypeCode::UInt, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Long, int32_t, ValueTypeCode::Long, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Double, double, ValueTypeCode::Double, 0.0)
KVO_ARRAY_VALUE_CONVERSIONS(Float, float, ValueTypeCode::Float, 0.0f)

#undef KVO_ARRAY_VALUE_CONVERSIONS

int ArrayValue::getType() const
{
    return ValueTypeCode::Array;
}

std::string ArrayValue::toString() const
{
    if (m_array->getSize() == 0)
        return std::string();
    return m_array->getString(0u);
}

std::wstring ArrayValue::toWString() const
{
    if (m_array->getSize() == 0)
        return std::wstring();
    return m_array->getWString(0u);
}

SmartItem<Array> ArrayValue::toArray(bool) const
{
    return m_array;
}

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

bool ArrayValue::setBackwardPointer(PathNode* holder)
{
    if (m_array->get() == holder)
        return false;
    m_array->set(holder);
    return true;
}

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

ValueType* ArrayValue::cloneShallow() const
{
    return new ArrayValue(m_array, getFlags());
}

ValueType* ArrayValue::cloneDeep(bool flag, CopyInfo* context) const
{
    return new ArrayValue(m_array->deepCopy(flag, context != nullptr), getFlags());
}

ValueType* ArrayValue::newDerivedValueType() const
{
    return new ArrayValue;
}

int ArrayValue::compare(const ValueType& other) const
{
    const auto& otherValue = Cast::dynamicReferenceCast<const ArrayValue>(other);
    return m_array->compare(*otherValue.m_array, false, true, 3);
}

} // namespace kvo::base
