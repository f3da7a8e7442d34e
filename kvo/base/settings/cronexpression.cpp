// kvo/base/settings/cronexpression.cpp
#include "kvo/base/settings/cronexpression.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/uid.h"
#include "kvo/notranslate.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

namespace {

// Guards sharedSummary(), both when it is built and when it is released. As a function static it
// exists from the first call on, whatever the order in which other statics are set up.
kvo::os::Mutex& summaryLock()
{
    static kvo::os::Mutex lock;
    return lock;
}

// Returns a reference so that callers can replace the shared item in place; they must hold
// summaryLock() while they use it.
SmartItem<SummaryFormat>& sharedSummary()
{
    static SmartItem<SummaryFormat> summary;
    return summary;
}

// Run as an exit function. It leaves the item empty, so a later getSummaryFormat_L would build and
// register it again.
void releaseSharedSummary()
{
    kvo::os::MutexLock guard(summaryLock());
    sharedSummary() = SmartItem<SummaryFormat>();
}

} // namespace

// Each use defines one static member function whose string is built on the first call and returned
// by reference. The first argument must be a function declared in the class.
#define KVO_CRON_TEXT(function, text)          \
    const std::wstring& CronExpression::function() \
    {                                          \
        static const std::wstring value = text; \
        return value;                          \
    }

// Presets list their fields in the order of these keys. monthly, "0 0 0 1 * * *", means second 0,
// minute 0, hour 0 on day 1 of any month; weekly has 0 in the sixth field, which stands for
// Sunday.
KVO_CRON_TEXT(keySeconds, L"seconds")
KVO_CRON_TEXT(keyMinutes, L"minutes")
KVO_CRON_TEXT(keyHours, L"hours")
KVO_CRON_TEXT(keyDayOfMonth, L"dayOfMonth")
KVO_CRON_TEXT(keyMonth, L"month")
KVO_CRON_TEXT(keyDayOfWeek, L"dayOfWeek")
KVO_CRON_TEXT(keyYear, L"year")

KVO_CRON_TEXT(fieldSeparator, L" ")
KVO_CRON_TEXT(stepSeparator, L"/")
KVO_CRON_TEXT(listSeparator, L",")
KVO_CRON_TEXT(anyValue, L"*")
KVO_CRON_TEXT(rangeSeparator, L"-")

KVO_CRON_TEXT(daily, L"0 0 0 * * * *")
KVO_CRON_TEXT(midnight, L"0 0 0 * * * *")
KVO_CRON_TEXT(everyMinute, L"0 * * * * * *")
KVO_CRON_TEXT(everySecond, L"* * * * * * *")
KVO_CRON_TEXT(hourly, L"0 0 * * * * *")
KVO_CRON_TEXT(monthly, L"0 0 0 1 * * *")
KVO_CRON_TEXT(weekly, L"0 0 0 * * 0 *")
KVO_CRON_TEXT(yearly, L"0 0 0 1 1 * *")
KVO_CRON_TEXT(annually, L"0 0 0 1 1 * *")

#undef KVO_CRON_TEXT

uint32_t CronExpression::getUid() const
{
    return Uid::CronExpression;
}

bool CronExpression::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CronExpression || Structured::isSubclassOf(uid);
}

std::wstring CronExpression::getClassName() const
{
    return L"CronExpression";
}

SmartItem<Customizable> CronExpression::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new CronExpression(*this, info));
}

void CronExpression::fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                                        const kvo::Iid& originator) const
{
    // The ranges are description text only: nothing here checks them, so "99" for the seconds
    // passes as well. Names can differ from keys, as "Day" does for "dayOfMonth".
    const struct { const std::wstring& key; const wchar_t* name; const wchar_t* description; } fields[] = {
        {keySeconds(), L"Seconds", L"The seconds part (0..59)."},
        {keyMinutes(), L"Minutes", L"The minutes part (0..59)."},
        {keyHours(), L"Hours", L"The hours part (0..23)."},
        {keyDayOfMonth(), L"Day", L"The day part (1..31)."},
        {keyMonth(), L"Month", L"The month part (1..12)."},
        {keyDayOfWeek(), L"Weekday", L"The weekday part (0..6, 0 = Sunday)."},
        {keyYear(), L"Year", L"The year part (1970..2037)."},
    };
    for (const auto& field : fields)
        set.addParameter(SmartItem<Parameter>(new WStringParameter(
                             field.key, field.name, options.isEditable(), options.isVisible(), field.description,
                             std::wstring(), std::wstring(), std::wstring(), StringParameterBase::NoLimit, false,
                             CharacterCaseProperty::None, SmartItem<Array>())),
                         originator);
}

SmartItem<SummaryFormat> CronExpression::getSummaryFormat_L() const
{
    // Held until the returned item has been copied, so releaseSharedSummary can't empty the shared
    // one in between.
    kvo::os::MutexLock guard(summaryLock());
    SmartItem<SummaryFormat>& summary = sharedSummary();
    if (!summary) {
        // Marked, so the field texts are never looked up for a translation.
        SmartItem<SummaryFormat> format(new SummaryFormat(kvo::toNoTranslateText(L"%1 %2 %3 %4 %5 %6 %7")));
        // The order must match %1 to %7, seconds first and year last. Pointers are used because an
        // initializer list can't hold references.
        for (const std::wstring* key : {&keySeconds(), &keyMinutes(), &keyHours(), &keyDayOfMonth(), &keyMonth(),
                                        &keyDayOfWeek(), &keyYear()})
            format->addParameter(*key, 0);
        // Registered before the summary is stored: if this throws, the shared item is still empty
        // and the next call starts afresh. It happens once per build, not once per call.
        registerExitFunction(&releaseSharedSummary, 0);
        summary = format;
    }
    return summary;
}

} // namespace kvo::base
