/*
 * Checks that the scalar value classes hand their conversions to ValueConverter and report its
 * refusals as their own. A refused call must throw an error located at the value's method and
 * class, with the converter's error as its cause, and must leave the target's content unchanged.
 * The same calls with force set to true must give a defined result. Text forms and Nil, which has
 * rules of its own, come last.
 */
#include "kvo/base/messages.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace kvo::base;

namespace {

// Copies the error out for inspection. When nothing is thrown, the std::logic_error below escapes
// into the test and fails it.
kvo::Exception thrownBy(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const kvo::Exception& error) {
        return error;
    }
    throw std::logic_error("no kvo::Exception was thrown");
}

// "Can not convert." at the value's operation, with the converter's refusal as cause.
void expectWrappedRefusal(const std::function<void()>& operation, const kvo::LogName& function,
                          const kvo::LogName& cls, const kvo::LogName& causeFunction)
{
    const kvo::Exception error = thrownBy(operation);
    EXPECT_EQ(error.getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(error.getFunction(), &function) << error.getFunction()->name;
    EXPECT_EQ(error.getClass(), &cls);
    // A fatal check, because the lines below dereference the cause. It leaves just this helper;
    // the calling test goes on.
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_EQ(error.getCause()->getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(error.getCause()->getFunction(), &causeFunction) << error.getCause()->getFunction()->name;
    EXPECT_EQ(error.getCause()->getClass(), &CLS_ValueConverter);
}

} // namespace

TEST(ScalarValues, CharToBoolAcceptsOnlyDigitCharacters)
{
    Char x('x');
    expectWrappedRefusal([&] { x.toBool(false); }, FNC_toBool, CLS_Char, FNC_charToBool);
    EXPECT_TRUE(x.toBool(true));
    // The character decides, not its code: '0' is false although its code is 48.
    EXPECT_FALSE(Char('0').toBool(false));
    EXPECT_TRUE(Char('1').toBool(false));

    Bool target;
    expectWrappedRefusal([&] { target.fromChar('x', false); }, FNC_fromChar, CLS_Bool, FNC_charToBool);
    EXPECT_FALSE(target.getValue());
}

TEST(ScalarValues, ConversionsFollowTheConverterInBothDirections)
{
    Bool yes(true);
    // Gives the digit '1', not the character with code 1.
    EXPECT_EQ(yes.toChar(false), '1');
    EXPECT_EQ(yes.toWChar(false), L'1');
    EXPECT_EQ(yes.toInt(false), 1);
    EXPECT_EQ(yes.toDouble(false), 1.0);

    Short minusOne(-1);
    // The 16 bits are reinterpreted, so -1 becomes 0xFFFF without a refusal. Going to unsigned int
    // is checked, and force wraps -1 to 4294967295.
    EXPECT_EQ(minusOne.toWChar(false), static_cast<wchar_t>(0xFFFF));
    expectWrappedRefusal([&] { minusOne.toUInt(false); }, FNC_toUInt, CLS_Short, FNC_shortToUInt);
    EXPECT_EQ(minusOne.toUInt(true), 4294967295u);

    Double half(0.5);
    expectWrappedRefusal([&] { half.toInt(false); }, FNC_toInt, CLS_Double, FNC_doubleToInt);
    EXPECT_EQ(half.toInt(true), 0);

    // The negative char is widened with its sign, giving 0xFFFF and not 0x00FF.
    EXPECT_EQ(Char(static_cast<char>(-1)).toWChar(false), static_cast<wchar_t>(0xFFFF));
    expectWrappedRefusal([] { Char(static_cast<char>(-1)).toUChar(false); }, FNC_toUChar, CLS_Char, FNC_charToUChar);
    EXPECT_EQ(WChar(static_cast<wchar_t>(0xFFFF)).toShort(false), -1);
    EXPECT_EQ(UChar(200).toInt(false), 200);
    EXPECT_EQ(ULong(4294967295u).toDouble(false), 4294967295.0);

    // fromX stores the converter's result of the pair, or leaves the content when it refuses
    Int number(7);
    expectWrappedRefusal([&] { number.fromDouble(2.5, false); }, FNC_fromDouble, CLS_Int, FNC_doubleToInt);
    EXPECT_EQ(number.getValue(), 7);
    // Force truncates toward zero: -2.5 becomes -2, not -3.
    number.fromDouble(-2.5, true);
    EXPECT_EQ(number.getValue(), -2);
    // A wide character widens without sign, so 0xFFFF is 65535 here, whereas toShort above reads
    // the same bits as -1.
    number.fromWChar(static_cast<wchar_t>(0xFFFF), false);
    EXPECT_EQ(number.getValue(), 65535);
    Float single;
    // 1e39 lies above the largest float, about 3.4e38. It is refused, and becomes infinity with
    // force.
    expectWrappedRefusal([&] { single.fromDouble(1e39, false); }, FNC_fromDouble, CLS_Float, FNC_doubleToFloat);
    single.fromDouble(1e39, true);
    EXPECT_EQ(single.getValue(), std::numeric_limits<float>::infinity());
}

TEST(ScalarValues, TextForms)
{
    EXPECT_EQ(Bool(true).toString(), "true");
    EXPECT_EQ(Char('A').toString(), "A");
    // An unsigned char counts as a number in text form, so 65 prints its digits, where Char prints
    // the letter.
    EXPECT_EQ(UChar(65).toString(), "65");
    EXPECT_EQ(Int(-42).toWString(), L"-42");
    EXPECT_EQ(ULong(4294967295u).toString(), "4294967295");
    EXPECT_EQ(WChar(L'z').toWString(), L"z");
    // a narrow character is Latin-1
    EXPECT_EQ(Char(static_cast<char>(0xE9)).toWString(), std::wstring(1, static_cast<wchar_t>(0xE9)));

    Int number(3);
    number.fromWString(L"-17", false);
    EXPECT_EQ(number.getValue(), -17);
    // Leading digits are not enough: the rest "abc" makes the whole text invalid, and the number
    // keeps its -17.
    const kvo::Exception error = thrownBy([&] { number.fromString("12abc", false); });
    EXPECT_EQ(error.getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(error.getFunction(), &FNC_fromString);
    EXPECT_EQ(error.getClass(), &CLS_Int);
    EXPECT_NE(error.getCause(), nullptr);
    EXPECT_EQ(number.getValue(), -17);

    Double real;
    real.fromString("2.5", false);
    EXPECT_EQ(real.getValue(), 2.5);
}

TEST(ScalarValues, NilAcceptsOnlyZeroAndItsWordUnlessForced)
{
    Nil nil;
    nil.fromInt(0, false);
    EXPECT_EQ(thrownBy([&] { nil.fromInt(5, false); }).getMessage(), &msg::CanNotConvert);
    nil.fromInt(5, true);
    // Force accepts the 5 but stores nothing of it; the value is still of type 1 and later reads
    // as 0.0.
    EXPECT_EQ(nil.getType(), 1);
    // NaN is not equal to zero and so is refused like any other nonzero number.
    EXPECT_THROW(nil.fromDouble(std::numeric_limits<double>::quiet_NaN(), false), kvo::Exception);
    EXPECT_THROW(nil.fromBool(true, false), kvo::Exception);

    // Letter case does not matter here: "NIL" is accepted although the text form is "nil". The
    // refusal of "null" has its own message instead of the general one.
    nil.fromString("NIL", false);
    const kvo::Exception error = thrownBy([&] { nil.fromString("null", false); });
    EXPECT_EQ(error.getMessage(), &msg::StringDoesNotContainNil);
    EXPECT_EQ(error.getFunction(), &FNC_fromString);
    nil.fromWString(L"null", true);
    EXPECT_EQ(nil.toWString(), L"nil");
    EXPECT_EQ(nil.toDouble(false), 0.0);
    EXPECT_FALSE(nil.toBool(false));
}
