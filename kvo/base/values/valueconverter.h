// kvo/base/values/valueconverter.h
#pragma once

#include <cstdint>

namespace kvo::base {

// The checked conversions between the eleven elementary value types. Without force a
// conversion that would lose information throws "Can not convert."; with force it is
// carried out by the plain rule and never fails. Long and ULong are 32-bit; a wchar_t
// is taken as the 16-bit character code of the stored form.
class ValueConverter
{
public:
    // Deleted because the class is used purely through its static functions; no object and no
    // state exists between calls.
    ValueConverter() = delete;

    // from bool
    static char boolToChar(bool value, bool force);
    // Both values of a bool, 0 and 1, are exact in each target of this group, so range alone never
    // gives force anything to decide here.
    static unsigned char boolToUChar(bool value, bool force);
    static wchar_t boolToWChar(bool value, bool force);
    static short boolToShort(bool value, bool force);
    static int32_t boolToLong(bool value, bool force);
    static uint32_t boolToULong(bool value, bool force);
    static int32_t boolToInt(bool value, bool force);
    static uint32_t boolToUInt(bool value, bool force);
    static float boolToFloat(bool value, bool force);
    static double boolToDouble(bool value, bool force);

    // from char
    static bool charToBool(char value, bool force);
    // Whether char is signed depends on the platform. Where it is, -1 has no equal unsigned value;
    // modulo 256 it becomes 255.
    static unsigned char charToUChar(char value, bool force);
    // Sign extension matters here: a signed char of -28 widened directly gives the 16-bit code
    // 0xFFE4, while going through unsigned char first gives 0x00E4.
    static wchar_t charToWChar(char value, bool force);
    static short charToShort(char value, bool force);
    static int32_t charToLong(char value, bool force);
    // A negative char has no equal here; the C++ rule is modulo 2^32, so -1 would become
    // 4294967295.
    static uint32_t charToULong(char value, bool force);
    static int32_t charToInt(char value, bool force);
    static uint32_t charToUInt(char value, bool force);
    static float charToFloat(char value, bool force);
    static double charToDouble(char value, bool force);

    // from unsigned char
    static bool ucharToBool(unsigned char value, bool force);
    // Where char is signed, its maximum is 127, so the upper half of the source range does not
    // fit: 200 has the bit pattern of -56.
    static char ucharToChar(unsigned char value, bool force);
    // The range 0 to 255 lies inside the 16-bit code range and inside the wider integer targets
    // below, so no value is lost.
    static wchar_t ucharToWChar(unsigned char value, bool force);
    static short ucharToShort(unsigned char value, bool force);
    static int32_t ucharToLong(unsigned char value, bool force);
    static uint32_t ucharToULong(unsigned char value, bool force);
    static int32_t ucharToInt(unsigned char value, bool force);
    static uint32_t ucharToUInt(unsigned char value, bool force);
    static float ucharToFloat(unsigned char value, bool force);
    static double ucharToDouble(unsigned char value, bool force);

    // from wchar_t
    // A WChar holds a 16-bit code: a wchar_t above U+FFFF is refused, forced it keeps its low 16 bits.
    static wchar_t wcharToWChar(wchar_t value, bool force);
    // Only 0 and 1 survive a round trip through bool; C++ itself maps each non-zero value to true,
    // so 2 comes back as 1.
    static bool wcharToBool(wchar_t value, bool force);
    // Only the low 8 bits fit: code 0x20AC would leave 0xAC, which is -84 in a signed char.
    static char wcharToChar(wchar_t value, bool force);
    static unsigned char wcharToUChar(wchar_t value, bool force);
    // The upper half of the 16-bit codes exceeds the short maximum of 32767; 0x8000 has the bit
    // pattern of -32768.
    static short wcharToShort(wchar_t value, bool force);
    static int32_t wcharToLong(wchar_t value, bool force);
    static uint32_t wcharToULong(wchar_t value, bool force);
    static int32_t wcharToInt(wchar_t value, bool force);
    static uint32_t wcharToUInt(wchar_t value, bool force);
    // Each 16-bit code is below 2^24, so the 24-bit significand of an IEEE float holds it exactly.
    static float wcharToFloat(wchar_t value, bool force);
    static double wcharToDouble(wchar_t value, bool force);

    // from short
    static bool shortToBool(short value, bool force);
    static char shortToChar(short value, bool force);
    // Valid sources are 0 to 255; 300 reduced modulo 256 is 44.
    static unsigned char shortToUChar(short value, bool force);
    // Negative numbers are not character codes: -1 shares its 16 bits with code 65535.
    static wchar_t shortToWChar(short value, bool force);
    static int32_t shortToLong(short value, bool force);
    static uint32_t shortToULong(short value, bool force);
    static int32_t shortToInt(short value, bool force);
    static uint32_t shortToUInt(short value, bool force);
    static float shortToFloat(short value, bool force);
    static double shortToDouble(short value, bool force);

    // from int32_t
    static bool longToBool(int32_t value, bool force);
    static char longToChar(int32_t value, bool force);
    static unsigned char longToUChar(int32_t value, bool force);
    static wchar_t longToWChar(int32_t value, bool force);
    // Valid sources are -32768 to 32767; 70000 keeps 70000 - 65536 = 4464 in its low 16 bits.
    static short longToShort(int32_t value, bool force);
    static uint32_t longToULong(int32_t value, bool force);
    // Source and target are both int32_t, so each value has an exact equal. The pair still needs
    // its own function because Long and Int are separate value types.
    static int32_t longToInt(int32_t value, bool force);
    static uint32_t longToUInt(int32_t value, bool force);
    // Above 2^24 an IEEE float cannot hold each integer: 16777217 rounds to 16777216. The maximum
    // 2147483647 rounds up to 2147483648, which no longer fits in int32_t, so casting the result
    // back to test for loss is undefined for it.
    static float longToFloat(int32_t value, bool force);
    // A double has a 53-bit significand, so any 32-bit integer is exact.
    static double longToDouble(int32_t value, bool force);

    // from uint32_t
    static bool ulongToBool(uint32_t value, bool force);
    static char ulongToChar(uint32_t value, bool force);
    static unsigned char ulongToUChar(uint32_t value, bool force);
    static wchar_t ulongToWChar(uint32_t value, bool force);
    static short ulongToShort(uint32_t value, bool force);
    // Sources above 2147483647 do not fit; 3000000000 has the bit pattern of 3000000000 -
    // 4294967296 = -1294967296.
    static int32_t ulongToLong(uint32_t value, bool force);
    static int32_t ulongToInt(uint32_t value, bool force);
    static uint32_t ulongToUInt(uint32_t value, bool force);
    // 4294967295 rounds up to 4294967296 as a float, one past the uint32_t range, so a check that
    // casts back must exclude that case first.
    static float ulongToFloat(uint32_t value, bool force);
    static double ulongToDouble(uint32_t value, bool force);

    // from int32_t
    static bool intToBool(int32_t value, bool force);
    static char intToChar(int32_t value, bool force);
    static unsigned char intToUChar(int32_t value, bool force);
    static wchar_t intToWChar(int32_t value, bool force);
    static short intToShort(int32_t value, bool force);
    static int32_t intToLong(int32_t value, bool force);
    // The negative half of the source has no equal: -1 corresponds to 4294967295 modulo 2^32.
    static uint32_t intToULong(int32_t value, bool force);
    static uint32_t intToUInt(int32_t value, bool force);
    static float intToFloat(int32_t value, bool force);
    static double intToDouble(int32_t value, bool force);

    // from uint32_t
    static bool uintToBool(uint32_t value, bool force);
    static char uintToChar(uint32_t value, bool force);
    static unsigned char uintToUChar(uint32_t value, bool force);
    static wchar_t uintToWChar(uint32_t value, bool force);
    static short uintToShort(uint32_t value, bool force);
    static int32_t uintToLong(uint32_t value, bool force);
    static uint32_t uintToULong(uint32_t value, bool force);
    static int32_t uintToInt(uint32_t value, bool force);
    static float uintToFloat(uint32_t value, bool force);
    static double uintToDouble(uint32_t value, bool force);

    // from float
    static bool floatToBool(float value, bool force);
    // Both the fraction and the range can be lost. A C++ cast turns 3.75 into 3, but it is
    // undefined for NaN and for a whole part outside the target, so the range has to be settled
    // before any cast.
    static char floatToChar(float value, bool force);
    static unsigned char floatToUChar(float value, bool force);
    static wchar_t floatToWChar(float value, bool force);
    static short floatToShort(float value, bool force);
    // The int32_t maximum is not a float: 2147483647 becomes 2147483648.0f in a comparison. An
    // upper bound tested in float therefore has to be a strict less-than against 2147483648.
    static int32_t floatToLong(float value, bool force);
    static uint32_t floatToULong(float value, bool force);
    static int32_t floatToInt(float value, bool force);
    static uint32_t floatToUInt(float value, bool force);
    // Each float, infinities included, has an exact double equal.
    static double floatToDouble(float value, bool force);

    // from double
    static bool doubleToBool(double value, bool force);
    static char doubleToChar(double value, bool force);
    static unsigned char doubleToUChar(double value, bool force);
    static wchar_t doubleToWChar(double value, bool force);
    static short doubleToShort(double value, bool force);
    // Unlike a float, a double holds both int32_t bounds exactly, so they can be compared
    // directly.
    static int32_t doubleToLong(double value, bool force);
    static uint32_t doubleToULong(double value, bool force);
    static int32_t doubleToInt(double value, bool force);
    static uint32_t doubleToUInt(double value, bool force);
    // Precision and range both shrink: 0.5 is exact in a float, the double nearest 0.1 is not, and
    // 1e39 lies beyond the largest finite float.
    static float doubleToFloat(double value, bool force);

    // from a signed 64-bit integer
    static int32_t int64ToInt32(int64_t value, bool force);
    // Valid sources are 0 to 4294967295. In the low 32 bits, 4294967301 is 5 and -1 is 4294967295.
    static uint32_t int64ToUInt32(int64_t value, bool force);
};

} // namespace kvo::base
