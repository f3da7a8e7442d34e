// kvo/base/parameters/numbers/numberparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/units/unit.h"

#include <cstdint>
#include <string>

namespace kvo {
struct LogName;
}

namespace kvo::base {

// The base of the numeric kinds: an optional display unit, the default value's quantity kept in
// step with it, and the range message. Values are held in the default unit of their quantity;
// the unit only applies when a number is shown or read as text.
class NumberParameter : public Parameter
{
public:
    // Codes of the range check.
    enum : int { TooSmall = 1, TooBig = 2 };

    NumberParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                    const SmartItem<Unit>& unit, ValueType* defaultValue, const SmartItem<Array>& valueList);
    // Shares the unit.
    NumberParameter(const NumberParameter& other);
    ~NumberParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    bool hasUnit() const { return static_cast<bool>(m_unit); }
    SmartItem<Unit> getUnit() const { return m_unit; }
    // 0 without a unit.
    int16_t getUnitQuantityId() const;
    // Sends the "unit" event even when the reference was held already, then brings the
    // default value to the unit's quantity.
    void setUnit(const SmartItem<Unit>& unit, const kvo::Iid& originator);
    // Stamps the value with the unit's quantity first.
    void setDefaultValue(ValueType* value, const kvo::Iid& originator) override;

    // The two-line message of a range violation (code 1 or 2); the bound texts are already
    // formatted, an empty one is not shown. Other codes throw "Invalid argument.".
    static void getValidationRangeMessage(int code, std::wstring& message, MessageKind& kind,
                                          const std::wstring& minimumText, const std::wstring& maximumText,
                                          const kvo::LogName& className);
    // The number, held in the default unit of the unit's quantity, in the given unit.
    static double convertFromDefaultUnit(double value, const Unit& unit);

protected:
    // Reads the common keys and "unit" without sending anything.
    void readNumberParameterKeys(const Array& array);

private:
    void adjustDefaultQuantity();

    SmartItem<Unit> m_unit;
};

} // namespace kvo::base
