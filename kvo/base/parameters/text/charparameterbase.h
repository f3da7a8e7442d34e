// kvo/base/parameters/text/charparameterbase.h
#pragma once

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/text/charactercaseproperty.h"

namespace kvo {
struct LogName;
}

namespace kvo::base {

// The common part of the one-character settings: the forced letter case and the one-character rule.
class CharParameterBase : public Parameter, public CharacterCaseProperty
{
public:
    static constexpr int Empty = 1;
    static constexpr int TooLong = 2;

    CharParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                      const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                      ValueType* defaultValue, int characterCase, const SmartItem<Array>& valueList);
    CharParameterBase(const CharParameterBase& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // "characterCase" after the common keys.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // 1 for an empty text, 2 for more than one character.
    int validateEditValue(const std::wstring& text) const override;

    // The message of codes 1 and 2; any other code is an invalid argument of the class given.
    virtual void getValidationMessage(int code, std::wstring& message, MessageKind& kind,
                                      const kvo::LogName& className) const;
};

} // namespace kvo::base
