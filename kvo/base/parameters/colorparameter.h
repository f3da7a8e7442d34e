// kvo/base/parameters/colorparameter.h
#pragma once

#include "kvo/base/parameters/numbers/longparameter.h"
#include "kvo/base/settings/color.h"

namespace kvo::base {

// A colour stored as its packed Long value, offered with sixteen named colours.
class ColorParameter final : public LongParameter
{
public:
    // No unit, decimal, the colour as default, range 0 to 16777215, the shared named colours.
    ColorParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                   const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                   const Color& color);
    ColorParameter(const ColorParameter& other);
    ~ColorParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
