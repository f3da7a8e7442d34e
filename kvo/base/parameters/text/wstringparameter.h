// kvo/base/parameters/text/wstringparameter.h
#pragma once

#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/parameters/text/wstringtrimmer.h"

namespace kvo::base {

// A wide-text setting with an optional trimming of its edit text.
class WStringParameter : public StringParameterBase
{
public:
    // The default text is wrapped in a new WString and handed to the base, and the trimmer starts
    // inactive. Trimming has to be switched on with setTrimmer or by reading an array.
    WStringParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                     const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                     const std::wstring& defaultText, unsigned limit, bool passwordMode, int characterCase,
                     const SmartItem<Array>& valueList);
    // The copy gets its own trimmer, so later trimming changes in one parameter don't reach the
    // other.
    WStringParameter(const WStringParameter& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // The base's keys, then "trimming".
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    void checkValues(Array& values, const kvo::Iid& originator) override;
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Returns Valid after writing the value, or the validation code with the array left unchanged.
    // Pass check as false only when the text may be altered to fit without a message.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    void limitDefaultValue() override;
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) override;

    std::wstring getDefaultText() const;
    // Stores the text as given, without applying limit or case. This overload would hide the
    // base's versions, hence the using declaration below.
    void setDefaultValue(const std::wstring& text, const kvo::Iid& originator);
    using Parameter::setDefaultValue;

    const WStringTrimmer& getTrimmer() const { return m_trimmer; }
    // Sends no notification and leaves the default and stored values as they are; the new trimmer
    // acts on the next conversion.
    void setTrimmer(const WStringTrimmer& trimmer) { m_trimmer = trimmer; }

private:
    WStringTrimmer m_trimmer;
};

} // namespace kvo::base
