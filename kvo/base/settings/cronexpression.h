// kvo/base/settings/cronexpression.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::base {

// A time schedule in the seven-field cron form with seconds and year, one text per field.
// The record stores and describes the texts; it neither parses them nor computes times.
class CronExpression : public Structured
{
public:
    CronExpression() = default;
    CronExpression(const CronExpression& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The element keys, in field order.
    static const std::wstring& keySeconds();
    static const std::wstring& keyMinutes();
    static const std::wstring& keyHours();
    static const std::wstring& keyDayOfMonth();
    static const std::wstring& keyMonth();
    static const std::wstring& keyDayOfWeek();
    static const std::wstring& keyYear();

    // The syntax of the expression language.
    static const std::wstring& fieldSeparator();
    static const std::wstring& stepSeparator();
    static const std::wstring& listSeparator();
    static const std::wstring& anyValue();
    static const std::wstring& rangeSeparator();

    // Preset expressions, fields from seconds to year.
    static const std::wstring& daily();
    static const std::wstring& midnight();
    static const std::wstring& everyMinute();
    static const std::wstring& everySecond();
    static const std::wstring& hourly();
    static const std::wstring& monthly();
    static const std::wstring& weekly();
    static const std::wstring& yearly();
    static const std::wstring& annually();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    // "seconds" to "year" separated by blanks; one summary shared by every record.
    SmartItem<SummaryFormat> getSummaryFormat_L() const override;
    // One wide-text parameter per field, in field order; any text is accepted.
    void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::base
