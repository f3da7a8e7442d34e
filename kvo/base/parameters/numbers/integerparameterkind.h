// kvo/base/parameters/numbers/integerparameterkind.h
#pragma once

#include "kvo/base/parameters/numbers/integernumberparameter.h"

#include <cstdint>
#include <string>

namespace kvo::base {

// The value types of the integer parameter kinds.
enum class IntegerKind { ULong, UInt, UChar, Short, Long, Int };

template <IntegerKind K>
struct IntegerKindNumber;
template <> struct IntegerKindNumber<IntegerKind::ULong> { using Type = uint32_t; };
template <> struct IntegerKindNumber<IntegerKind::UInt> { using Type = uint32_t; };
template <> struct IntegerKindNumber<IntegerKind::UChar> { using Type = uint8_t; };
template <> struct IntegerKindNumber<IntegerKind::Short> { using Type = int16_t; };
template <> struct IntegerKindNumber<IntegerKind::Long> { using Type = int32_t; };
template <> struct IntegerKindNumber<IntegerKind::Int> { using Type = int32_t; };

// What the six integer kinds share: the value type fixes the limits, the text routines and the
// Array accessors; minimum and maximum compare in that type.
template <IntegerKind K>
class IntegerParameterKind : public IntegerNumberParameter
{
public:
    using Number = typename IntegerKindNumber<K>::Type;

    static Number lowestNumber();
    static Number highestNumber();

    // The default value is made from the number, with the unit's quantity.
    IntegerParameterKind(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                         const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                         const SmartItem<Unit>& unit, int format, Number defaultNumber, Number minimum,
                         Number maximum, const SmartItem<Array>& valueList = SmartItem<Array>());
    // What the class factory makes: empty texts, no unit, decimal, 0, the limits of the type.
    IntegerParameterKind();
    IntegerParameterKind(const IntegerParameterKind& other);
    ~IntegerParameterKind() override;

    Number getMinimum() const { return m_minimum; }
    Number getMaximum() const { return m_maximum; }

    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;
    std::wstring valueToFormattedWString(const ValueType& value, int format, bool appendUnit,
                                         bool useNumericFormat) const override;
    int validateFormattedWString(const std::wstring& text, int64_t& number, int format,
                                 bool stripUnit) const override;

private:
    int readNumber(const std::wstring& text, int format, bool stripUnit, Number& number) const;
    int checkRange(Number number) const;
    std::wstring formatNumber(Number number, int format, bool appendUnit, bool useNumericFormat) const;

    Number m_minimum;
    Number m_maximum;
};

extern template class IntegerParameterKind<IntegerKind::ULong>;
extern template class IntegerParameterKind<IntegerKind::UInt>;
extern template class IntegerParameterKind<IntegerKind::UChar>;
extern template class IntegerParameterKind<IntegerKind::Short>;
extern template class IntegerParameterKind<IntegerKind::Long>;
extern template class IntegerParameterKind<IntegerKind::Int>;

} // namespace kvo::base
