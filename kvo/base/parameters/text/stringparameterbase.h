// kvo/base/parameters/text/stringparameterbase.h
#pragma once

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/text/charactercaseproperty.h"

namespace kvo {
struct LogName;
}

namespace kvo::base {

// The common part of the text settings: a length limit, the forced letter case and the
// password flag.
class StringParameterBase : public Parameter, public CharacterCaseProperty
{
public:
    static constexpr unsigned NoLimit = 0xFFFFFFFF;
    static constexpr int TooLong = 2;

    StringParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                        const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                        ValueType* defaultValue, unsigned limit, bool passwordMode, int characterCase,
                        const SmartItem<Array>& valueList);
    StringParameterBase(const StringParameterBase& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // "characterCase", "limit", "passwordMode" after the common keys.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // Code 2 when the text is longer than the limit.
    int validateEditValue(const std::wstring& text) const override;

    // Reports the new limit, then cuts the default to it.
    virtual void setLimit(unsigned limit, const kvo::Iid& originator);
    virtual void limitDefaultValue() = 0;
    virtual void setPasswordMode(bool passwordMode, const kvo::Iid& originator);

    unsigned getLimit() const { return m_limit; }
    bool getPasswordMode() const { return m_passwordMode; }

    // The message of code 2; any other code is an invalid argument of the class given.
    void getValidationMessage(int code, std::wstring& message, MessageKind& kind, const kvo::LogName& className) const;

protected:
    // Keeps the first `limit` characters; true when the text was longer.
    template <class Text>
    bool applyLimit(Text& text) const
    {
        if (m_limit >= text.size())
            return false;
        text.resize(m_limit);
        return true;
    }
    // A value shown to a person in password mode is masked; the stored value is untouched.
    std::wstring maskForDisplay(const std::wstring& text) const;

private:
    unsigned m_limit;
    bool m_passwordMode;
};

} // namespace kvo::base
