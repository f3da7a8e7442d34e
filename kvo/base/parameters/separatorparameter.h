// kvo/base/parameters/separatorparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"

namespace kvo::base {

// A caption row between groups of parameters: it describes no value and is never editable.
class SeparatorParameter final : public Parameter
{
public:
    // There is no editable argument because the base class is given false.
    SeparatorParameter(const std::wstring& identifier, const std::wstring& name, bool visible);
    SeparatorParameter(const SeparatorParameter& other);
    ~SeparatorParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Loads the common parameter keys only, as there is no value description to restore.
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Parameter> clone() const override;
    void createValues(Array& values, const kvo::Iid& originator) override;
    void checkValues(Array& values, const kvo::Iid& originator) override;
    TypeInfoList getTypeInfo() const override;
    // Lets code that holds a plain Parameter recognise a caption row without a cast.
    bool isSeparator() const override { return true; }

    // Gives an empty text for any index, without looking at the values.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    // Reports success but stores nothing, so check and originator have no effect.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // A separator with an empty name shows no caption.
    bool hasCaption() const { return !getName().empty(); }
};

} // namespace kvo::base
