// kvo/base/parameters/text/wcharparameter.h
#pragma once

#include "kvo/base/parameters/text/charparameterbase.h"

namespace kvo::base {

// A setting of one wide character.
class WCharParameter : public CharParameterBase
{
public:
    // Unlike the text settings this takes no limit and no password flag, since the value is a
    // single character.
    WCharParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                   const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                   wchar_t defaultCharacter, int characterCase, const SmartItem<Array>& valueList);
    WCharParameter(const WCharParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Replaces the default in every case, also when the array already held a proper character.
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    // Changes the array itself, but only where the selected character is not yet in the forced
    // case.
    void checkValues(Array& values, const kvo::Iid& originator) override;
    // Shows the character in the forced case and leaves the entry as it is.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Keeps the first character of the text, or character 0 for an empty one. A code other than
    // Valid means nothing was stored.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // Adjusts the default first, then reports memberKey even if the default stayed the same.
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    wchar_t getDefaultCharacter() const;

private:
    // The character in the forced case; true when that changed it.
    bool applyCase(wchar_t& character) const;
};

} // namespace kvo::base
