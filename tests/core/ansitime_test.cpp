/*
 * Checks a time class that counts seconds from 1970: its calendar fields, texts, arithmetic,
 * comparison and handling of invalid times. The fixture moves the process to UTC before a test
 * body runs and restores the former zone afterwards, so fixed second counts match fixed calendar
 * texts. Failing calls go mostly through failureOf, which turns the exception into its catalogue
 * text for comparison.
 */
#include "kvo/ansitime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/core/failuretext.h"

using kvo::AnsiTime;
using kvo::test::failureOf;

namespace {

// Calendar fields and texts are local time: these tests run in UTC.
class AnsiTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The text getenv returns may be overwritten by setenv, so it is copied first. The flag
        // tells an unset TZ from an empty one, because TearDown has to unset the former and write
        // back the latter.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_tz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            ::setenv("TZ", m_tz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_tz;
};

// Leads the texts made by toIsoText, toText and the date and time getters. The result of format
// and the "Invalid time" text come without it.
const std::wstring kMarker(1, L'\uE000');

} // namespace

TEST_F(AnsiTimeTest, IsoTextAndCalendarFields)
{
    // The arguments run hour, minute, second, year, month, day.
    const AnsiTime time(9, 5, 0, 2014, 3, 7);
    EXPECT_EQ(time.getTime(), 1394183100);
    EXPECT_EQ(time.toIsoText(), kMarker + L"2014-03-07T09:05:00");
    EXPECT_EQ(time.getYear(), 2014);
    EXPECT_EQ(time.getMonth(), 3);
    EXPECT_EQ(time.getDay(), 7);
    EXPECT_EQ(time.getHour(), 9);
    EXPECT_EQ(time.getMinute(), 5);
    EXPECT_EQ(time.getSecond(), 0);
    EXPECT_EQ(time.getDateText(), kMarker + L"03/07/14");
    EXPECT_EQ(time.getTimeText(), kMarker + L"09:05:00");
    EXPECT_EQ(time.toDisplayText(), kMarker + L"03/07/14 09:05:00");
    EXPECT_EQ(time.format(L"%d.%m.%Y"), L"07.03.2014");
    // The part from |^| on is a note on the pattern and does not reach the output.
    EXPECT_EQ(time.toText(L"%H:%M|^|hours and minutes"), kMarker + L"09:05");
    EXPECT_EQ(AnsiTime(0).toIsoText(), kMarker + L"1970-01-01T00:00:00");
}

TEST_F(AnsiTimeTest, TimesAfter2038)
{
    // 2^32 seconds no longer fits in 32 bits; a truncated count would give 1970 again.
    const AnsiTime time(int64_t(1) << 32);
    EXPECT_EQ(time.toIsoText(), kMarker + L"2106-02-07T06:28:16");
    AnsiTime later(0, 0, 0, 2100, 1, 1);
    EXPECT_EQ(later.getTime(), 4102444800);
    later.addDays(1);
    EXPECT_EQ(later.toIsoText(), kMarker + L"2100-01-02T00:00:00");
}

TEST_F(AnsiTimeTest, InvalidTimes)
{
    EXPECT_TRUE(AnsiTime(0).isValid());
    AnsiTime invalid(-1);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(failureOf([&] { invalid.getYear(); }), "The date is not valid.");
    try {
        invalid.getHour();
    } catch (const kvo::Exception& failure) {
        // The failure names the function that splits the time into fields, not the getter that was
        // called.
        EXPECT_STREQ(failure.getFunction()->name, "FNC_split");
        EXPECT_STREQ(failure.getClass()->name, "CLS_AnsiTime");
        EXPECT_STREQ(failure.getFile(), "kvo/ansitime");
    }
    // Setting new fields does not revive an invalid time; it fails just as addDays does.
    EXPECT_EQ(failureOf([&] { invalid.set(0, 0, 0, 2014, 1, 1); }), "The date is not valid.");
    EXPECT_EQ(failureOf([&] { invalid.addDays(1); }), "The date is not valid.");
    EXPECT_EQ(invalid.format(L"%Y"), L"---");
    EXPECT_EQ(invalid.getDateText(), L"Invalid time");
    EXPECT_EQ(invalid.getTimeText(), L"Invalid time");
    EXPECT_EQ(invalid.toIsoText(), L"Invalid time");
    EXPECT_EQ(invalid.toDisplayText(), L"Invalid time");

    AnsiTime time(100);
    time.setInvalid();
    EXPECT_EQ(time.getTime(), -1);
    EXPECT_EQ(time.toText(L"%Y"), L"Invalid time");

    // Valid by sign but beyond every calendar: the texts still do not fail.
    const AnsiTime far(INT64_MAX);
    // The field getter throws for such a time while the text functions fall back to fixed texts.
    EXPECT_EQ(far.format(L"%Y"), L"---");
    EXPECT_EQ(far.toIsoText(), L"Invalid time");
    EXPECT_EQ(failureOf([&] { far.getYear(); }), "The date is not valid.");
}

TEST_F(AnsiTimeTest, AddingCarriesOver)
{
    AnsiTime time(12, 0, 0, 2014, 1, 31);
    time.addDays(1);
    EXPECT_EQ(time.toIsoText(), kMarker + L"2014-02-01T12:00:00");

    AnsiTime midnight(0, 0, 0, 2014, 3, 1);
    // 2014 is not a leap year, so one minute before 1 March is on 28 February.
    midnight.addMinutes(-1);
    EXPECT_EQ(midnight.toIsoText(), kMarker + L"2014-02-28T23:59:00");
}

TEST_F(AnsiTimeTest, CompareAndDifference)
{
    const AnsiTime earlier(1000);
    const AnsiTime later(1060);
    EXPECT_LT(earlier.compare(later), 0);
    // compare subtracts its argument from the object, 1060 - 1000, while getDifference subtracts
    // the object from its argument.
    EXPECT_EQ(later.compare(earlier), 60);
    EXPECT_EQ(earlier.getDifference(later), 60);
    // The difference is capped at the largest 32-bit int instead of wrapping.
    EXPECT_EQ(AnsiTime(0).getDifference(AnsiTime(INT64_MAX)), 2147483647);
}

TEST_F(AnsiTimeTest, ChangingTheTimeDropsTheCache)
{
    AnsiTime time(3600);
    EXPECT_EQ(time.getHour(), 1);
    // getHour has already split 3600 into fields here, so a kept result would still say 1.
    time.setTime(7200);
    EXPECT_EQ(time.getHour(), 2);
    time = AnsiTime(3 * 3600);
    EXPECT_EQ(time.getHour(), 3);
    const AnsiTime copy(time);
    EXPECT_EQ(copy.getHour(), 3);
}

TEST_F(AnsiTimeTest, DefaultIsNow)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const AnsiTime now;
    EXPECT_GE(now.getTime(), before);
}
