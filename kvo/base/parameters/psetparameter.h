// kvo/base/parameters/psetparameter.h
#pragma once

#include "kvo/base/parameters/containerparameter.h"

namespace kvo::base {

// A container parameter with a nested parameter set and the summary format its creator gives.
class PSetParameter : public ContainerParameter
{
public:
    // Shares the set and the format.
    PSetParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                  const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                  const SmartItem<ParameterSet>& parameterSet, const TypeInfoList& typeInfoList,
                  const SmartItem<SummaryFormat>& summaryFormat);
    // What the class factory makes: empty texts, no set, no format.
    PSetParameter();
    PSetParameter(const PSetParameter& other);
    ~PSetParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;

    // The held format, else the shared empty one.
    SmartItem<SummaryFormat> getSummaryFormat(Array& values) const override;
    virtual void setSummaryFormat(const SmartItem<SummaryFormat>& summaryFormat, const kvo::Iid& originator);

private:
    SmartItem<SummaryFormat> m_summaryFormat;
};

} // namespace kvo::base
