// kvo/base/summaries/summaryformat.h
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/summaries/summaryformatargument.h"
#include "kvo/base/summaries/summaryformatgroup.h"

namespace kvo::base {

class Array;
class ParameterSet;

// Renders the values of a settings object as one line: a template with the placeholders %1 to
// %9 and an ordered list of arguments, each giving one text. Built once, then only read.
class SummaryFormat final : public SmartBody
{
public:
    // An empty template stands for all argument texts one after the other.
    explicit SummaryFormat(const std::wstring& formatText = std::wstring());
    SummaryFormat(const SummaryFormat&) = delete;
    SummaryFormat& operator=(const SummaryFormat&) = delete;
    ~SummaryFormat() override;

    // Each adder returns the format, so calls can be chained.
    SummaryFormat& addParameter(const std::wstring& identifier, int groupId);
    SummaryFormat& addListSeparator(const std::wstring& text);
    SummaryFormat& addUnit(int groupId, int unitMode);
    // The first registration of an id holds.
    SummaryFormat& addGroup(int groupId, int unitMode);

    const std::wstring& getFormatText() const { return m_formatText; }
    unsigned getNumberOfArguments() const { return static_cast<unsigned>(m_arguments.size()); }
    const SummaryFormatArgument& getArgument(unsigned index) const { return *m_arguments.at(index); }

    // The summary of the values (the set's bound values when null). A parameter that the set
    // lacks, or missing values, end in the fatal error of an empty smart item.
    std::wstring render(const ParameterSet& parameterSet, Array* values) const;

    // True when the summary is exactly one parameter's value: one parameter argument and an
    // empty template or the marked "%1".
    bool getSingleParameterIdentifier(std::wstring& identifier) const;
    // True when exactly one of the parameters named by the arguments is editable.
    bool getSingleEditableParameter(const ParameterSet& parameterSet, std::wstring& identifier) const;

    // The process-wide format with no text, no arguments and no groups.
    static SmartItem<SummaryFormat> getEmpty();

    // Steps shared by every rendering: the template (placeholders for all texts when empty),
    // translated, with %1 to %9 filled by the first nine texts.
    std::wstring compose(std::vector<std::wstring> texts) const;

private:
    std::wstring m_formatText;
    std::vector<std::unique_ptr<SummaryFormatArgument>> m_arguments;
    std::map<int, SummaryFormatGroup> m_groups;
};

} // namespace kvo::base
