// kvo/base/parameters/numbers/integernumberparameter.h
#pragma once

#include "kvo/base/parameters/numbers/numberparameter.h"

#include <cstdint>
#include <string>

namespace kvo::base {

// A whole number of a fixed width, shown and read in decimal or one of three hexadecimal styles,
// with an optional pattern laid over the decimal digits.
class IntegerNumberParameter : public NumberParameter
{
public:
    enum NumberFormat : int { DecimalFormat = 0, HexFormat = 1, HexSuffixFormat = 2, HexPrefixFormat = 3 };
    // The kinds' own validation code besides those of the range check.
    enum : int { InvalidFormat = 3 };

    IntegerNumberParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                           const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                           const SmartItem<Unit>& unit, int format, ValueType* defaultValue,
                           const SmartItem<Array>& valueList);
    IntegerNumberParameter(const IntegerNumberParameter& other);
    ~IntegerNumberParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    int getFormat() const { return m_format; }
    const std::wstring& getNumericFormat() const { return m_numericFormat; }

    // The value in the kind's type, formatted as asked.
    virtual std::wstring valueToFormattedWString(const ValueType& value, int format, bool appendUnit,
                                                 bool useNumericFormat) const = 0;
    // Reads the text in the format and checks the range; the number holds what was read
    // whenever reading succeeded.
    virtual int validateFormattedWString(const std::wstring& text, int64_t& number, int format,
                                         bool stripUnit) const = 0;

    // Code 3 only: "The format of the specified value is invalid.".
    static void getValidationFormatMessage(int code, std::wstring& message, MessageKind& kind,
                                           const kvo::LogName& className);

protected:
    // Reads the keys of the number parameter, "format" and "numericFormat", without events.
    void readIntegerNumberParameterKeys(const Array& array);

private:
    int m_format;
    std::wstring m_numericFormat;
};

} // namespace kvo::base
