// kvo/base/parameters/psetparameter.cpp
#include "kvo/base/parameters/psetparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"

namespace kvo::base {

namespace {
// Adds a summary format to a container parameter that has a nested parameter set. The set and type
// information go straight to the ContainerParameter base, so only the format is kept here. Reading
// it falls back to a shared empty format, and setting it notifies listeners.
constexpr uint32_t PSetParameterUid = 0x20009;
} // namespace

PSetParameter::PSetParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                             const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                             const SmartItem<ParameterSet>& parameterSet, const TypeInfoList& typeInfoList,
                             const SmartItem<SummaryFormat>& summaryFormat)
    : ContainerParameter(identifier, name, editable, visible, description, help, owner, typeInfoList, parameterSet)
    , m_summaryFormat(summaryFormat)
{
}

// Delegates to the full constructor, so both ways of construction initialise the same state; the
// parameter starts editable and visible.
PSetParameter::PSetParameter()
    : PSetParameter(std::wstring(), std::wstring(), true, true, std::wstring(), std::wstring(), std::wstring(),
                    SmartItem<ParameterSet>(), TypeInfoList(), SmartItem<SummaryFormat>())
{
}

// The format handle is copied, so a clone refers to the same format until setSummaryFormat gives
// one of them another.
PSetParameter::PSetParameter(const PSetParameter& other) = default;

PSetParameter::~PSetParameter() = default;

uint32_t PSetParameter::getUid() const
{
    return PSetParameterUid;
}

bool PSetParameter::isSubclassOf(uint32_t uid) const
{
    return uid == PSetParameterUid || ContainerParameter::isSubclassOf(uid);
}

std::wstring PSetParameter::getClassName() const
{
    return L"PSetParameter";
}

SmartItem<Parameter> PSetParameter::clone() const
{
    return SmartItem<Parameter>(new PSetParameter(*this));
}

// The values play no part here; the argument belongs to the overridden interface.
SmartItem<SummaryFormat> PSetParameter::getSummaryFormat(Array&) const
{
    return m_summaryFormat ? m_summaryFormat : SummaryFormat::getEmpty();
}

void PSetParameter::setSummaryFormat(const SmartItem<SummaryFormat>& summaryFormat, const kvo::Iid& originator)
{
    // Only the assignment depends on the comparison; the event is sent in either case. A null
    // format is accepted and makes getSummaryFormat return the empty one.
    if (summaryFormat != m_summaryFormat)
        m_summaryFormat = summaryFormat;
    sendParameterChange(L"summaryFormat", originator);
}

} // namespace kvo::base
