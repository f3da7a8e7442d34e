// kvo/base/parameters/numbers/doubleparameter.h
#pragma once

#include "kvo/base/parameters/numbers/numberparameter.h"

#include <string>

namespace kvo::base {

// A floating-point setting with a range, a decimal separator and always a unit, whose precision
// is the number of decimals shown. Text is read leniently: only the range is tested.
class DoubleParameter : public NumberParameter
{
public:
    // The limits that stand for no minimum and no maximum.
    static const double NoMinimum;
    static const double NoMaximum;
    // The absolute tolerance of the range check.
    static const double Tolerance;

    // Without a unit the parameter takes the plain unit of two decimals.
    DoubleParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                    const SmartItem<Unit>& unit, double defaultNumber, double minimum, double maximum,
                    const SmartItem<Array>& valueList = SmartItem<Array>(), wchar_t decimalSeparator = L'.');
    // What the class factory makes: empty texts, the plain unit, 0, no range, '.'.
    DoubleParameter();
    DoubleParameter(const DoubleParameter& other);
    ~DoubleParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    double getMinimum() const { return m_minimum; }
    double getMaximum() const { return m_maximum; }
    wchar_t getDecimalSeparator() const { return m_decimalSeparator; }
    unsigned char getPrecision() const;
    // Replaces the unit by the same one with another precision.
    void setPrecision(unsigned char precision, const kvo::Iid& originator);

    // The value in the unit with the unit's decimals and the separator.
    std::wstring doubleToWString(const ValueType& value, bool appendUnit) const;
    // 0, 1 too small or 2 too big; NaN never passes.
    int checkRange(double number) const;

    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

private:
    // The number in the default unit.
    double readNumber(const std::wstring& text) const;
    // The unit, or the plain unit of two decimals when a stored form had none.
    SmartItem<Unit> shownUnit() const;

    double m_minimum;
    double m_maximum;
    wchar_t m_decimalSeparator;
};

} // namespace kvo::base
