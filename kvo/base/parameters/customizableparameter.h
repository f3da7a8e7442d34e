// kvo/base/parameters/customizableparameter.h
#pragma once

#include "kvo/base/parameters/containerparameter.h"

namespace kvo::base {

class Customizable;
class ParameterOptions;

// A container parameter whose value is a settings object: the nested set is what a prototype
// object describes of itself, and the summary is the value object's own.
class CustomizableParameter : public ContainerParameter
{
public:
    // With a prototype the set is filled by it and bound to it; there is no default value then.
    CustomizableParameter(const std::wstring& identifier, const std::wstring& name, const ParameterOptions& options,
                          const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                          const Customizable* prototype);
    // What the class factory makes: empty texts, no prototype.
    CustomizableParameter();
    CustomizableParameter(const CustomizableParameter& other);
    ~CustomizableParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // Also needs an editable nested parameter while editability follows the children.
    bool isEditable() const override;
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    // The value object's own format; any failure becomes "Error getting summary format.".
    SmartItem<SummaryFormat> getSummaryFormat(Array& values) const override;

    virtual void setEditableFollowsChildren(bool follows, const kvo::Iid& originator);
    bool getEditableFollowsChildren() const { return m_editableFollowsChildren; }
    // 1 all nested parameters are editable (also none at all), 0 none is, 2 some are.
    virtual int getChildrenEditableState() const;

private:
    bool m_editableFollowsChildren = true;
};

} // namespace kvo::base
