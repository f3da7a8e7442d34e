// kvo/base/summaries/summaryformatargument.h
#pragma once

#include <string>

#include "kvo/identifiable.h"

namespace kvo::base {

// One argument of a summary format: it produces one text of the summary. The group id ties
// parameter and unit arguments to a unit group.
class SummaryFormatArgument : public kvo::Identifiable
{
public:
    explicit SummaryFormatArgument(int groupId) : m_groupId(groupId) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual bool isParameter() const { return false; }

    int getGroupId() const { return m_groupId; }

private:
    int m_groupId;
};

// The value text of the parameter with the identifier.
class SummaryFormatParameter final : public SummaryFormatArgument
{
public:
    SummaryFormatParameter(const std::wstring& identifier, int groupId)
        : SummaryFormatArgument(groupId), m_identifier(identifier) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    bool isParameter() const override { return true; }

    const std::wstring& getIdentifier() const { return m_identifier; }

private:
    std::wstring m_identifier;
};

// A fixed separator text; "," when the text is empty.
class SummaryFormatListSeparator final : public SummaryFormatArgument
{
public:
    explicit SummaryFormatListSeparator(const std::wstring& text) : SummaryFormatArgument(-1), m_text(text) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    const std::wstring& getText() const { return m_text; }

private:
    std::wstring m_text;
};

// The unit of a group: mode 0 shows it only when the group can show a common unit, mode 1 always.
class SummaryFormatUnit final : public SummaryFormatArgument
{
public:
    SummaryFormatUnit(int groupId, int unitMode) : SummaryFormatArgument(groupId), m_unitMode(unitMode) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    int getUnitMode() const { return m_unitMode; }

private:
    int m_unitMode;
};

// The time of the rendering in a time format.
class SummaryFormatTimeStamp final : public SummaryFormatArgument
{
public:
    SummaryFormatTimeStamp(int groupId, const std::wstring& format)
        : SummaryFormatArgument(groupId), m_format(format) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    const std::wstring& getFormat() const { return m_format; }

private:
    std::wstring m_format;
};

} // namespace kvo::base
