/*
 * Pins down what the text readers accept, what they return when forced and which failure text they
 * give otherwise. Numbers run through one table whose rows go to both the narrow and the wide
 * reader, so the two families must agree in value and in failure text. Smaller tests cover
 * characters, booleans, 64-bit, hexadecimal and index texts, as well as comparison. The last test
 * looks at the exception itself, while the others see failures as plain text through failureOf,
 * where an empty text stands for no failure.
 */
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
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Names the result type under test; readAs maps each enumerator to a narrow and a wide reader.
enum class Target { Short, Int, Long, UChar, UInt, ULong, Float, Double };

// Reads through the narrow or the wide reader of the target; the result widened to double.
double readAs(Target target, const std::wstring& text, bool force, wchar_t separator, bool narrow)
{
    const std::string bytes = narrow ? StringConverter::wstringToSingleByteString(text) : std::string();
    // Lossless for the separators in use, '.' and ','.
    const char sep = static_cast<char>(separator);
    switch (target) {
    // 32-bit integers and floats widen to double without rounding, which is why the test can
    // compare results exactly instead of within a tolerance.
    case Target::Short:
        return narrow ? StringConverter::stringToShort(bytes, force) : StringConverter::wstringToShort(text, force);
    case Target::Int:
        return narrow ? StringConverter::stringToInt(bytes, force) : StringConverter::wstringToInt(text, force);
    case Target::Long:
        return narrow ? StringConverter::stringToLong(bytes, force) : StringConverter::wstringToLong(text, force);
    case Target::UChar:
        return narrow ? StringConverter::stringToUChar(bytes, force) : StringConverter::wstringToUChar(text, force);
    case Target::UInt:
        return narrow ? StringConverter::stringToUInt(bytes, force) : StringConverter::wstringToUInt(text, force);
    case Target::ULong:
        return narrow ? StringConverter::stringToULong(bytes, force) : StringConverter::wstringToULong(text, force);
    case Target::Float:
        return narrow ? StringConverter::stringToFloat(bytes, force, sep)
                      : StringConverter::wstringToFloat(text, force, separator);
    case Target::Double:
        return narrow ? StringConverter::stringToDouble(bytes, force, sep)
                      : StringConverter::wstringToDouble(text, force, separator);
    }
    // Reached only if target holds none of the enumerators; the function needs a return value on
    // that path too.
    return 0;
}

} // namespace

TEST(StringConverterRead, NumbersOfEveryTarget)
{
    const struct
    {
        // Forced results depend on the width of the target. Values outside 32 bits saturate, then
        // the smaller types keep their low bits: 300 as UChar is 300 - 256 = 44, and 40000 as
        // Short is 40000 - 65536 = -25536. For UInt, -1 wraps to 4294967295, but 1e30 saturates to
        // that same number. A Float has no such limit and turns a forced 1e39 into infinity.
        Target target;
        // Leading blanks and tabs are skipped, trailing ones are a wrong format. The exponent may
        // be written with 'd' as well as 'e', so "1d3" is 1000. Infinity and NaN are read in the
        // spelling "1.#INF" in either case, while "inf" and hexadecimal "0x10" are refused.
        const wchar_t* text;
        // With force the reader returns what it could read instead of failing: "12abc" gives 12,
        // "-2.7" is cut towards zero to -2, and an empty text gives 0. A text beyond the range of
        // double, such as "1e999", gives 0 even for Int, whereas "1e20" still fits a double and
        // saturates.
        bool force;
        // Matters to Float and Double alone, as readAs does not pass it to the integer readers.
        // With ',' both "3,25" and "3.25" read as 3.25; with '.' the comma is a wrong format.
        wchar_t separator;
        // Too small a magnitude is no failure: "1e-999" reads as 0, and the float row for 1e-40
        // expects the value rounded to a subnormal float.
        double value;         // compared with its sign; NaN expects NaN
        const char* failure;  // nullptr when the text reads
    } cases[] = {
        {Target::Int, L"12", false, L'.', 12, nullptr},
        {Target::Int, L" 12", false, L'.', 12, nullptr},
        {Target::Int, L"\t-7", false, L'.', -7, nullptr},
        {Target::Int, L"+5", false, L'.', 5, nullptr},
        {Target::Int, L"1e3", false, L'.', 1000, nullptr},
        {Target::Int, L"1d3", false, L'.', 1000, nullptr},
        {Target::Int, L"12 ", false, L'.', 0, "Wrong format."},
        {Target::Int, L"12 ", true, L'.', 12, nullptr},
        {Target::Int, L"0x1A", false, L'.', 0, "Wrong format."},
        {Target::Int, L"12abc", false, L'.', 0, "Wrong format."},
        {Target::Int, L"12abc", true, L'.', 12, nullptr},
        {Target::Int, L"abc", false, L'.', 0, "Wrong format."},
        {Target::Int, L"1.5", false, L'.', 0, "Number contains decimals."},
        {Target::Int, L"1.5", true, L'.', 1, nullptr},
        {Target::Int, L"2.7", true, L'.', 2, nullptr},
        {Target::Int, L"-2.7", true, L'.', -2, nullptr},
        {Target::Int, L"", false, L'.', 0, "String is empty."},
        {Target::Int, L"", true, L'.', 0, nullptr},
        {Target::Int, L"2147483647", false, L'.', 2147483647, nullptr},
        {Target::Int, L"2147483648", false, L'.', 0, "Number is too big."},
        {Target::Int, L"-2147483649", false, L'.', 0, "Number is too small."},
        {Target::Int, L"1.#INF", false, L'.', 0, "Number is too big."},
        {Target::Int, L"#NaN#", false, L'.', 0, "Number contains decimals."},
        {Target::Int, L"1e999", true, L'.', 0, nullptr},
        // Forced values outside the signed 32-bit range saturate; NaN gives 0.
        {Target::Int, L"1e20", true, L'.', 2147483647, nullptr},
        {Target::Long, L"-1.#INF", true, L'.', -2147483648.0, nullptr},
        {Target::Long, L"-2147483648", false, L'.', -2147483648.0, nullptr},
        {Target::Int, L"#NaN#", true, L'.', 0, nullptr},

        {Target::Double, L"1.#INF", false, L'.', kInf, nullptr},
        {Target::Double, L"-1.#INF", false, L'.', -kInf, nullptr},
        {Target::Double, L"1.#inf", false, L'.', kInf, nullptr},
        {Target::Double, L"1.#QNAN", false, L'.', kNaN, nullptr},
        {Target::Double, L"-1.#IND", false, L'.', kNaN, nullptr},
        {Target::Double, L"#NaN#", false, L'.', kNaN, nullptr},
        {Target::Double, L"2.#INF", false, L'.', 0, "Wrong format."},
        {Target::Double, L"1e999", false, L'.', 0, "Number is too big."},
        {Target::Double, L"-1e999", false, L'.', 0, "Number is too small."},
        {Target::Double, L"1e999", true, L'.', 0, nullptr},
        {Target::Double, L"-1e999", true, L'.', 0, nullptr},
        {Target::Double, L"1e-999", false, L'.', 0.0, nullptr},
        {Target::Double, L"4.9406564584124654e-324", false, L'.', 4.9406564584124654e-324, nullptr},
        {Target::Double, L"3,25", false, L',', 3.25, nullptr},
        {Target::Double, L"3.25", false, L',', 3.25, nullptr},
        {Target::Double, L"1,2,3", false, L',', 0, "Wrong format."},
        {Target::Double, L"3,25", false, L'.', 0, "Wrong format."},
        {Target::Double, L".5", false, L'.', 0.5, nullptr},
        {Target::Double, L"5.", false, L'.', 5.0, nullptr},
        {Target::Double, L"1e", false, L'.', 0, "Wrong format."},
        {Target::Double, L"-0.0", false, L'.', -0.0, nullptr},
        {Target::Double, L"0.10000000000000001", false, L'.', 0.1, nullptr},
        {Target::Double, L"1.7976931348623157e+308", false, L'.', 1.7976931348623157e308, nullptr},
        {Target::Double, L"inf", false, L'.', 0, "Wrong format."},
        {Target::Double, L"0x10", false, L'.', 0, "Wrong format."},
        {Target::Double, L"1\u00e9", false, L'.', 0, "Wrong format."},

        {Target::UChar, L"300", true, L'.', 44, nullptr},
        {Target::UChar, L"300", false, L'.', 0, "Number is too big."},
        {Target::UChar, L"255", false, L'.', 255, nullptr},
        {Target::UChar, L"1.#QNAN", true, L'.', 0, nullptr},
        {Target::UInt, L"-1", true, L'.', 4294967295.0, nullptr},
        {Target::UInt, L"-1", false, L'.', 0, "Number is too small."},
        {Target::UInt, L"1e30", true, L'.', 4294967295.0, nullptr},
        {Target::ULong, L"4294967295", false, L'.', 4294967295.0, nullptr},
        {Target::Short, L"40000", true, L'.', 40000 - 65536, nullptr},
        {Target::Short, L"32768", false, L'.', 0, "Number is too big."},
        {Target::Short, L"-32769", false, L'.', 0, "Number is too small."},
        {Target::Short, L"-32768", false, L'.', -32768, nullptr},

        {Target::Float, L"0", false, L'.', 0.0, nullptr},
        {Target::Float, L"-2.5", false, L'.', -2.5, nullptr},
        {Target::Float, L"1e-40", false, L'.', static_cast<float>(1e-40), nullptr},
        {Target::Float, L"2,5", false, L',', 2.5, nullptr},
        {Target::Float, L"1e39", false, L'.', 0, "Number is too big."},
        {Target::Float, L"-1e39", false, L'.', 0, "Number is too small."},
        {Target::Float, L"1e39", true, L'.', kInf, nullptr},
    };
    for (const auto& c : cases) {
        for (const bool narrow : {true, false}) {
            // The conversion to narrow text runs outside failureOf and throws for characters above
            // U+00FF, so the texts in the table must stay within Latin-1.
            const std::string shown = StringConverter::toString(std::wstring(c.text))
                                      + (narrow ? " (narrow)" : " (wide)");
            // The value of a row that expects a failure is a mere filler and is not compared.
            if (c.failure != nullptr) {
                EXPECT_EQ(failureOf([&] { readAs(c.target, c.text, c.force, c.separator, narrow); }),
                          c.failure)
                    << shown;
                continue;
            }
            double value = 0;
            // A reader that throws unexpectedly leaves value at 0, and the checks below still run.
            EXPECT_EQ(failureOf([&] { value = readAs(c.target, c.text, c.force, c.separator, narrow); }), "")
                << shown;
            // NaN is unequal even to itself, so EXPECT_EQ could not match it.
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(value)) << shown;
            } else {
                EXPECT_EQ(value, c.value) << shown;
                // -0.0 == 0.0 holds, so the comparison above would accept a lost sign; the "-0.0"
                // row relies on this one.
                EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << shown;
            }
        }
    }
}

TEST(StringConverterRead, NullTextFailsUnlessForced)
{
    // A null pointer has its own failure text, distinct from "String is empty."; when forced, both
    // give zero.
    EXPECT_EQ(failureOf([] { StringConverter::stringToInt(static_cast<const char*>(nullptr)); }),
              "Null pointer.");
    EXPECT_EQ(failureOf([] { StringConverter::wstringToDouble(static_cast<const wchar_t*>(nullptr)); }),
              "Null pointer.");
    EXPECT_EQ(StringConverter::stringToInt(static_cast<const char*>(nullptr), true), 0);
    EXPECT_EQ(StringConverter::wstringToBool(static_cast<const wchar_t*>(nullptr), true), false);
}

TEST(StringConverterRead, Characters)
{
    EXPECT_EQ(StringConverter::stringToChar("a"), 'a');
    EXPECT_EQ(failureOf([] { StringConverter::stringToChar("ab"); }), "String is too long.");
    // Forcing takes the first character and drops the rest; an empty text gives the zero
    // character.
    EXPECT_EQ(StringConverter::stringToChar("ab", true), 'a');
    EXPECT_EQ(failureOf([] { StringConverter::stringToChar(""); }), "String is empty.");
    EXPECT_EQ(StringConverter::stringToChar("", true), 0);

    EXPECT_EQ(StringConverter::wstringToChar(L"z"), 'z');
    // U+00E9 would fit into a byte but is refused unless forced, and then its low byte E9 is kept.
    EXPECT_EQ(failureOf([] { StringConverter::wstringToChar(L"\u00e9"); }), "Can not convert.");
    EXPECT_EQ(StringConverter::wstringToChar(L"\u00e9", true), static_cast<char>(0xE9));

    const char e9[] = {static_cast<char>(0xE9), 0};
    EXPECT_EQ(failureOf([&] { StringConverter::stringToWChar(e9); }), "Can not convert.");
    // The forced byte is widened with its sign to 16 bits, so E9 becomes FFE9 and not 00E9.
    // Functions that convert whole texts, such as toWString, map the same byte to U+00E9.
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
    // Letter case does not matter, and the narrow and wide readers must know the same words.
    for (const auto& w : words) {
        EXPECT_EQ(StringConverter::stringToBool(w.text), w.value) << w.text;
        EXPECT_EQ(StringConverter::wstringToBool(StringConverter::toWString(w.text)), w.value) << w.text;
    }
    EXPECT_EQ(failureOf([] { StringConverter::stringToBool("0"); }), "String does not contain a boolean.");
    // The whole text must be the word; even one trailing blank is refused.
    EXPECT_EQ(failureOf([] { StringConverter::wstringToBool(L"yes "); }),
              "String does not contain a boolean.");
    // Text that is no boolean word counts as false when forced.
    EXPECT_FALSE(StringConverter::stringToBool("0", true));
}

TEST(StringConverterRead, Int64)
{
    // Both limits need all 64 bits. A double has 53 bits of precision and would round
    // 9223372036854775807 up to 9223372036854775808, so this reader can not go through the double
    // path.
    EXPECT_EQ(StringConverter::wstringToInt64(L"9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StringConverter::wstringToInt64(L"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(failureOf([] { StringConverter::wstringToInt64(L"9223372036854775808"); }),
              "Number is too big.");
    EXPECT_EQ(failureOf([] { StringConverter::wstringToInt64(L"-9223372036854775809"); }),
              "Number is too small.");
    // Forced values saturate at the limit.
    EXPECT_EQ(StringConverter::wstringToInt64(L"9223372036854775808", true), INT64_MAX);
    // Unlike the 32-bit readers, this one ignores trailing characters without force, and a text
    // with no digits gives 0 instead of failing.
    EXPECT_EQ(StringConverter::wstringToInt64(L" 12x"), 12);
    EXPECT_EQ(StringConverter::wstringToInt64(L"x"), 0);
}

TEST(StringConverterRead, HexTextsNeverFail)
{
    // The text needs 17 bits and the result has 16; oversized input gives a value, not a failure.
    EXPECT_EQ(StringConverter::hexWStringToUShort(L"1FFFF"), 0xFFFF);
    EXPECT_EQ(StringConverter::hexWStringToUShort(L"zz"), 0);
    // A "0x" prefix and mixed case are accepted here, though the decimal readers refuse "0x1A".
    EXPECT_EQ(StringConverter::hexWStringToUInt(L"0xdeadBEEF"), 0xDEADBEEFu);
    EXPECT_EQ(StringConverter::hexWStringToUChar(L" 7f"), 0x7F);
    // A minus sign wraps around in 32 bits, so -1 sets all of them.
    EXPECT_EQ(StringConverter::hexWStringToUInt(L"-1"), 0xFFFFFFFFu);
}

TEST(StringConverterRead, IndexTexts)
{
    EXPECT_EQ(StringConverter::wstringToIndex(L"[7]"), 7u);
    // Decimals are dropped without a failure, yet the range is still checked: [-1] and
    // [4294967296] are refused below.
    EXPECT_EQ(StringConverter::wstringToIndex(L"[1.5]"), 1u);
    EXPECT_EQ(StringConverter::wstringToIndex(L"[4294967295]"), 4294967295u);
    const struct
    {
        const wchar_t* text;
        // A missing bracket on either side and an empty pair have separate texts; a bad number
        // between brackets gives the failure text of the number readers.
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
    // Writer and reader must agree on the bracket form "[12]".
    EXPECT_EQ(StringConverter::wstringToIndex(StringConverter::indexToWString(12)), 12u);
}

TEST(StringConverterRead, Compare)
{
    // The last argument asks for case to be respected. The results are exactly -1, 0 or 1, not a
    // difference of codes.
    EXPECT_EQ(StringConverter::compare("abc", "abd", true), -1);
    EXPECT_EQ(StringConverter::compare("abd", "abc", true), 1);
    EXPECT_EQ(StringConverter::compare("abc", "abc", true), 0);
    // A text that is a prefix of the other sorts first.
    EXPECT_EQ(StringConverter::compare("ab", "abc", true), -1);
    EXPECT_EQ(StringConverter::compare("ABC", "abc", false), 0);
    EXPECT_NE(StringConverter::compare("ABC", "abc", true), 0);
    EXPECT_EQ(StringConverter::compare(L"\u00e9", L"e", true), 1);  // by unsigned code
    EXPECT_EQ(StringConverter::compare(std::wstring(L"Path"), std::wstring(L"pATH"), false), 0);
    // Shows that case is folded before ordering: by raw code 'a' (61 hex) would come after 'B' (42
    // hex).
    EXPECT_LT(StringConverter::compare(L"a", L"B", false), 0);
}

TEST(StringConverterRead, FailuresNameTheReadingFunction)
{
    const struct
    {
        // Each lambda has its own type, so std::function is needed to keep them in one array.
        std::function<void()> call;
        // The function that raised the failure, which need not be the one called: the overflow in
        // wstringToInt64 is reported by FNC_checkConversion.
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
            // Without this a call that returns normally would pass unnoticed. It does not stop the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.function << " did not fail";
        } catch (const kvo::Exception& failure) {
            // These are C strings, so the contents must be compared, not the pointers.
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
