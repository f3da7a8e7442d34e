/*
 * Runs each conversion function of ValueConverter through its rule: which inputs pass, which are
 * refused, and what force makes of a refused one. CHECKED covers functions that can refuse, and
 * ALWAYS those that take every input and give the same result with and without force. Both record
 * the function name in a Coverage object, whose final count shows that no pair was left out. The
 * last two tests look closer at floating-point bounds and at forced values that no integer can
 * hold.
 */
#include "kvo/base/messages.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>

using kvo::base::ValueConverter;

namespace {

// The refusal is "Can not convert." without arguments, located at the conversion itself.
void expectRefusal(const std::function<void()>& conversion, const char* function)
{
    // Exceptions of other types are not caught here and fail the test on their own.
    try {
        conversion();
        ADD_FAILURE() << function << " accepted a value it must refuse";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::CanNotConvert) << function;
        // Fatal, because the next line reads the name through this pointer.
        ASSERT_NE(error.getFunction(), nullptr) << function;
        // The macros pass the function's own name as text, so each conversion must report exactly
        // its own FNC_ object and not that of a helper or neighbour.
        EXPECT_STREQ(error.getFunction()->name, (std::string("FNC_") + function).c_str());
        EXPECT_EQ(error.getClass(), &kvo::base::CLS_ValueConverter) << function;
        EXPECT_TRUE(error.getArguments() == nullptr || error.getArguments()->getCount() == 0) << function;
        EXPECT_EQ(error.getImportance(), 50) << function;
    }
}

// Collects the names of the tested conversions. insert() reports false for a name already present,
// so a pair listed twice fails at once and cannot hide a missing one in the final count.
struct Coverage
{
    std::set<std::string> names;
    void add(const char* name) { EXPECT_TRUE(names.insert(name).second) << name << " listed twice"; }
};

} // namespace

// A checked conversion: an accepted input and its result, a refused input and what force makes of it.
#define CHECKED(function, accepted, acceptedResult, refused, forcedResult)                      \
    coverage.add(#function);                                                                    \
    EXPECT_EQ(ValueConverter::function(accepted, false), acceptedResult) << #function;         \
    expectRefusal([&] { ValueConverter::function(refused, false); }, #function);               \
    EXPECT_EQ(ValueConverter::function(refused, true), forcedResult) << #function
// A conversion whose bounds cover every input (from bool, widening, 16-bit reinterpretation,
// and the N pairs): the same result with and without force.
#define ALWAYS(function, input, result)                                                         \
    coverage.add(#function);                                                                    \
    EXPECT_EQ(ValueConverter::function(input, false), result) << #function;                    \
    EXPECT_EQ(ValueConverter::function(input, true), result) << #function

TEST(ValueConverter, EveryPairAcceptsRefusesAndForcesByItsRule)
{
    Coverage coverage;
    // The expected results rely on plain char being signed and 8 bits wide, as on Windows; several
    // rows below use negative characters.
    const char minusOne = static_cast<char>(-1);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // bool: digits for the character types, 1 and 0 for the numbers
    ALWAYS(boolToChar, true, '1');
    // An unsigned char counts as a number, so it gets the value 1 where char gets the digit '1'.
    ALWAYS(boolToUChar, true, 1);
    ALWAYS(boolToWChar, false, L'0');
    ALWAYS(boolToShort, true, 1);
    ALWAYS(boolToLong, false, 0);
    ALWAYS(boolToULong, true, 1u);
    ALWAYS(boolToInt, true, 1);
    ALWAYS(boolToUInt, false, 0u);
    ALWAYS(boolToFloat, true, 1.0f);
    ALWAYS(boolToDouble, true, 1.0);

    // char
    CHECKED(charToBool, '1', true, 'x', true);
    // Force keeps the low 8 bits, so -1 becomes 255.
    CHECKED(charToUChar, 'A', 65, minusOne, 255);
    // The sign is extended to 16 bits, so -1 becomes 0xFFFF, not 0x00FF.
    ALWAYS(charToWChar, minusOne, static_cast<wchar_t>(0xFFFF));
    ALWAYS(charToShort, static_cast<char>(-5), -5);
    ALWAYS(charToLong, static_cast<char>(-5), -5);
    CHECKED(charToULong, 'A', 65u, minusOne, 4294967295u);
    ALWAYS(charToInt, static_cast<char>(-128), -128);
    // Force wraps modulo 2^32: -2 becomes 4294967296 - 2 = 4294967294.
    CHECKED(charToUInt, '0', 48u, static_cast<char>(-2), 4294967294u);
    ALWAYS(charToFloat, static_cast<char>(-5), -5.0f);
    ALWAYS(charToDouble, 'A', 65.0);

    // unsigned char
    CHECKED(ucharToBool, 1, true, 2, true);
    // 200 is above the largest signed char, 127. Its bits read as signed give 200 - 256 = -56.
    CHECKED(ucharToChar, 127, 127, 200, static_cast<char>(-56));
    ALWAYS(ucharToWChar, 200, static_cast<wchar_t>(200));
    ALWAYS(ucharToShort, 200, 200);
    ALWAYS(ucharToLong, 255, 255);
    ALWAYS(ucharToULong, 255, 255u);
    ALWAYS(ucharToInt, 200, 200);
    ALWAYS(ucharToUInt, 200, 200u);
    ALWAYS(ucharToFloat, 200, 200.0f);
    ALWAYS(ucharToDouble, 200, 200.0);

    // wchar_t: a 16-bit character code
    CHECKED(wcharToBool, L'0', false, L'x', true);
    // 0xE9 is 233, which as a signed char is 233 - 256 = -23.
    CHECKED(wcharToChar, L'A', 'A', static_cast<wchar_t>(0xE9), static_cast<char>(-23));
    CHECKED(wcharToUChar, static_cast<wchar_t>(0xE9), 0xE9, static_cast<wchar_t>(0x1FF), 0xFF);
    // Between wchar_t and short the 16 bits are reinterpreted, so 0xFFFF is -1. The wider targets
    // below extend it without sign to 65535.
    ALWAYS(wcharToShort, static_cast<wchar_t>(0xFFFF), -1);
    ALWAYS(wcharToLong, static_cast<wchar_t>(0xFFFF), 65535);
    ALWAYS(wcharToULong, static_cast<wchar_t>(0xFFFF), 65535u);
    ALWAYS(wcharToInt, static_cast<wchar_t>(0xFFFF), 65535);
    ALWAYS(wcharToUInt, static_cast<wchar_t>(0xFFFF), 65535u);
    ALWAYS(wcharToFloat, static_cast<wchar_t>(0xFFFF), 65535.0f);
    ALWAYS(wcharToDouble, static_cast<wchar_t>(0xFFFF), 65535.0);

    // short
    CHECKED(shortToBool, -3, true, 2, true);
    // Both ends matter: -128 is still accepted, while 300 keeps its low 8 bits, 300 - 256 = 44.
    CHECKED(shortToChar, -128, static_cast<char>(-128), 300, static_cast<char>(44));
    CHECKED(shortToUChar, 255, 255, -1, 255);
    ALWAYS(shortToWChar, -1, static_cast<wchar_t>(0xFFFF));
    ALWAYS(shortToLong, -1, -1);
    CHECKED(shortToULong, 5, 5u, -1, 4294967295u);
    ALWAYS(shortToInt, -32768, -32768);
    CHECKED(shortToUInt, 0, 0u, -1, 4294967295u);
    ALWAYS(shortToFloat, -1, -1.0f);
    ALWAYS(shortToDouble, -1, -1.0);

    // long (32-bit)
    CHECKED(longToBool, 0, false, 2, true);
    CHECKED(longToChar, 127, 127, 128, static_cast<char>(-128));
    CHECKED(longToUChar, 255, 255, 257, 1);
    // 65537 is 0x10001; the low 16 bits leave 1.
    CHECKED(longToWChar, 65535, static_cast<wchar_t>(0xFFFF), 65537, static_cast<wchar_t>(1));
    // 32768 has just bit 15 set, which is the sign bit of a short, so force gives -32768.
    CHECKED(longToShort, -32768, -32768, 32768, -32768);
    CHECKED(longToULong, 7, 7u, -1, 4294967295u);
    ALWAYS(longToInt, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    CHECKED(longToUInt, 2147483647, 2147483647u, -2, 4294967294u);
    // A float has 24 significant bits, so 2^24 + 1 rounds to 2^24. Loss of precision is no reason
    // to refuse; the same holds for the other integer sources.
    ALWAYS(longToFloat, 16777217, 16777216.0f);
    ALWAYS(longToDouble, std::numeric_limits<int32_t>::min(), -2147483648.0);

    // unsigned long (32-bit)
    CHECKED(ulongToBool, 1u, true, 2u, true);
    // All eight low bits of 255 are set, which reads as -1 in a signed char.
    CHECKED(ulongToChar, 127u, 127, 255u, minusOne);
    CHECKED(ulongToUChar, 255u, 255, 256u, 0);
    CHECKED(ulongToWChar, 65535u, static_cast<wchar_t>(0xFFFF), 65536u, static_cast<wchar_t>(0));
    CHECKED(ulongToShort, 32767u, 32767, 65535u, -1);
    CHECKED(ulongToLong, 2147483647u, 2147483647, 4294967295u, -1);
    CHECKED(ulongToInt, 2147483647u, 2147483647, 2147483648u, std::numeric_limits<int32_t>::min());
    ALWAYS(ulongToUInt, 4294967295u, 4294967295u);
    // The nearest float to 2^32 - 1 is 2^32, so the result is larger than the input.
    ALWAYS(ulongToFloat, 4294967295u, 4294967296.0f);
    ALWAYS(ulongToDouble, 4294967295u, 4294967295.0);

    // int
    CHECKED(intToBool, -3, true, 2, true);
    // One below the smallest char: -129 + 256 = 127, so force flips the sign.
    CHECKED(intToChar, -128, static_cast<char>(-128), -129, static_cast<char>(127));
    CHECKED(intToUChar, 0, 0, -1, 255);
    CHECKED(intToWChar, 65, L'A', -1, static_cast<wchar_t>(0xFFFF));
    CHECKED(intToShort, 32767, 32767, 65535, -1);
    ALWAYS(intToLong, -7, -7);
    CHECKED(intToULong, 0, 0u, -1, 4294967295u);
    CHECKED(intToUInt, 3, 3u, -1, 4294967295u);
    ALWAYS(intToFloat, 16777217, 16777216.0f);
    ALWAYS(intToDouble, -5, -5.0);

    // unsigned int
    CHECKED(uintToBool, 0u, false, 2u, true);
    CHECKED(uintToChar, 65u, 'A', 128u, static_cast<char>(-128));
    // 300 is 256 + 44, and the low 8 bits keep 44.
    CHECKED(uintToUChar, 255u, 255, 300u, 44);
    CHECKED(uintToWChar, 65535u, static_cast<wchar_t>(0xFFFF), 65536u, static_cast<wchar_t>(0));
    CHECKED(uintToShort, 32767u, 32767, 32768u, -32768);
    CHECKED(uintToLong, 5u, 5, 4294967295u, -1);
    ALWAYS(uintToULong, 4294967295u, 4294967295u);
    CHECKED(uintToInt, 2147483647u, 2147483647, 2147483648u, std::numeric_limits<int32_t>::min());
    ALWAYS(uintToFloat, 16777217u, 16777216.0f);
    ALWAYS(uintToDouble, 4294967295u, 4294967295.0);

    // float
    CHECKED(floatToBool, 1.0f, true, 0.5f, true);
    // 2.9 lies within the range of char and is refused for its fraction alone. Force cuts the
    // fraction off without rounding.
    CHECKED(floatToChar, -128.0f, static_cast<char>(-128), 2.9f, static_cast<char>(2));
    CHECKED(floatToUChar, 255.0f, 255, 257.0f, 1);
    // Force goes through an integer: -1 first, then its low 16 bits, 0xFFFF.
    CHECKED(floatToWChar, 65535.0f, static_cast<wchar_t>(0xFFFF), -1.0f, static_cast<wchar_t>(0xFFFF));
    CHECKED(floatToShort, -32768.0f, -32768, 32768.0f, -32768);
    // Cut toward zero, so -2.5 becomes -2 and not -3.
    CHECKED(floatToLong, 2.0f, 2, -2.5f, -2);
    CHECKED(floatToULong, 2.5f, 2u, -1.0f, 4294967295u);  // truncates fractions, refuses only the range
    CHECKED(floatToInt, -2.0f, -2, 2.5f, 2);
    CHECKED(floatToUInt, 2.0f, 2u, 2.5f, 2u);             // refuses fractions
    // The expected value is widened from the float, since 0.1f and the double 0.1 are different
    // numbers.
    ALWAYS(floatToDouble, 0.1f, static_cast<double>(0.1f));

    // double
    CHECKED(doubleToBool, 0.0, false, nan, true);
    CHECKED(doubleToChar, 127.0, 127, -2.9, static_cast<char>(-2));
    // -0.5 is refused, yet force gives 0 and not 255: the fraction is dropped before the value is
    // narrowed.
    CHECKED(doubleToUChar, 255.0, 255, -0.5, 0);
    CHECKED(doubleToWChar, 65535.0, static_cast<wchar_t>(0xFFFF), 65536.0, static_cast<wchar_t>(0));
    // -32769 is one below the range; its low 16 bits are 0x7FFF, which is 32767.
    CHECKED(doubleToShort, -32768.0, -32768, -32769.0, 32767);
    CHECKED(doubleToLong, -2147483648.0, std::numeric_limits<int32_t>::min(), 0.5, 0);
    // 2^32 becomes 0, not the largest value, so the forced path does not saturate at 32 bits but
    // goes through a wider integer and keeps the low half.
    CHECKED(doubleToULong, 4294967295.0, 4294967295u, 4294967296.0, 0u);
    CHECKED(doubleToInt, 2.0, 2, 2.5, 2);
    CHECKED(doubleToUInt, 0.0, 0u, -1.0, 4294967295u);
    // Rounding 16777217 to 16777216 is accepted; it is the range that gets 1e39 refused and turned
    // into infinity by force.
    CHECKED(doubleToFloat, 16777217.0, 16777216.0f, 1e39, std::numeric_limits<float>::infinity());

    // 64-bit narrowing
    CHECKED(int64ToInt32, 2147483647LL, 2147483647, 2147483648LL, std::numeric_limits<int32_t>::min());
    // The upper end 4294967295 passes although it would not fit a signed 32-bit integer; -1 is
    // refused and wraps with force.
    CHECKED(int64ToUInt32, 4294967295LL, 4294967295u, -1LL, 4294967295u);

    // Eleven scalar types, each converted to the ten others, make 110 pairs; the 2 are the
    // conversions from 64 bits. A new scalar type or function changes this number.
    EXPECT_EQ(coverage.names.size(), 110u + 2u);
}

#undef CHECKED
#undef ALWAYS

TEST(ValueConverter, FloatingChecksFollowTheirOwnBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ValueConverter::doubleToInt(nan, false), kvo::Exception);
    // 2^31 is exact in a double and is the first whole number above the int range.
    EXPECT_THROW(ValueConverter::doubleToInt(2147483648.0, false), kvo::Exception);
    EXPECT_THROW(ValueConverter::doubleToUInt(inf, false), kvo::Exception);
    EXPECT_THROW(ValueConverter::doubleToBool(0.5, false), kvo::Exception);
    EXPECT_TRUE(ValueConverter::doubleToBool(0.5, true));
    EXPECT_EQ(ValueConverter::doubleToInt(-2.5, true), -2);
    // 2^32 is the nearest float above the range, because floats just below it are 256 apart.
    EXPECT_THROW(ValueConverter::floatToULong(4294967296.0f, false), kvo::Exception);
    // NaN passes the float-to-unsigned-long and the double-to-float checks
    EXPECT_EQ(ValueConverter::floatToULong(std::numeric_limits<float>::quiet_NaN(), false), 0u);
    // NaN never compares equal, not even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(ValueConverter::doubleToFloat(nan, false)));
    EXPECT_EQ(ValueConverter::doubleToFloat(-1.0, false), -1.0f);
    // 1e-40 is below the smallest normal float and is stored as a subnormal with fewer digits.
    // Small magnitudes are not refused.
    EXPECT_EQ(ValueConverter::doubleToFloat(1e-40, false), static_cast<float>(1e-40));
    EXPECT_EQ(ValueConverter::doubleToFloat(-1e39, true), -std::numeric_limits<float>::infinity());
    // between the largest float and the check's decimal bound: accepted, the largest float
    EXPECT_EQ(ValueConverter::doubleToFloat(3.40282350e38, false), std::numeric_limits<float>::max());
}

// Forced conversions of values no integer holds are defined: NaN gives 0, the rest saturates
// in the intermediate integer and then keeps the low bits of the target.
TEST(ValueConverter, ForcedOutOfRangeFloatingValuesHaveDefinedResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ValueConverter::doubleToInt(nan, true), 0);
    EXPECT_EQ(ValueConverter::doubleToUInt(nan, true), 0u);
    EXPECT_EQ(ValueConverter::floatToULong(std::numeric_limits<float>::quiet_NaN(), true), 0u);
    // Saturates at the largest int, unlike 2147483648 from an integer source, which wraps to the
    // smallest.
    EXPECT_EQ(ValueConverter::doubleToInt(1e300, true), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ValueConverter::doubleToLong(-inf, true), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ValueConverter::doubleToShort(1e10, true), -1);  // low 16 bits of 0x7FFFFFFF
    // The intermediate integer saturates first and the low 32 bits are kept afterwards. The
    // largest 64-bit value has them all set, giving 4294967295.
    EXPECT_EQ(ValueConverter::doubleToULong(inf, true), 4294967295u);
    // The smallest 64-bit value has its low 32 bits clear, so the result is 0, while the
    // representable -1.0 wraps to 4294967295.
    EXPECT_EQ(ValueConverter::doubleToUInt(-1e300, true), 0u);
}
