// kvo/base/values/valueconverter.cpp
#include "kvo/base/values/valueconverter.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

#include <cmath>
#include <limits>

namespace kvo::base {

namespace {

// wchar_t is 32 bits here; the value model knows only 16-bit character codes.
uint16_t code16(wchar_t value)
{
    // Keeps the low 16 bits, so 0x1F600 becomes 0xF600. The wide character conversions test and
    // convert this reduced code; only wcharToWChar tests the full value.
    return static_cast<uint16_t>(value);
}

// Does for results what code16 does for sources: the code always lies in 0..0xFFFF, even for a
// negative source. -1 gives 0xFFFF, where a direct cast to a 32-bit wchar_t would set the upper
// bits too.
template <typename T>
wchar_t toWChar16(T value)
{
    return static_cast<wchar_t>(static_cast<uint16_t>(value));
}

// NaN fails value == floor(value); infinities fail the range.
bool isIntegralWithin(double value, double lowest, double highest)
{
    // The bounds are inclusive and a fraction fails: 65.0 passes for -128..127, 65.5 and 128.0 do
    // not. Float arguments widen to double exactly, so one test serves both source types.
    return value >= lowest && value <= highest && value == std::floor(value);
}

// Truncation toward zero through a signed 32-bit intermediate. A forced value outside
// that range saturates and NaN gives 0: a plain cast would be undefined behaviour.
int32_t truncateTo32(double value)
{
    // Has to be tested on its own, since NaN fails both comparisons below and would reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // The limits are the first whole values that no longer fit. 2147483647.9 still passes and
    // gives 2147483647, and -2147483648.5 gives -2147483648.
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The same through a signed 64-bit intermediate (UInt and ULong targets).
int64_t truncateTo64(double value)
{
    if (std::isnan(value))
        return 0;
    // The upper limit is 2^63 because the largest int64_t has no exact double. At the lower end
    // -2^63 itself still fits, so that test is strict; the next lower double is already outside.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The decimal bound of the finite float range that the check uses; it lies a little above
// the largest float, and what lies between rounds to the largest float.
constexpr double maxFloatText = 3.4028235e38;

// Refuses nothing and gives every double a defined float; doubleToFloat does the checking before.
// Order matters: what lies beyond the decimal bound becomes infinity first, and what then remains
// above the largest float is clamped to it.
float roundToFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > maxFloatText)
        return std::numeric_limits<float>::infinity();
    if (value < -maxFloatText)
        return -std::numeric_limits<float>::infinity();
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return std::numeric_limits<float>::lowest();
    return static_cast<float>(value);
}

} // namespace

// Every check is made only without force; the failure names the conversion.
#define KVO_REFUSE_UNLESS(condition, function) \
    if (!force && !(condition))                 \
    throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_##function, CLS_ValueConverter))

// Gives the digit characters, codes 49 and 48, while boolToUChar gives the numbers 1 and 0.
// charToBool and ucharToBool read them back by the same convention.
char ValueConverter::boolToChar(bool value, bool)
{
    return value ? '1' : '0';
}

unsigned char ValueConverter::boolToUChar(bool value, bool)
{
    return value ? 1 : 0;
}

wchar_t ValueConverter::boolToWChar(bool value, bool)
{
    return value ? L'1' : L'0';
}

short ValueConverter::boolToShort(bool value, bool)
{
    return value ? 1 : 0;
}

int32_t ValueConverter::boolToLong(bool value, bool)
{
    return value ? 1 : 0;
}

uint32_t ValueConverter::boolToULong(bool value, bool)
{
    return value ? 1 : 0;
}

int32_t ValueConverter::boolToInt(bool value, bool)
{
    return value ? 1 : 0;
}

uint32_t ValueConverter::boolToUInt(bool value, bool)
{
    return value ? 1 : 0;
}

float ValueConverter::boolToFloat(bool value, bool)
{
    return value ? 1.0f : 0.0f;
}

double ValueConverter::boolToDouble(bool value, bool)
{
    return value ? 1.0 : 0.0;
}

bool ValueConverter::charToBool(char value, bool force)
{
    // Without force only the two digits pass. With force everything but '0' is true, the zero
    // character (code 0) included.
    KVO_REFUSE_UNLESS(value == '0' || value == '1', charToBool);
    return value != '0';
}

unsigned char ValueConverter::charToUChar(char value, bool force)
{
    // A negative char is refused where char is signed; forced, it wraps modulo 256, so -1 becomes
    // 255.
    KVO_REFUSE_UNLESS(value >= 0, charToUChar);
    return static_cast<unsigned char>(value);
}

// A signed -1 comes out as 0xFFFF and not 0x00FF; wcharToChar then refuses it unless forced, which
// gives -1 back.
wchar_t ValueConverter::charToWChar(char value, bool)
{
    return toWChar16(static_cast<int16_t>(value));  // sign-extended to 16 bits
}

short ValueConverter::charToShort(char value, bool)
{
    return static_cast<short>(value);
}

int32_t ValueConverter::charToLong(char value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::charToULong(char value, bool force)
{
    // Forced, the sign spreads over 32 bits: -1 becomes 4294967295, not 255 as in charToUChar.
    KVO_REFUSE_UNLESS(value >= 0, charToULong);
    return static_cast<uint32_t>(value);
}

int32_t ValueConverter::charToInt(char value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::charToUInt(char value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, charToUInt);
    return static_cast<uint32_t>(value);
}

float ValueConverter::charToFloat(char value, bool)
{
    return static_cast<float>(value);
}

double ValueConverter::charToDouble(char value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::ucharToBool(unsigned char value, bool force)
{
    // Tests the number, not the digit: '0' has code 48, so it is refused here and true when
    // forced.
    KVO_REFUSE_UNLESS(value <= 1, ucharToBool);
    return value != 0;
}

char ValueConverter::ucharToChar(unsigned char value, bool force)
{
    // Only the codes that char can hold in either signedness pass. Forced, 200 becomes -56 where
    // char is signed.
    KVO_REFUSE_UNLESS(value <= 127, ucharToChar);
    return static_cast<char>(value);
}

wchar_t ValueConverter::ucharToWChar(unsigned char value, bool)
{
    return toWChar16(value);
}

short ValueConverter::ucharToShort(unsigned char value, bool)
{
    return static_cast<short>(value);
}

int32_t ValueConverter::ucharToLong(unsigned char value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::ucharToULong(unsigned char value, bool)
{
    return static_cast<uint32_t>(value);
}

int32_t ValueConverter::ucharToInt(unsigned char value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::ucharToUInt(unsigned char value, bool)
{
    return static_cast<uint32_t>(value);
}

float ValueConverter::ucharToFloat(unsigned char value, bool)
{
    return static_cast<float>(value);
}

double ValueConverter::ucharToDouble(unsigned char value, bool)
{
    return static_cast<double>(value);
}

wchar_t ValueConverter::wcharToWChar(wchar_t value, bool force)
{
    // The cast to unsigned also turns a negative wchar_t into a large number, so one comparison
    // covers both ends.
    KVO_REFUSE_UNLESS(static_cast<uint32_t>(value) <= 0xFFFF, wcharToWChar);
    return toWChar16(value);
}

bool ValueConverter::wcharToBool(wchar_t value, bool force)
{
    KVO_REFUSE_UNLESS(code16(value) == '0' || code16(value) == '1', wcharToBool);
    return code16(value) != '0';
}

char ValueConverter::wcharToChar(wchar_t value, bool force)
{
    // The reduced code is unsigned, so no lower bound is needed. Forced, only the low 8 bits
    // remain: 0x0141 gives 0x41.
    KVO_REFUSE_UNLESS(code16(value) <= 127, wcharToChar);
    return static_cast<char>(code16(value));
}

unsigned char ValueConverter::wcharToUChar(wchar_t value, bool force)
{
    KVO_REFUSE_UNLESS(code16(value) <= 255, wcharToUChar);
    return static_cast<unsigned char>(code16(value));
}

short ValueConverter::wcharToShort(wchar_t value, bool)
{
    // Reads the 16 bits as signed without a check: 0xFFFF gives -1, and shortToWChar turns -1 back
    // into 0xFFFF. The 32-bit targets below get 65535 instead.
    return static_cast<short>(code16(value));
}

int32_t ValueConverter::wcharToLong(wchar_t value, bool)
{
    return static_cast<int32_t>(code16(value));
}

uint32_t ValueConverter::wcharToULong(wchar_t value, bool)
{
    return static_cast<uint32_t>(code16(value));
}

int32_t ValueConverter::wcharToInt(wchar_t value, bool)
{
    return static_cast<int32_t>(code16(value));
}

uint32_t ValueConverter::wcharToUInt(wchar_t value, bool)
{
    return static_cast<uint32_t>(code16(value));
}

float ValueConverter::wcharToFloat(wchar_t value, bool)
{
    return static_cast<float>(code16(value));
}

double ValueConverter::wcharToDouble(wchar_t value, bool)
{
    return static_cast<double>(code16(value));
}

bool ValueConverter::shortToBool(short value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 1, shortToBool);
    return value != 0;
}

char ValueConverter::shortToChar(short value, bool force)
{
    // Forced, the low 8 bits are kept: 300 becomes 44.
    KVO_REFUSE_UNLESS(value >= -128 && value <= 127, shortToChar);
    return static_cast<char>(value);
}

unsigned char ValueConverter::shortToUChar(short value, bool force)
{
    // Both ends need a test because the source is signed. Forced, -1 becomes 255 and 256 becomes
    // 0.
    KVO_REFUSE_UNLESS(value >= 0 && value <= 255, shortToUChar);
    return static_cast<unsigned char>(value);
}

wchar_t ValueConverter::shortToWChar(short value, bool)
{
    return toWChar16(value);
}

int32_t ValueConverter::shortToLong(short value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::shortToULong(short value, bool force)
{
    // Forced, -1 becomes 4294967295, since the value is extended to 32 bits before it is read as
    // unsigned.
    KVO_REFUSE_UNLESS(value >= 0, shortToULong);
    return static_cast<uint32_t>(value);
}

int32_t ValueConverter::shortToInt(short value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::shortToUInt(short value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, shortToUInt);
    return static_cast<uint32_t>(value);
}

float ValueConverter::shortToFloat(short value, bool)
{
    return static_cast<float>(value);
}

double ValueConverter::shortToDouble(short value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::longToBool(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 1, longToBool);
    return value != 0;
}

char ValueConverter::longToChar(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= -128 && value <= 127, longToChar);
    return static_cast<char>(value);
}

unsigned char ValueConverter::longToUChar(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0 && value <= 255, longToUChar);
    return static_cast<unsigned char>(value);
}

wchar_t ValueConverter::longToWChar(int32_t value, bool force)
{
    // Unlike shortToWChar this one is checked, because a 32-bit source can exceed 16 bits, and -1
    // is not taken for 0xFFFF unless forced.
    KVO_REFUSE_UNLESS(value >= 0 && value <= 65535, longToWChar);
    return toWChar16(value);
}

short ValueConverter::longToShort(int32_t value, bool force)
{
    // Forced, 70000 wraps to 4464 (70000 - 65536).
    KVO_REFUSE_UNLESS(value >= -32768 && value <= 32767, longToShort);
    return static_cast<short>(value);
}

uint32_t ValueConverter::longToULong(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, longToULong);
    return static_cast<uint32_t>(value);
}

int32_t ValueConverter::longToInt(int32_t value, bool)
{
    // Long and Int are both int32_t here, so the value passes unchanged and force has no effect.
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::longToUInt(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, longToUInt);
    return static_cast<uint32_t>(value);
}

float ValueConverter::longToFloat(int32_t value, bool)
{
    // Never refused although a float holds 24 significant bits: 16777217 comes out as 16777216.
    // longToDouble is exact.
    return static_cast<float>(value);
}

double ValueConverter::longToDouble(int32_t value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::ulongToBool(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 1, ulongToBool);
    return value != 0;
}

char ValueConverter::ulongToChar(uint32_t value, bool force)
{
    // The source is unsigned, so the upper bound alone is enough; the same holds for the other
    // checked targets of ULong and UInt.
    KVO_REFUSE_UNLESS(value <= 127, ulongToChar);
    return static_cast<char>(value);
}

unsigned char ValueConverter::ulongToUChar(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 255, ulongToUChar);
    return static_cast<unsigned char>(value);
}

wchar_t ValueConverter::ulongToWChar(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 65535, ulongToWChar);
    return toWChar16(value);
}

short ValueConverter::ulongToShort(uint32_t value, bool force)
{
    // Forced, 40000 becomes -25536 (40000 - 65536).
    KVO_REFUSE_UNLESS(value <= 32767, ulongToShort);
    return static_cast<short>(value);
}

int32_t ValueConverter::ulongToLong(uint32_t value, bool force)
{
    // Above the signed maximum the forced value wraps to negative: 4294967295 becomes -1.
    KVO_REFUSE_UNLESS(value <= 2147483647u, ulongToLong);
    return static_cast<int32_t>(value);
}

int32_t ValueConverter::ulongToInt(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 2147483647u, ulongToInt);
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::ulongToUInt(uint32_t value, bool)
{
    return static_cast<uint32_t>(value);
}

float ValueConverter::ulongToFloat(uint32_t value, bool)
{
    // 4294967295 rounds up to 4294967296.0, so the way back through floatToUInt is refused without
    // force.
    return static_cast<float>(value);
}

double ValueConverter::ulongToDouble(uint32_t value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::intToBool(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 1, intToBool);
    return value != 0;
}

char ValueConverter::intToChar(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= -128 && value <= 127, intToChar);
    return static_cast<char>(value);
}

unsigned char ValueConverter::intToUChar(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0 && value <= 255, intToUChar);
    return static_cast<unsigned char>(value);
}

wchar_t ValueConverter::intToWChar(int32_t value, bool force)
{
    // Forced, 65601 gives code 65, since the low 16 bits are kept.
    KVO_REFUSE_UNLESS(value >= 0 && value <= 65535, intToWChar);
    return toWChar16(value);
}

short ValueConverter::intToShort(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= -32768 && value <= 32767, intToShort);
    return static_cast<short>(value);
}

int32_t ValueConverter::intToLong(int32_t value, bool)
{
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::intToULong(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, intToULong);
    return static_cast<uint32_t>(value);
}

uint32_t ValueConverter::intToUInt(int32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value >= 0, intToUInt);
    return static_cast<uint32_t>(value);
}

float ValueConverter::intToFloat(int32_t value, bool)
{
    return static_cast<float>(value);
}

double ValueConverter::intToDouble(int32_t value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::uintToBool(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 1, uintToBool);
    return value != 0;
}

char ValueConverter::uintToChar(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 127, uintToChar);
    return static_cast<char>(value);
}

unsigned char ValueConverter::uintToUChar(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 255, uintToUChar);
    return static_cast<unsigned char>(value);
}

wchar_t ValueConverter::uintToWChar(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 65535, uintToWChar);
    return toWChar16(value);
}

short ValueConverter::uintToShort(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 32767, uintToShort);
    return static_cast<short>(value);
}

int32_t ValueConverter::uintToLong(uint32_t value, bool force)
{
    KVO_REFUSE_UNLESS(value <= 2147483647u, uintToLong);
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::uintToULong(uint32_t value, bool)
{
    return static_cast<uint32_t>(value);
}

int32_t ValueConverter::uintToInt(uint32_t value, bool force)
{
    // Both sides have the same width, but only half of the unsigned range fits: 3000000000 is
    // refused, or when forced becomes -1294967296.
    KVO_REFUSE_UNLESS(value <= 2147483647u, uintToInt);
    return static_cast<int32_t>(value);
}

float ValueConverter::uintToFloat(uint32_t value, bool)
{
    return static_cast<float>(value);
}

double ValueConverter::uintToDouble(uint32_t value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::floatToBool(float value, bool force)
{
    // Only exact 0 and 1 pass, and -0.0 equals 0. Forced, 0.5 and NaN are true, because both
    // differ from 0.
    KVO_REFUSE_UNLESS(value == 0 || value == 1, floatToBool);
    return value != 0;
}

char ValueConverter::floatToChar(float value, bool force)
{
    // Forced, the fraction goes first and then all but the low 8 bits: 65.9 gives 65 and 300.0
    // gives 44.
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -128, 127), floatToChar);
    return static_cast<char>(truncateTo32(value));
}

unsigned char ValueConverter::floatToUChar(float value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 255), floatToUChar);
    return static_cast<unsigned char>(truncateTo32(value));
}

wchar_t ValueConverter::floatToWChar(float value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 65535), floatToWChar);
    // Saturation happens at 32 bits and not at 16, so forced 65536.0 gives 0 and 1e10 gives
    // 0xFFFF, the low half of the largest int32_t.
    return toWChar16(truncateTo32(value));
}

short ValueConverter::floatToShort(float value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -32768, 32767), floatToShort);
    // Forced, 1e10 gives -1: it saturates to 2147483647, whose low 16 bits are all set.
    return static_cast<short>(truncateTo32(value));
}

int32_t ValueConverter::floatToLong(float value, bool force)
{
    // The largest float that passes is 2147483520, because the next one is 2147483648. That one is
    // refused, or when forced saturates to 2147483647.
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -2147483648.0, 2147483647.0), floatToLong);
    return static_cast<int32_t>(truncateTo32(value));
}

uint32_t ValueConverter::floatToULong(float value, bool force)
{
    KVO_REFUSE_UNLESS(!(value < 0 || value > 4294967295.0), floatToULong);
    return static_cast<uint32_t>(truncateTo64(value));
}

int32_t ValueConverter::floatToInt(float value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -2147483648.0, 2147483647.0), floatToInt);
    return static_cast<int32_t>(truncateTo32(value));
}

uint32_t ValueConverter::floatToUInt(float value, bool force)
{
    // The 64-bit intermediate covers the full unsigned range. Forced values outside it can wrap
    // instead of saturating: 5e9 gives 705032704 and -1.0 gives 4294967295.
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 4294967295.0), floatToUInt);
    return static_cast<uint32_t>(truncateTo64(value));
}

double ValueConverter::floatToDouble(float value, bool)
{
    return static_cast<double>(value);
}

bool ValueConverter::doubleToBool(double value, bool force)
{
    KVO_REFUSE_UNLESS(value == 0 || value == 1, doubleToBool);
    return value != 0;
}

char ValueConverter::doubleToChar(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -128, 127), doubleToChar);
    return static_cast<char>(truncateTo32(value));
}

unsigned char ValueConverter::doubleToUChar(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 255), doubleToUChar);
    return static_cast<unsigned char>(truncateTo32(value));
}

wchar_t ValueConverter::doubleToWChar(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 65535), doubleToWChar);
    return toWChar16(truncateTo32(value));
}

short ValueConverter::doubleToShort(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -32768, 32767), doubleToShort);
    return static_cast<short>(truncateTo32(value));
}

int32_t ValueConverter::doubleToLong(double value, bool force)
{
    // A double holds each int32_t exactly, so unlike with float the bound 2147483647.0 can be
    // reached.
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -2147483648.0, 2147483647.0), doubleToLong);
    return static_cast<int32_t>(truncateTo32(value));
}

uint32_t ValueConverter::doubleToULong(double value, bool force)
{
    // Fractions are refused as well as values out of range. Forced, a value beyond int64_t
    // saturates first and its low 32 bits are taken: 1e30 gives 4294967295, -1e30 gives 0.
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 4294967295.0), doubleToULong);
    return static_cast<uint32_t>(truncateTo64(value));
}

int32_t ValueConverter::doubleToInt(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, -2147483648.0, 2147483647.0), doubleToInt);
    return static_cast<int32_t>(truncateTo32(value));
}

uint32_t ValueConverter::doubleToUInt(double value, bool force)
{
    KVO_REFUSE_UNLESS(isIntegralWithin(value, 0, 4294967295.0), doubleToUInt);
    return static_cast<uint32_t>(truncateTo64(value));
}

float ValueConverter::doubleToFloat(double value, bool force)
{
    // Written as a negated test so that NaN passes and stays NaN. An infinity is refused, but a
    // loss of precision is not: 0.1 is simply rounded to a float. Forced, 1e39 gives infinity.
    KVO_REFUSE_UNLESS(!(value < -maxFloatText || value > maxFloatText), doubleToFloat);
    return roundToFloat(value);
}

int32_t ValueConverter::int64ToInt32(int64_t value, bool force)
{
    // Forced, the upper 32 bits are dropped: 4294967296 gives 0 and 2147483648 gives -2147483648.
    KVO_REFUSE_UNLESS(value >= -2147483648LL && value <= 2147483647LL, int64ToInt32);
    return static_cast<int32_t>(value);
}

uint32_t ValueConverter::int64ToUInt32(int64_t value, bool force)
{
    // The comparison is made in signed 64 bits, so a negative source really fails the lower bound;
    // forced, -1 gives 4294967295.
    KVO_REFUSE_UNLESS(value >= 0 && value <= 4294967295LL, int64ToUInt32);
    return static_cast<uint32_t>(value);
}

} // namespace kvo::base
