/*
 * Checks the narrow and wide text values String and WString: parsing into scalar types, conversion
 * between the two widths, comparison and array form. Parse failures are wrapped, with the outer
 * error naming the text class and its method and the cause holding the parser's refusal. Narrow
 * text is Latin-1, so a wide character above 0xFF has no narrow form, and force does not change
 * that.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/messages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kvo::base;
using kvo::test::thrownBy;

TEST(StringValues, ParseIntoEveryScalarKind)
{
    const String text("42");
    EXPECT_EQ(text.toInt(false), 42);
    EXPECT_EQ(text.toUInt(false), 42u);
    EXPECT_EQ(text.toLong(false), 42);
    EXPECT_EQ(text.toULong(false), 42u);
    EXPECT_EQ(text.toShort(false), 42);
    EXPECT_EQ(text.toUChar(false), 42);
    EXPECT_DOUBLE_EQ(text.toDouble(false), 42.0);
    EXPECT_FLOAT_EQ(text.toFloat(false), 42.0f);
    EXPECT_TRUE(String("yes").toBool(false));
    EXPECT_EQ(String("c").toChar(false), 'c');
    EXPECT_EQ(String("c").toWChar(false), L'c');
    // 2^32 - 1 does not fit a signed 32-bit integer, so parsing must not pass through one.
    EXPECT_EQ(String("4294967295").toUInt(false), 4294967295u);
    EXPECT_DOUBLE_EQ(WString(L"1.5").toDouble(false), 1.5);
    EXPECT_EQ(WString(L"-7").toInt(false), -7);

    // Each row fails for its own reason: "42" is no word for a bool, "-1" is refused instead of
    // wrapped, and a comma is no decimal separator.
    const struct { std::function<void()> call; const kvo::LogName* function; const kvo::LogName* cls; } failures[] = {
        {[&] { text.toBool(false); }, &FNC_toBool, &CLS_String},
        {[] { String("abc").toInt(false); }, &FNC_toInt, &CLS_String},
        {[] { String("-1").toUInt(false); }, &FNC_toUInt, &CLS_String},
        {[] { String("1,5").toDouble(false); }, &FNC_toDouble, &CLS_String},
        {[] { WString(L"x").toShort(false); }, &FNC_toShort, &CLS_WString},
    };
    for (const auto& f : failures) {
        const kvo::Exception error = thrownBy(f.call);
        EXPECT_TRUE(error.matchesAll(&msg::CanNotConvert, f.function, f.cls, nullptr, 0, 0)) << f.function->name;
        EXPECT_NE(error.getCause(), nullptr) << f.function->name;
    }
    // With force, text that holds no number gives 0 instead of an error.
    EXPECT_EQ(String("abc").toInt(true), 0);
}

TEST(StringValues, WideCharacterAboveFFIsRefusedAsNarrowText)
{
    // The hex escape takes all four digits, so this is an "a" followed by the single character
    // U+0101, just above the Latin-1 range.
    const WString wide(L"a\x0101");
    const kvo::Exception own = thrownBy([&] { wide.toString(); });
    EXPECT_FALSE(own.matchesAll(&msg::CanNotConvert, nullptr, nullptr, nullptr, 0, 0));

    String narrow("keep");
    // Even with force the conversion is refused. The error from toString becomes the cause of the
    // wrapped one, and the old text is kept.
    const kvo::Exception wrapped = thrownBy([&] { narrow.fromWString(L"a\x0101", true); });
    EXPECT_TRUE(wrapped.matchesAll(&msg::CanNotConvert, &FNC_fromWString, &CLS_String, nullptr, 0, 0));
    ASSERT_NE(wrapped.getCause(), nullptr);
    EXPECT_TRUE(wrapped.getCause()->matchesAllOf(own));
    EXPECT_EQ(narrow.getText(), "keep");

    // Byte 0xE9 and character U+00E9 map to each other one to one in both directions.
    String latin("\xE9");
    EXPECT_EQ(latin.toWString(), L"\x00E9");
    String back;
    back.fromWString(L"\x00E9", false);
    EXPECT_EQ(back.getText(), "\xE9");
}

TEST(StringValues, TextFormsCompareAndArrayForm)
{
    String text;
    text.fromDouble(0.1, false);
    EXPECT_NE(text.getText(), "0.1");
    text.fromBool(true, false);
    EXPECT_EQ(text.getText(), "true");
    // Content differences give 2 or -2, and a prefix sorts first.
    EXPECT_EQ(String("abc").compare(String("abd")), -2);
    EXPECT_EQ(String("abc").compare(String("ab")), 2);
    EXPECT_EQ(WString(L"x").compare(WString(L"x")), 0);

    const SmartItem<Array> ints(new Array);
    // A number in the array is refused as text unless forced, when it becomes "5".
    ints->addInt(5, kvo::Iid::none());
    EXPECT_THROW(text.fromArray(*ints, false), kvo::Exception);
    text.fromArray(*ints, true);
    EXPECT_EQ(text.getText(), "5");
    const SmartItem<Array> empty(new Array);
    // With force an empty array clears the text; the earlier "5" must not survive.
    text.fromArray(*empty, true);
    EXPECT_EQ(text.getText(), "");
    WString wide(L"w");
    const SmartItem<Array> form = wide.toArray(false);
    WString copy;
    copy.fromArray(*form, false);
    EXPECT_EQ(copy.getText(), L"w");
}
