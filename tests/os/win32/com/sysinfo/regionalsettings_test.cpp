/*
 * Checks the regional rows (locale names, number, date and time formats) that a helper program
 * prints under a chosen LC_ALL, and calls the code and formatting functions directly as well. Most
 * tests on the rows first ask hasLocale whether the C library has the locale, then let
 * regionalRows run the helper and turn its "name=value" lines into a map. The tests of
 * getLocaleCode, findLanguageName and the formatted texts run in the test process itself and start
 * no helper.
 */
#include "kvo/os/win32/com/sysinfo/regionalsettings.h"

#include "kvo/ansitime.h"
#include "kvo/os/win32/com/sysinfo/queries.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstdint>
#include <iostream>
#include <map>

namespace {

std::map<std::string, std::string> regionalRows(const std::string& locale)
{
    // The setting replaces an LC_ALL inherited from the test's own environment, since runProcess
    // drops inherited variables of the same name.
    const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_REGIONAL_HELPER, {}, {"LC_ALL=" + locale});
    EXPECT_EQ(result.exitCode, 0);
    std::map<std::string, std::string> rows;
    size_t start = 0;
    // Only text closed by a newline becomes a row; a last piece without one is left out.
    for (size_t end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = result.output.substr(start, end - start);
        // Cuts at the first equals sign, so a value may contain more of them. A name printed twice
        // keeps its last value.
        const size_t equals = line.find('=');
        rows[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return rows;
}

bool hasLocale(const char* name)
{
    // Copied into a string, because the next setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool found = std::setlocale(LC_ALL, name) != nullptr;
    // The locale is global to the process; without this step the tests that follow would run under
    // the probed one.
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
        // Fixes the number of rows and stops here when the helper printed too few, before the
        // lookups below, where operator[] would quietly insert an empty value for a missing name.
        ASSERT_EQ(rows.size(), 12u) << c.locale;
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
    // Both rows name the same language code, the first in four hexadecimal digits and the second
    // in decimal: 0x0407 = 4 * 256 + 7 = 1031.
    EXPECT_EQ(rows["Locale"], "German - Germany (0407)");
    EXPECT_EQ(rows["Language Version of OS"], "German - Germany (1031)");
}

// The locale and language rows of the operating system and their requirement checks, for the
// locales users have. Each runs in a process of its own with LC_ALL set.
TEST(RegionalSettings, NameTheLocalesUsersHave)
{
    // The code and decimal columns hold one number in two notations, so a new row must keep them
    // in step: 0c0a is 12 * 256 + 10 = 3082.
    const struct { const char* locale; const char* name; const char* code; const char* decimal; } cases[] = {
        {"es_ES.UTF-8", "Spanish - International Sort", "0c0a", "3082"},
        {"ja_JP.UTF-8", "Japanese", "0411", "1041"},
        {"ru_RU.UTF-8", "Russian", "0419", "1049"},
        {"sv_SE.UTF-8", "Swedish", "041d", "1053"},
        {"pl_PL.UTF-8", "Polish", "0415", "1045"},
        {"zh_CN.UTF-8", "Chinese (Simplified) - PRC", "0804", "2052"},
        {"nb_NO.UTF-8", "Norwegian - Bokmal", "0414", "1044"},
        {"C", "English - United States", "0409", "1033"},
        {"en_US.UTF-8", "English - United States", "0409", "1033"},
        {"de_DE.UTF-8", "German - Germany", "0407", "1031"},
        {"fr_FR.UTF-8", "French - France", "040c", "1036"},
        {"en_GB.UTF-8", "English - United Kingdom", "0809", "2057"},
    };
    std::string skipped;
    for (const auto& c : cases) {
        // A missing locale leaves out just its own row of the table; GTEST_SKIP here would give up
        // the remaining locales too.
        if (!hasLocale(c.locale)) {
            skipped += std::string(" ") + c.locale;
            continue;
        }
        std::map<std::string, std::string> rows = regionalRows(c.locale);
        EXPECT_EQ(rows["Locale"], std::string(c.name) + " (" + c.code + ")") << c.locale;
        EXPECT_EQ(rows["Language Version of OS"], std::string(c.name) + " (" + c.decimal + ")") << c.locale;
        EXPECT_EQ(rows["Locale check"], "met") << c.locale;
        EXPECT_EQ(rows["Language Version of OS check"], "met") << c.locale;
    }
    // The test still counts as passed when locales were left out, so this line is the only trace
    // of them in the output.
    if (!skipped.empty())
        std::cout << "[ SKIPPED  ] locales not installed (scripts/install-deps.sh makes them):" << skipped << std::endl;
}

TEST(RegionalSettings, ALocaleWithoutAWindowsCodeShowsItsOwnName)
{
    // Qt knows the locale by its name alone; the C library need not have it.
    std::map<std::string, std::string> rows = regionalRows("cy_GB.UTF-8");
    EXPECT_EQ(rows["Locale"], "cy_GB");
    EXPECT_EQ(rows["Language Version of OS"], "cy_GB");
    EXPECT_EQ(rows["Locale check"], "not met");
    EXPECT_EQ(rows["Language Version of OS check"], "not met");
}

TEST(RegionalSettings, LocaleCodesFollowLanguageAndCountry)
{
    // In a Windows language identifier the low ten bits are the language and the bits above them
    // the variant: 0x0c07 is variant 3 of language 7, where de_DE's 0x0407 is variant 1. A code of
    // 0 means that the locale has none.
    const struct { const wchar_t* locale; uint32_t code; } cases[] = {
        {L"de_AT", 0x0c07}, {L"es_MX", 0x080a}, {L"sv_FI", 0x081d}, {L"ru_MD", 0x0819},
        {L"zh_TW", 0x0404}, {L"zh_HK", 0x0c04}, {L"zh_SG", 0x1004},
        {L"en_IN", 0x0009},   // no row of its own: the language's row
        {L"ar_SD", 0x0001}, {L"ja_JP", 0x0411}, {L"nn_NO", 0x0814}, {L"ms_MY", 0x043e},
        {L"sr_RS", 0x0c1a}, {L"sr_Latn_RS", 0x081a},
        {L"C", 0x0409},
        {L"de_BE", 0},        // German has rows by country only
        {L"zh_MO", 0},        // traditional script, no row of its own
        {L"eo", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::os::win32::com::getLocaleCode(c.locale), c.code) << c.locale;
}

// Every code a locale Qt knows can get is a row of the operating-system query's language table,
// so the query names it.
TEST(RegionalSettings, EveryLocaleCodeIsARowOfTheLanguageTable)
{
    // Counts the locales that got a code. Without the check at the end, a getLocaleCode that
    // returned 0 for everything would pass, as the loop would compare nothing.
    int coded = 0;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    for (const QLocale& locale : locales) {
        const uint32_t code = kvo::os::win32::com::getLocaleCode(locale.name().toStdWString());
        if (code == 0)
            continue;
        ++coded;
        EXPECT_NE(kvo::os::win32::com::findLanguageName(code), nullptr) << locale.name().toStdString();
    }
    EXPECT_GT(coded, 100);
}

TEST(RegionalSettings, GermanDatesShowThePatternAndTheDate)
{
    if (!hasLocale("de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    std::map<std::string, std::string> rows = regionalRows("de_DE.UTF-8");
    const std::string shortDate = rows["Date format (short)"];
    // "dd.MM.yy (15.12.26)": the pattern, then today in that pattern.
    ASSERT_EQ(shortDate.rfind("dd.MM.yy", 0), 0u) << shortDate;
    // The day must have two digits. In "dd.MM.yy (15.12.26)" the " (" stands at 8, so the day
    // fills 10 and 11 and the next dot is at 8 + 2 + 2 = 12; a day written "5" would put the dot
    // at 11.
    EXPECT_EQ(shortDate.find(" (") + 2 + 2, shortDate.find('.', shortDate.find(" (")));
}

TEST(RegionalSettings, MarkTheirFormattedTexts)
{
    const kvo::AnsiTime time(0);
    // Each text must begin with the private-use character U+E000. An empty text fails the
    // comparison rather than throwing, since substr(0, 1) of an empty string is empty.
    for (const std::wstring& text : {kvo::os::win32::com::formatNumber(1.5), kvo::os::win32::com::formatDate(time, true),
                                     kvo::os::win32::com::formatTime(time),
                                     kvo::os::win32::com::getDateFormatPattern(false)})
        EXPECT_EQ(text.substr(0, 1), L"\xE000");
}

} // namespace
