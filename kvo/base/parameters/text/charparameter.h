// kvo/base/parameters/text/charparameter.h
#pragma once

#include "kvo/base/parameters/text/charparameterbase.h"

namespace kvo::base {

// A setting of one single-byte character (0 to 255).
class CharParameter : public CharParameterBase
{
public:
    // The default character is wrapped as given; this constructor does not apply the letter case
    // to it.
    CharParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                  const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                  char defaultCharacter, int characterCase, const SmartItem<Array>& valueList);
    CharParameter(const CharParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    void checkValues(Array& values, const kvo::Iid& originator) override;
    // The stored character stays as it is; only the returned text is in the forced case.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Returns Valid after storing, or the code of the failed check, in which case values is not
    // touched.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // Reached through setCharacterCase, which calls it only when the mode differs.
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    // Reads the default value as a character on each call; no separate copy is kept in this class.
    char getDefaultCharacter() const;

private:
    // The character in the forced case; true when that changed it.
    bool applyCase(char& character) const;
};

} // namespace kvo::base
