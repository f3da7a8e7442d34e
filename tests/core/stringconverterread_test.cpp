#include "kvo/stringconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/core/failuretext.h"

using kvo::StringConverter;
using kvo::test::failureOf;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(StringConverterRead, IntegerTextsAndTheirFailures)
{
    const struct
    {
        const char* text;
        bool force;
        int32_t value;
        const char* failure;  // nullptr when the text reads
    } cases[] = {
        {"12", false, 12, nullptr},
        {" 12", false, 12, nullptr},
        {"\t-7", false, -7, nullptr},
        {"+5", false, 5, nullptr},
        {"1e3", false, 1000, nullptr},
        {"1d3", false, 1000, nullptr},
        {"12 ", false, 0, "Wrong format."},
        {"0x1A", false, 0, "Wrong format."},
        {"12abc", false, 0, "Wrong format."},
        {"12abc", true, 12, nullptr},
        {"abc", false, 0, "Wrong format."},
        {"1.5", false, 0, "Number contains decimals."},
        {"1.5", true, 1, nullptr},
        {"2.7", true, 2, nullptr},
        {"-2.7", true, -2, nullptr},
        {"", false, 0, "String is empty."},
        {"", true, 0, nullptr},
        {"2147483647", false, 2147483647, nullptr},
        {"2147483648", false, 0, "Number is too big."},
        {"-2147483649", false, 0, "Number is too small."},
        {"1.#INF", false, 0, "Number is too big."},
        {"#NaN#", false, 0, "Number contains decimals."},
        {"1e999", true, 0, nullptr},
        // Forced values outside the signed 32-bit range saturate; NaN gives 0.
        {"1e20", true, 2147483647, nullptr},
        {"-1.#INF", true, -2147483647 - 1, nullptr},
        {"#NaN#", true, 0, nullptr},
    };
    for (const auto& c : cases) {
        if (c.failure == nullptr) {
            EXPECT_EQ(StringConverter::stringToInt(c.text, c.force), c.value) << c.text;
            EXPECT_EQ(StringConverter::wstringToInt(StringConverter::toWString(c.text), c.force), c.value)
                << c.text;
        } else {
            EXPECT_EQ(failureOf([&] { StringConverter::stringToInt(c.text, c.force); }), c.failure)
                << c.text;
            EXPECT_EQ(failureOf([&] {
                          StringConverter::wstringToInt(StringConverter::toWString(c.text), c.force);
                      }),
                      c.failure)
                << c.text;
        }
    }
}

TEST(StringConverterRead, NullTextFailsUnlessForced)
{
    EXPECT_EQ(failureOf([] { StringConverter::stringToInt(static_cast<const char*>(nullptr)); }),
              "Null pointer.");
    EXPECT_EQ(failureOf([] { StringConverter::wstringToDouble(static_cast<const wchar_t*>(nullptr)); }),
              "Null pointer.");
    EXPECT_EQ(StringConverter::stringToInt(static_cast<const char*>(nullptr), true), 0);
    EXPECT_EQ(StringConverter::wstringToBool(static_cast<const wchar_t*>(nullptr), true), false);
}

TEST(StringConverterRead, DoubleTextsIncludingSpecialForms)
{
    const struct
    {
        const wchar_t* text;
        wchar_t separator;
        double value;  // NaN expected when the value is NaN
        const char* failure;
    } cases[] = {
        {L"1.#INF", L'.', kInf, nullptr},
        {L"-1.#INF", L'.', -kInf, nullptr},
        {L"1.#inf", L'.', kInf, nullptr},
        {L"1.#QNAN", L'.', NAN, nullptr},
        {L"-1.#IND", L'.', NAN, nullptr},
        {L"#NaN#", L'.', NAN, nullptr},
        {L"2.#INF", L'.', 0, "Wrong format."},
        {L"1e999", L'.', 0, "Number is too big."},
        {L"-1e999", L'.', 0, "Number is too small."},
        {L"1e-999", L'.', 0.0, nullptr},
        {L"4.9406564584124654e-324", L'.', 4.9406564584124654e-324, nullptr},
        {L"3,25", L',', 3.25, nullptr},
        {L"3.25", L',', 3.25, nullptr},
        {L"1,2,3", L',', 0, "Wrong format."},
        {L"3,25", L'.', 0, "Wrong format."},
        {L".5", L'.', 0.5, nullptr},
        {L"5.", L'.', 5.0, nullptr},
        {L"1e", L'.', 0, "Wrong format."},
        {L"-0.0", L'.', -0.0, nullptr},
        {L"0.10000000000000001", L'.', 0.1, nullptr},
        {L"1.7976931348623157e+308", L'.', 1.7976931348623157e308, nullptr},
        {L"inf", L'.', 0, "Wrong format."},
        {L"0x10", L'.', 0, "Wrong format."},
        {L"1\u00e9", L'.', 0, "Wrong format."},
    };
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        if (c.failure != nullptr) {
            EXPECT_EQ(failureOf([&] { StringConverter::wstringToDouble(text, false, c.separator); }),
                      c.failure)
                << StringConverter::toString(text);
            continue;
        }
        const double value = StringConverter::wstringToDouble(text, false, c.separator);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value)) << StringConverter::toString(text);
        } else {
            EXPECT_EQ(value, c.value) << StringConverter::toString(text);
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << StringConverter::toString(text);
        }
    }
}

TEST(StringConverterRead, ForcedOverflowGivesZero)
{
    EXPECT_EQ(StringConverter::stringToDouble("1e999", true), 0.0);
    EXPECT_EQ(StringConverter::stringToDouble("-1e999", true), 0.0);
    EXPECT_EQ(StringConverter::stringToDouble("12 ", true), 12.0);
}

TEST(StringConverterRead, SmallTargetsKeepLowBitsWhenForced)
{
    EXPECT_EQ(StringConverter::stringToUChar("300", true), 44);
    EXPECT_EQ(failureOf([] { StringConverter::stringToUChar("300"); }), "Number is too big.");
    EXPECT_EQ(StringConverter::stringToUInt("-1", true), 4294967295u);
    EXPECT_EQ(failureOf([] { StringConverter::stringToUInt("-1"); }), "Number is too small.");
    EXPECT_EQ(StringConverter::stringToShort("40000", true), static_cast<int16_t>(40000 - 65536));
    EXPECT_EQ(failureOf([] { StringConverter::stringToShort("32768"); }), "Number is too big.");
    EXPECT_EQ(failureOf([] { StringConverter::stringToShort("-32769"); }), "Number is too small.");
    EXPECT_EQ(StringConverter::stringToShort("-32768"), -32768);
    EXPECT_EQ(StringConverter::wstringToULong(L"4294967295"), 4294967295u);
    EXPECT_EQ(StringConverter::wstringToLong(L"-2147483648"), -2147483647 - 1);
    // Out of every integer range, or NaN: still defined.
    EXPECT_EQ(StringConverter::stringToUInt("1e30", true), 0xFFFFFFFFu);
    EXPECT_EQ(StringConverter::stringToUChar("1.#QNAN", true), 0);
}

TEST(StringConverterRead, FloatBounds)
{
    EXPECT_EQ(StringConverter::stringToFloat("0"), 0.0f);
    EXPECT_EQ(StringConverter::stringToFloat("-2.5"), -2.5f);
    EXPECT_EQ(StringConverter::stringToFloat("1e-40"), static_cast<float>(1e-40));
    EXPECT_EQ(StringConverter::wstringToFloat(L"2,5", false, L','), 2.5f);
    EXPECT_EQ(failureOf([] { StringConverter::stringToFloat("1e39"); }), "Number is too big.");
    EXPECT_EQ(failureOf([] { StringConverter::stringToFloat("-1e39"); }), "Number is too small.");
    EXPECT_EQ(StringConverter::stringToFloat("1e39", true), std::numeric_limits<float>::infinity());
}

TEST(StringConverterRead, Characters)
{
    EXPECT_EQ(StringConverter::stringToChar("a"), 'a');
    EXPECT_EQ(failureOf([] { StringConverter::stringToChar("ab"); }), "String is too long.");
    EXPECT_EQ(StringConverter::stringToChar("ab", true), 'a');
    EXPECT_EQ(failureOf([] { StringConverter::stringToChar(""); }), "String is empty.");
    EXPECT_EQ(StringConverter::stringToChar("", true), 0);

    EXPECT_EQ(StringConverter::wstringToChar(L"z"), 'z');
    EXPECT_EQ(failureOf([] { StringConverter::wstringToChar(L"\u00e9"); }), "Can not convert.");
    EXPECT_EQ(StringConverter::wstringToChar(L"\u00e9", true), static_cast<char>(0xE9));

    const char e9[] = {static_cast<char>(0xE9), 0};
    EXPECT_EQ(failureOf([&] { StringConverter::stringToWChar(e9); }), "Can not convert.");
    EXPECT_EQ(StringConverter::stringToWChar(e9, true), L'\uFFE9');
    EXPECT_EQ(StringConverter::stringToWChar("A"), L'A');

    EXPECT_EQ(StringConverter::wstringToWChar(L"\u20AC"), L'\u20AC');
    EXPECT_EQ(failureOf([] { StringConverter::wstringToWChar(L"ab"); }), "String is too long.");
}

TEST(StringConverterRead, Booleans)
{
    const struct
    {
        const char* text;
        bool value;
    } words[] = {{"Yes", true}, {"ON", true}, {"true", true}, {"TRUE", true},
                 {"no", false}, {"Off", false}, {"false", false}};
    for (const auto& w : words) {
        EXPECT_EQ(StringConverter::stringToBool(w.text), w.value) << w.text;
        EXPECT_EQ(StringConverter::wstringToBool(StringConverter::toWString(w.text)), w.value) << w.text;
    }
    EXPECT_EQ(failureOf([] { StringConverter::stringToBool("0"); }), "String does not contain a boolean.");
    EXPECT_EQ(failureOf([] { StringConverter::wstringToBool(L"yes "); }),
              "String does not contain a boolean.");
    EXPECT_FALSE(StringConverter::stringToBool("0", true));
}

TEST(StringConverterRead, Int64)
{
    EXPECT_EQ(StringConverter::wstringToInt64(L"9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StringConverter::wstringToInt64(L"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(failureOf([] { StringConverter::wstringToInt64(L"9223372036854775808"); }),
              "Number is too big.");
    EXPECT_EQ(failureOf([] { StringConverter::wstringToInt64(L"-9223372036854775809"); }),
              "Number is too small.");
    EXPECT_EQ(StringConverter::wstringToInt64(L"9223372036854775808", true), INT64_MAX);
    EXPECT_EQ(StringConverter::wstringToInt64(L" 12x"), 12);
    EXPECT_EQ(StringConverter::wstringToInt64(L"x"), 0);
}

TEST(StringConverterRead, HexTextsNeverFail)
{
    EXPECT_EQ(StringConverter::hexWStringToUShort(L"1FFFF"), 0xFFFF);
    EXPECT_EQ(StringConverter::hexWStringToUShort(L"zz"), 0);
    EXPECT_EQ(StringConverter::hexWStringToUInt(L"0xdeadBEEF"), 0xDEADBEEFu);
    EXPECT_EQ(StringConverter::hexWStringToUChar(L" 7f"), 0x7F);
    EXPECT_EQ(StringConverter::hexWStringToUInt(L"-1"), 0xFFFFFFFFu);
}

TEST(StringConverterRead, IndexTexts)
{
    EXPECT_EQ(StringConverter::wstringToIndex(L"[7]"), 7u);
    EXPECT_EQ(StringConverter::wstringToIndex(L"[1.5]"), 1u);
    EXPECT_EQ(StringConverter::wstringToIndex(L"[4294967295]"), 4294967295u);
    const struct
    {
        const wchar_t* text;
        const char* failure;
    } failures[] = {
        {L"[]", "Invalid index format."},
        {L"12]", "Expected index begin bracket"},
        {L"[12", "Expected index end bracket"},
        {L"[-1]", "Number is too small."},
        {L"[x]", "Wrong format."},
        {L"[4294967296]", "Number is too big."},
    };
    for (const auto& f : failures)
        EXPECT_EQ(failureOf([&] { StringConverter::wstringToIndex(f.text); }), f.failure)
            << StringConverter::toString(f.text);
    EXPECT_EQ(StringConverter::wstringToIndex(StringConverter::indexToWString(12)), 12u);
}

TEST(StringConverterRead, Compare)
{
    EXPECT_EQ(StringConverter::compare("abc", "abd", true), -1);
    EXPECT_EQ(StringConverter::compare("abd", "abc", true), 1);
    EXPECT_EQ(StringConverter::compare("abc", "abc", true), 0);
    EXPECT_EQ(StringConverter::compare("ab", "abc", true), -1);
    EXPECT_EQ(StringConverter::compare("ABC", "abc", false), 0);
    EXPECT_NE(StringConverter::compare("ABC", "abc", true), 0);
    EXPECT_EQ(StringConverter::compare(L"\u00e9", L"e", true), 1);  // by unsigned code
    EXPECT_EQ(StringConverter::compare(std::wstring(L"Path"), std::wstring(L"pATH"), false), 0);
    EXPECT_LT(StringConverter::compare(L"a", L"B", false), 0);
}

TEST(StringConverterRead, FailuresNameTheReadingFunction)
{
    const struct
    {
        std::function<void()> call;
        const char* function;
    } cases[] = {
        {[] { StringConverter::wstringToDouble(L"x"); }, "FNC_wstringToDouble"},
        {[] { StringConverter::stringToUChar("-1"); }, "FNC_stringToUChar"},
        {[] { StringConverter::wstringToInt64(L"99999999999999999999"); }, "FNC_checkConversion"},
        {[] { StringConverter::wstringToIndex(L"x"); }, "FNC_wstringToIndex"},
        {[] { StringConverter::wcsToMbs(L"\u0100"); }, "FNC_wcsToMbs"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.function << " did not fail";
        } catch (const kvo::Exception& failure) {
            EXPECT_STREQ(failure.getFunction()->name, c.function);
            EXPECT_STREQ(failure.getClass()->name, "CLS_StringConverter");
            EXPECT_STREQ(failure.getFile(), "kvo/stringconverter");
            EXPECT_STREQ(failure.getNamespace()->name, "NS_kvo");
            EXPECT_EQ(failure.getType(), kvo::LogType::Error);
            EXPECT_EQ(failure.getImportance(), kvo::LogImportance::Normal);
            EXPECT_EQ(failure.getComment(), L"");
        }
    }
}
