#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct tm;

namespace kvo {

// The framework's time stamp: seconds since 1970-01-01 00:00:00 UTC, with calendar access in
// local time and the text forms of log items, file names and the user interface. A negative
// time is invalid. The seconds are held in 64 bits, so nothing fails after 2038.
class AnsiTime
{
public:
    AnsiTime();  // now
    explicit AnsiTime(int64_t time);
    AnsiTime(int hour, int minute, int second, int year, int month, int day);
    AnsiTime(const AnsiTime& other);
    AnsiTime& operator=(const AnsiTime& other);
    ~AnsiTime();

    bool isValid() const { return m_time >= 0; }
    void setInvalid();
    int64_t getTime() const { return m_time; }
    void setTime(int64_t time);

    // This time minus the other, in seconds (saturated to the int range).
    int compare(const AnsiTime& other) const;
    // The other time minus this one, in seconds (saturated to the int range).
    int getDifference(const AnsiTime& other) const;

    // Fills the cache of local calendar fields; throws "The date is not valid." for an
    // invalid time.
    void split() const;
    int getYear() const;
    int getMonth() const;  // 1..12
    int getDay() const;    // 1..31
    int getHour() const;
    int getMinute() const;
    int getSecond() const;

    void addDays(int days);
    void addMinutes(int minutes);
    void set(int hour, int minute, int second, int year, int month, int day);

    // strftime in the "C" locale; "---" for an invalid time.
    std::wstring format(const std::wstring& formatText) const;
    // These give "Invalid time" for an invalid time, else a marked text.
    std::wstring getDateText() const;
    std::wstring getTimeText() const;
    std::wstring toText(const std::wstring& formatText) const;
    std::wstring toIsoText() const;  // "2014-03-07T09:05:00"
    std::wstring toDisplayText() const;

private:
    const ::tm* findCalendar() const;  // null when the time has no calendar fields
    const ::tm& calendar() const;
    void store(::tm& fields);  // mktime, then drop the cache

    int64_t m_time;
    mutable std::unique_ptr<::tm> m_calendar;  // local calendar fields of m_time, or null
};

} // namespace kvo
