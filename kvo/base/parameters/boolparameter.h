// kvo/base/parameters/boolparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"

namespace kvo::base {

// A Bool value picked from two named choices. The value is shown and typed only through the
// value list; without one every text operation fails with "ValueList not present.".
class BoolParameter final : public Parameter
{
public:
    // The shared choice lists of the style constructor.
    enum Style : int { NoYesStyle = 0, FalseTrueStyle = 1 };

    // A list of its own: the false text for false, then the true text for true.
    BoolParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                  const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                  const std::wstring& falseText, const std::wstring& trueText, bool defaultValue);
    // Style 0 shares the "No"/"Yes" list, style 1 the "False"/"True" list; any other style gives
    // no list.
    BoolParameter(int style, bool defaultValue, const std::wstring& identifier, const std::wstring& name,
                  bool editable, bool visible, const std::wstring& description, const std::wstring& help,
                  const std::wstring& owner);
    BoolParameter(const BoolParameter& other);
    ~BoolParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;

    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;
};

} // namespace kvo::base
