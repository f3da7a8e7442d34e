/*
 * Keeps a moment as a count of seconds and converts it to local calendar fields only when a reader
 * or a text form asks for them. Const calls can fill that cache, so code that changes m_time also
 * drops it. Calendar changes go the other way: the fields are copied, edited and handed to store,
 * which makes the seconds anew. Calendar readers throw for a time without fields, while the text
 * forms give a fixed text.
 */
#include "kvo/ansitime.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/os/platform/localtime.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"

namespace kvo {

namespace {

const std::wstring& invalidTimeText()
{
    static const std::wstring text = L"Invalid time";
    return text;
}

std::wstring marked(const std::wstring& text)
{
    return toNoTranslateText(text);
}

// Clamps instead of wrapping, so that a far-off time keeps its sign: 3000000000 seconds gives
// 2147483647, where a plain cast could turn negative.
int saturatedInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}


} // namespace

AnsiTime::AnsiTime()
    : m_time(static_cast<int64_t>(std::time(nullptr)))
{
}

AnsiTime::AnsiTime(int64_t time)
    : m_time(time)
{
}

// The zero start gives set a valid time, since set reads the current fields before it overwrites
// them.
AnsiTime::AnsiTime(int hour, int minute, int second, int year, int month, int day)
    : m_time(0)
{
    set(hour, minute, second, year, month, day);
}

AnsiTime::AnsiTime(const AnsiTime& other)
    : m_time(other.m_time)
{
}

// The cache is dropped, not copied; the next calendar call rebuilds it from the new seconds.
AnsiTime& AnsiTime::operator=(const AnsiTime& other)
{
    m_time = other.m_time;
    m_calendar.reset();
    return *this;
}

AnsiTime::~AnsiTime() = default;

void AnsiTime::setInvalid()
{
    setTime(-1);
}

void AnsiTime::setTime(int64_t time)
{
    m_time = time;
    m_calendar.reset();
}

int AnsiTime::compare(const AnsiTime& other) const
{
    return saturatedInt(m_time - other.m_time);
}

// The sign is the reverse of compare: 100 against 160 gives 60 here and -60 there.
int AnsiTime::getDifference(const AnsiTime& other) const
{
    return saturatedInt(other.m_time - m_time);
}

void AnsiTime::split() const
{
    if (findCalendar() == nullptr)
        throw makeException(msg::TheDateIsNotValid, KVO_HERE(FNC_split, CLS_AnsiTime));
}

// A failed conversion leaves the cache empty, so the next call tries again. The pointer holds only
// until the time changes, as store and setTime free the fields.
const std::tm* AnsiTime::findCalendar() const
{
    if (!m_calendar) {
        std::tm fields{};
        if (!os::platform::toLocalTime(m_time, fields))
            return nullptr;
        fields.tm_isdst = -1;  // mktime decides daylight saving when the fields go back
        m_calendar = std::make_unique<std::tm>(fields);
    }
    return m_calendar.get();
}

const std::tm& AnsiTime::calendar() const
{
    split();
    return *m_calendar;
}

int AnsiTime::getYear() const
{
    return calendar().tm_year + 1900;
}
int AnsiTime::getMonth() const
{
    return calendar().tm_mon + 1;
}
int AnsiTime::getDay() const
{
    return calendar().tm_mday;
}
int AnsiTime::getHour() const
{
    return calendar().tm_hour;
}
int AnsiTime::getMinute() const
{
    return calendar().tm_min;
}
int AnsiTime::getSecond() const
{
    return calendar().tm_sec;
}

void AnsiTime::store(std::tm& fields)
{
    // mktime gives -1 for a result it cannot represent: the time becomes invalid.
    m_time = os::platform::fromLocalTime(fields);
    m_calendar.reset();
}

void AnsiTime::addDays(int days)
{
    // A copy, because store frees the cached fields. Overflow is left to mktime, which carries it:
    // 31 January plus 1 is day 32, stored as 1 February.
    std::tm fields = calendar();
    fields.tm_mday += days;
    store(fields);
}

void AnsiTime::addMinutes(int minutes)
{
    std::tm fields = calendar();
    fields.tm_min += minutes;
    store(fields);
}

void AnsiTime::set(int hour, int minute, int second, int year, int month, int day)
{
    std::tm fields = calendar();
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // tm counts years from 1900 and months from 0: March 2014 goes in as 114 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = -1;
    store(fields);
}

std::wstring AnsiTime::format(const std::wstring& formatText) const
{
    const std::tm* fields = isValid() ? findCalendar() : nullptr;
    if (fields == nullptr)
        return L"---";
    return os::platform::formatTime(formatText, *fields, 99);
}

std::wstring AnsiTime::getDateText() const
{
    const std::tm* fields = isValid() ? findCalendar() : nullptr;
    if (fields == nullptr)
        return invalidTimeText();
    return marked(os::platform::formatTime(L"%x", *fields, 31));
}

std::wstring AnsiTime::getTimeText() const
{
    const std::tm* fields = isValid() ? findCalendar() : nullptr;
    if (fields == nullptr)
        return invalidTimeText();
    return marked(os::platform::formatTime(L"%X", *fields, 31));
}

std::wstring AnsiTime::toText(const std::wstring& formatText) const
{
    // Tested here because format would answer "---", which would then be marked like a real time.
    if (!isValid() || findCalendar() == nullptr)
        return invalidTimeText();
    return marked(format(translate(formatText)));
}

std::wstring AnsiTime::toIsoText() const
{
    return toText(marked(L"%Y-%m-%dT%H:%M:%S"));
}

std::wstring AnsiTime::toDisplayText() const
{
    if (!isValid() || findCalendar() == nullptr)
        return invalidTimeText();
    // Both parts arrive marked, so each passes through translate before the join, and the whole is
    // marked once.
    return marked(translate(getDateText()) + L' ' + translate(getTimeText()));
}

} // namespace kvo
