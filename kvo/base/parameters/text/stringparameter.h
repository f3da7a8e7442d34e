// kvo/base/parameters/text/stringparameter.h
#pragma once

#include "kvo/base/parameters/text/stringparameterbase.h"

#include <string>

namespace kvo::base {

// A single-byte text setting: each character of the edit text is one byte of 0 to 255.
class StringParameter : public StringParameterBase
{
public:
    // The limit counts bytes of the text; StringParameterBase::NoLimit leaves the length open.
    StringParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                    const std::string& defaultText, unsigned limit, bool passwordMode, int characterCase,
                    const SmartItem<Array>& valueList);
    StringParameter(const StringParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    // Adjusts the selected entry in the array itself, writing it only if case or length had to
    // change.
    void checkValues(Array& values, const kvo::Iid& originator) override;
    // In password mode a non-empty text comes back as the mask. Do not feed that result to
    // wstringToEditValue, which would store the asterisks as the value.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Returns Valid once the bytes are stored; any other result means the array was not written.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // Run by setLimit when the new limit is already in force.
    void limitDefaultValue() override;
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    // Gives the text unmasked, even in password mode.
    std::string getDefaultText() const;
    // Cut to the limit and brought to the forced case first.
    void setDefaultValue(const std::string& text, const kvo::Iid& originator);
    using Parameter::setDefaultValue;
};

} // namespace kvo::base
