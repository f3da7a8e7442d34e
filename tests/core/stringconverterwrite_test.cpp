/*
 * Fixes the exact text that numbers, characters and pointers are written as, from doubles with 17
 * significant digits to padded hexadecimal and number patterns. Doubles are also read back through
 * StringConverter to show that no bit is lost. The last test installs a locale with a decimal
 * comma for the whole process, checks that the texts stay the same and then puts the old locale
 * back.
 */
#include "kvo/stringconverter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "tests/core/failuretext.h"

using kvo::StringConverter;
using kvo::test::failureOf;

TEST(StringConverterWrite, DoubleTextForm)
{
    const struct
    {
        double value;
        // A decimal point is written even for whole numbers, trailing zeros are dropped and
        // exponents have at least three digits. The fixed form ends at both sides: 0.1 still has
        // it but 0.05 does not, and 1e39 still has it but 1e40 does not.
        const wchar_t* text;
    } cases[] = {
        {1.0, L"1."},
        {100.0, L"100."},
        {0.0, L"0."},
        {-0.0, L"-0."},
        {0.5, L"0.5"},
        {0.1, L"0.10000000000000001"},
        {0.05, L"5.0000000000000003e-002"},
        {123.456, L"123.456"},
        {1.0 / 3.0, L"0.33333333333333331"},
        {-2.0, L"-2."},
        {1e40, L"1.e+040"},
        {1e39, L"999999999999999940000000000000000000000."},  // 17 digits, then zeros
        {1.5e-300, L"1.5000000000000001e-300"},
        {2.5e-300, L"2.5e-300"},
        {4.9406564584124654e-324, L"4.9406564584124654e-324"},
        {1.7976931348623157e308, L"1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), L"1.#INF"},
        {-std::numeric_limits<double>::infinity(), L"-1.#INF"},
        {std::numeric_limits<double>::quiet_NaN(), L"1.#QNAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::doubleToWString(c.value), c.text) << c.value;
    // Asking for 40 digits still gives 17.
    EXPECT_EQ(StringConverter::doubleToString(0.1, 40), "0.10000000000000001");
    // Three digits can not show the four places before the point, so the exponent form is used.
    EXPECT_EQ(StringConverter::doubleToString(1234.5, 3), "1.23e+003");
    EXPECT_EQ(StringConverter::floatToWString(0.5f), L"0.5");
    // The float is widened first, so the digits are those of the double nearest to nothing
    // shorter: 0.1f is 0.10000000149011612.
    EXPECT_EQ(StringConverter::floatToString(0.1f), "0.10000000149011612");
}

TEST(StringConverterWrite, EveryFiniteDoubleReadsBackBitIdentical)
{
    // A fixed seed makes a failing pattern come up again in the next run.
    std::mt19937_64 random(20261216);
    // Drawing raw bit patterns instead of values covers all exponents, both signs and subnormal
    // numbers.
    std::uniform_int_distribution<uint64_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const uint64_t pattern = bits(random);
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        // Patterns for infinity and NaN are skipped without being counted, so 20000 finite values
        // are really checked.
        if (!std::isfinite(value))
            continue;
        const std::wstring text = StringConverter::doubleToWString(value);
        const double back = StringConverter::wstringToDouble(text);
        uint64_t backPattern;
        std::memcpy(&backPattern, &back, sizeof back);
        // Comparing bits also catches a lost sign of zero. The assertion stops at the first
        // mismatch instead of reporting thousands.
        ASSERT_EQ(backPattern, pattern) << StringConverter::toString(text);
        ++checked;
    }
    // For NaN only the kind survives, as "1.#QNAN" carries no payload bits.
    EXPECT_TRUE(std::isnan(StringConverter::wstringToDouble(StringConverter::doubleToWString(NAN))));
    EXPECT_EQ(StringConverter::wstringToDouble(StringConverter::doubleToWString(-INFINITY)), -INFINITY);
}

TEST(StringConverterWrite, FixedPointRounding)
{
    const struct
    {
        // Rounding starts from the 17-digit decimal text, not from the binary value. The double
        // nearest to 0.995 lies slightly below it, yet its 17 digits end in zeros, so the result
        // is 1.00.
        double value;
        // A negative count rounds before the point and writes the dropped places as an exponent:
        // 12355 with -1 is 1235.5 tens, rounded to "1236E+1".
        int decimals;
        wchar_t separator;
        // A carry may add a digit, as 99.96 gives "100.0". The minus sign disappears when only
        // zeros remain, as -0.001 gives "0.00".
        const wchar_t* text;
    } cases[] = {
        {1234.5678, 2, L'.', L"1234.57"},
        {0.05, 2, L'.', L"0.05"},
        {0.5, 2, L'.', L"0.50"},
        {3.7, 0, L'.', L"4"},
        {-1.5, 0, L'.', L"-2"},
        {0.5, 0, L'.', L"1"},
        {2.5, 1, L',', L"2,5"},
        {-0.001, 2, L'.', L"0.00"},
        {0.006, 2, L'.', L"0.01"},
        {9.995, 2, L'.', L"9.99"},   // 9.9949999999999992 in 17 digits
        {0.995, 2, L'.', L"1.00"},   // 0.99500000000000000 in 17 digits
        {99.96, 1, L'.', L"100.0"},
        {0.125, 2, L'.', L"0.13"},   // half away from zero
        {-0.125, 2, L'.', L"-0.13"},
        {0.0, 3, L'.', L"0.000"},
        {0.0, 0, L'.', L"0"},
        {1e20, 1, L'.', L"100000000000000000000.0"},
        {12345.0, -2, L'.', L"123E+2"},
        {12355.0, -1, L'.', L"1236E+1"},
        {40.0, -2, L'.', L"0E+2"},
        {std::numeric_limits<double>::infinity(), 2, L'.', L"1.#INF"},
        {std::numeric_limits<double>::quiet_NaN(), 2, L'.', L"1.#QNAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::doubleToFixedWString(c.value, c.decimals, c.separator), c.text)
            << c.value << " with " << c.decimals;
}

TEST(StringConverterWrite, DecimalIntegersAndCharacters)
{
    // Written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(StringConverter::intToWString(-2147483647 - 1), L"-2147483648");
    EXPECT_EQ(StringConverter::uintToString(4294967295u), "4294967295");
    EXPECT_EQ(StringConverter::shortToWString(-5), L"-5");
    EXPECT_EQ(StringConverter::ushortToWString(65535), L"65535");
    // An unsigned char is written as a number, not as the character with that code.
    EXPECT_EQ(StringConverter::ucharToWString(233), L"233");
    EXPECT_EQ(StringConverter::longToString(-1), "-1");
    EXPECT_EQ(StringConverter::ulongToWString(7), L"7");
    // The smallest value has no positive counterpart in 64 bits, so a writer that simply negates
    // it would overflow.
    EXPECT_EQ(StringConverter::int64ToWString(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(StringConverter::uint64ToWString(UINT64_MAX), L"18446744073709551615");
    EXPECT_EQ(StringConverter::indexToWString(12), L"[12]");
    EXPECT_EQ(StringConverter::boolToWString(true), L"true");
    EXPECT_EQ(StringConverter::boolToString(false), "false");
    // The byte is taken as unsigned here, unlike the forced stringToWChar, which extends its sign.
    EXPECT_EQ(StringConverter::charToWString(static_cast<char>(0xE9)), std::wstring(1, L'\u00E9'));
    EXPECT_EQ(StringConverter::charToWString('A'), L"A");
    EXPECT_EQ(StringConverter::wcharToString(L'\u00e9'), std::string(1, static_cast<char>(0xE9)));
    EXPECT_EQ(failureOf([] { StringConverter::wcharToString(L'\u20AC'); }),
              "String contains invalid wide characters.");
}

TEST(StringConverterWrite, HexadecimalLayout)
{
    // Negative numbers appear in two's complement at the width of their type: eight digits for
    // int, four for short. A digit count of 0 asks for no padding.
    EXPECT_EQ(StringConverter::intToHexWString(-1, true, 0), L"FFFFFFFF");
    EXPECT_EQ(StringConverter::shortToHexWString(-1, true, 0), L"FFFF");
    // A digit count cuts as well as pads: two digits of 1234 leave 34, and four digits of 5 give
    // 0005.
    EXPECT_EQ(StringConverter::uintToHexWString(0x1234, false, 2), L"34");
    EXPECT_EQ(StringConverter::uintToHexWString(5, true, 4), L"0005");
    EXPECT_EQ(StringConverter::uintToHexWString(5, true, 10), L"0000000005");
    EXPECT_EQ(StringConverter::uintToHexWString(0, true, 0), L"0");
    EXPECT_EQ(StringConverter::uintToHexWString(0xABCDEF, false, 0), L"abcdef");
    EXPECT_EQ(StringConverter::ucharToHexWString(0xA, true, 0), L"A");
    EXPECT_EQ(StringConverter::intToHexString(-2, false, 0), "fffffffe");
    // The value has nine hex digits, and the leading 1 is cut off to leave eight.
    EXPECT_EQ(StringConverter::toHexWString(true, 0x123456789ULL, 0, 8), L"23456789");
    // All 64 bits of an address.
    const void* pointer = reinterpret_cast<const void*>(uintptr_t(0x00007F12345678ABULL));
    // Leading zeros are kept, so this address takes 16 digits.
    EXPECT_EQ(StringConverter::pointerToHexWString(pointer), L"00007F12345678AB");
}

TEST(StringConverterWrite, NumericFormatPatterns)
{
    const struct
    {
        const wchar_t* digits;
        // '0' fills a missing place with a zero, '?' with a blank and '#' with nothing. Quoted
        // text is copied, and a doubled quote inside it stands for one quote.
        const wchar_t* pattern;
        // Surplus digits are kept, so "##" still shows 12345. The minus sign fills a place like a
        // digit, which is why "-12" in "0000" becomes "0-12".
        const wchar_t* text;
    } cases[] = {
        {L"7", L"000", L"007"},
        {L"7", L"??#", L"  7"},
        {L"12345", L"##", L"12345"},
        {L"12345", L"\"No. \"###", L"No. 12345"},
        {L"-12", L"0000", L"0-12"},
        {L"42", L"", L"42"},
        {L"5", L"#\"\"\"x\"", L"5\"x"},
        {L"123", L"#\" m\"", L"123 m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::integerNumberToNumericFormattedWString(c.digits, c.pattern), c.text)
            << StringConverter::toString(c.pattern);
    // Thousands separators, an unclosed quote and decimals are refused rather than approximated.
    for (const wchar_t* pattern : {L"#,##0", L"\"", L"0.0"})
        EXPECT_EQ(failureOf([&] {
                      StringConverter::integerNumberToNumericFormattedWString(L"1", pattern);
                  }),
                  "Unsupported numeric format.")
            << StringConverter::toString(pattern);
}

// The texts of stored files must not follow the user's locale, which a GUI application
// installs at start-up.
TEST(StringConverterWrite, NumberTextsIgnoreTheLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* previousVariable = std::getenv("LC_ALL");
    // The value is copied before setenv can invalidate the pointer, which afterwards serves only
    // to tell whether the variable was set.
    const std::string previousValue = previousVariable ? previousVariable : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    const char* installed = std::setlocale(LC_ALL, "");  // what the GUI library does
    // The environment is put back before the test can skip or fail; the installed locale does not
    // depend on it any more.
    if (previousVariable)
        ::setenv("LC_ALL", previousValue.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // A failed setlocale leaves the locale unchanged, so there is nothing to restore before
    // skipping.
    if (installed == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    // Proves that the locale is in force: strtod stops at the '.' and returns 0. Otherwise the
    // checks below would pass without testing anything.
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0) << "the C library should now read ',' only";
    EXPECT_EQ(StringConverter::doubleToWString(0.1), L"0.10000000000000001");
    EXPECT_EQ(StringConverter::doubleToWString(1234.5), L"1234.5");
    EXPECT_EQ(StringConverter::stringToDouble("3.25"), 3.25);
    EXPECT_EQ(failureOf([] { StringConverter::stringToDouble("3,25"); }), "Wrong format.");
    EXPECT_EQ(StringConverter::doubleToFixedWString(2.5, 1), L"2.5");
    EXPECT_EQ(StringConverter::wstringToFloat(L"1.5"), 1.5f);
    EXPECT_EQ(StringConverter::toUpper(L"i\u00e9"), L"I\u00e9");
    // The locale belongs to the whole process, so later tests would otherwise run with the decimal
    // comma.
    std::setlocale(LC_ALL, previous.c_str());
}
