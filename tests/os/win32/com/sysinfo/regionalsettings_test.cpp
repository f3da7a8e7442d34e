#include "kvo/os/win32/com/sysinfo/regionalsettings.h"

#include "kvo/ansitime.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>

namespace {

std::map<std::string, std::string> regionalRows(const std::string& locale)
{
    const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_REGIONAL_HELPER, {}, {"LC_ALL=" + locale});
    EXPECT_EQ(result.exitCode, 0);
    std::map<std::string, std::string> rows;
    size_t start = 0;
    for (size_t end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = result.output.substr(start, end - start);
        const size_t equals = line.find('=');
        rows[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return rows;
}

bool hasLocale(const char* name)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool found = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return found;
}

TEST(RegionalSettings, FollowTheUsersLocale)
{
    if (!hasLocale("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    const struct { const char* locale; const char* negative; const char* decimal; const char* thousand;
                   const char* positiveNumber; const char* negativeNumber; } cases[] = {
        {"de_DE.UTF-8", "-", ",", ".", "123.456.789,00", "-123.456.789,00"},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> rows = regionalRows(c.locale);
        ASSERT_EQ(rows.size(), 10u) << c.locale;
        EXPECT_EQ(rows["Negative sign"], c.negative) << c.locale;
        EXPECT_EQ(rows["Decimal separator"], c.decimal) << c.locale;
        EXPECT_EQ(rows["Thousand separator"], c.thousand) << c.locale;
        EXPECT_EQ(rows["Positive number"], c.positiveNumber) << c.locale;
        EXPECT_EQ(rows["Negative number"], c.negativeNumber) << c.locale;
        // "<pattern> (<today>)"
        EXPECT_EQ(rows["Date format (short)"].back(), ')') << c.locale;
        EXPECT_NE(rows["Date format (long)"].find(" ("), std::string::npos) << c.locale;
        EXPECT_FALSE(rows["Time format"].empty()) << c.locale;
    }
}

TEST(RegionalSettings, NameTheOperatingSystemsLocale)
{
    if (!hasLocale("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    std::map<std::string, std::string> rows = regionalRows("de_DE.UTF-8");
    EXPECT_EQ(rows["Locale"], "German - Germany (0407)");
    EXPECT_EQ(rows["Language Version of OS"], "German - Germany (1031)");
}

TEST(RegionalSettings, GermanDatesShowThePatternAndTheDate)
{
    if (!hasLocale("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    std::map<std::string, std::string> rows = regionalRows("de_DE.UTF-8");
    const std::string shortDate = rows["Date format (short)"];
    // "dd.MM.yy (15.12.26)": the pattern, then today in that pattern.
    ASSERT_EQ(shortDate.rfind("dd.MM.yy", 0), 0u) << shortDate;
    EXPECT_EQ(shortDate.find(" (") + 2 + 2, shortDate.find('.', shortDate.find(" (")));
}

TEST(RegionalSettings, MarkTheirFormattedTexts)
{
    const kvo::AnsiTime time(0);
    for (const std::wstring& text : {kvo::os::win32::com::formatNumber(1.5), kvo::os::win32::com::formatDate(time, true),
                                     kvo::os::win32::com::formatTime(time),
                                     kvo::os::win32::com::getDateFormatPattern(false)})
        EXPECT_EQ(text.substr(0, 1), L"\xE000");
}

} // namespace
