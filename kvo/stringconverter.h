#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kvo {

// Checked conversions between texts and numbers, characters and booleans, between narrow
// (Latin-1) and wide texts, and the framework's text helpers. Static functions only.
// Readers take a force flag: without it, a text that does not hold exactly one valid value
// throws; with it, the best value that can be read is returned and nothing throws.
class StringConverter
{
public:
    StringConverter() = delete;

    // ---- Text to numbers, characters and booleans
    static int16_t stringToShort(const char* text, bool force = false);
    static int16_t stringToShort(const std::string& text, bool force = false);
    static int16_t wstringToShort(const wchar_t* text, bool force = false);
    static int16_t wstringToShort(const std::wstring& text, bool force = false);

    static int32_t stringToInt(const char* text, bool force = false);
    static int32_t stringToInt(const std::string& text, bool force = false);
    static int32_t wstringToInt(const wchar_t* text, bool force = false);
    static int32_t wstringToInt(const std::wstring& text, bool force = false);

    // The framework's long is 32 bits wide.
    static int32_t stringToLong(const char* text, bool force = false);
    static int32_t stringToLong(const std::string& text, bool force = false);
    static int32_t wstringToLong(const wchar_t* text, bool force = false);
    static int32_t wstringToLong(const std::wstring& text, bool force = false);

    // A small number, not a character.
    static uint8_t stringToUChar(const char* text, bool force = false);
    static uint8_t stringToUChar(const std::string& text, bool force = false);
    static uint8_t wstringToUChar(const wchar_t* text, bool force = false);
    static uint8_t wstringToUChar(const std::wstring& text, bool force = false);

    static uint32_t stringToUInt(const char* text, bool force = false);
    static uint32_t stringToUInt(const std::string& text, bool force = false);
    static uint32_t wstringToUInt(const wchar_t* text, bool force = false);
    static uint32_t wstringToUInt(const std::wstring& text, bool force = false);

    static uint32_t stringToULong(const char* text, bool force = false);
    static uint32_t stringToULong(const std::string& text, bool force = false);
    static uint32_t wstringToULong(const wchar_t* text, bool force = false);
    static uint32_t wstringToULong(const std::wstring& text, bool force = false);

    static float stringToFloat(const char* text, bool force = false, char separator = '.');
    static float stringToFloat(const std::string& text, bool force = false, char separator = '.');
    static float wstringToFloat(const wchar_t* text, bool force = false, wchar_t separator = L'.');
    static float wstringToFloat(const std::wstring& text, bool force = false, wchar_t separator = L'.');

    static double stringToDouble(const char* text, bool force = false, char separator = '.');
    static double stringToDouble(const std::string& text, bool force = false, char separator = '.');
    static double wstringToDouble(const wchar_t* text, bool force = false, wchar_t separator = L'.');
    static double wstringToDouble(const std::wstring& text, bool force = false, wchar_t separator = L'.');

    static char stringToChar(const char* text, bool force = false);
    static char wstringToChar(const wchar_t* text, bool force = false);      // U+0000..U+007F only
    static wchar_t stringToWChar(const char* text, bool force = false);      // bytes 0x00..0x7F only
    static wchar_t wstringToWChar(const wchar_t* text, bool force = false);  // U+0000..U+FFFF only

    static bool stringToBool(const char* text, bool force = false);
    static bool stringToBool(const std::string& text, bool force = false);
    static bool wstringToBool(const wchar_t* text, bool force = false);
    static bool wstringToBool(const std::wstring& text, bool force = false);

    static int64_t wstringToInt64(const std::wstring& text, bool force = false);

    // Never fail: an unreadable text gives 0; the low bits of the value are kept.
    static uint8_t hexWStringToUChar(const std::wstring& text);
    static uint16_t hexWStringToUShort(const std::wstring& text);
    static uint32_t hexWStringToUInt(const std::wstring& text);

    // Reads the text "[n]".
    static uint32_t wstringToIndex(const std::wstring& text);

    static int compare(const char* a, const char* b, bool caseSensitive);
    static int compare(const wchar_t* a, const wchar_t* b, bool caseSensitive);
    static int compare(const std::wstring& a, const std::wstring& b, bool caseSensitive);

    // ---- Numbers to text
    static std::string boolToString(bool value);
    static std::wstring boolToWString(bool value);
    static std::string charToString(char value);
    static std::wstring charToWString(char value);      // Latin-1: bytes 0x80..0xFF give U+0080..U+00FF
    static std::wstring wcharToWString(wchar_t value);
    static std::string wcharToString(wchar_t value);
    static std::string ucharToString(uint8_t value);
    static std::wstring ucharToWString(uint8_t value);
    static std::string shortToString(int16_t value);
    static std::wstring shortToWString(int16_t value);
    static std::wstring ushortToWString(uint16_t value);
    static std::string intToString(int32_t value);
    static std::wstring intToWString(int32_t value);
    static std::string longToString(int32_t value);
    static std::wstring longToWString(int32_t value);
    static std::string uintToString(uint32_t value);
    static std::wstring uintToWString(uint32_t value);
    static std::string ulongToString(uint32_t value);
    static std::wstring ulongToWString(uint32_t value);
    static std::wstring int64ToWString(int64_t value);
    static std::wstring uint64ToWString(uint64_t value);
    static std::wstring indexToWString(uint32_t index);  // "[12]"

    // The stored double form: 17 significant digits at most, the point always written
    // ("1.", "0.10000000000000001", "1.e+040"), "1.#INF", "-1.#INF", "1.#QNAN".
    static std::wstring doubleToWString(double value);
    static std::string doubleToString(double value, int digits = 40);
    static std::wstring floatToWString(float value);
    static std::string floatToString(float value);
    static std::wstring doubleToFixedWString(double value, int decimals, wchar_t separator = L'.');

    static std::wstring uintToHexWString(uint32_t value, bool upperCase, int width);
    static std::wstring intToHexWString(int32_t value, bool upperCase, int width);
    static std::wstring shortToHexWString(int16_t value, bool upperCase, int width);
    static std::wstring ucharToHexWString(uint8_t value, bool upperCase, int width);
    static std::string intToHexString(int32_t value, bool upperCase, int width);
    static std::wstring pointerToHexWString(const void* pointer);   // all 16 digits of the address
    static std::wstring toHexWString(bool upperCase, uint64_t value, int width, int maxDigits);

    // Lays the digits text of an integer into a pattern of '#', '0', '?' and quoted literals.
    static std::wstring integerNumberToNumericFormattedWString(const std::wstring& digits,
                                                               const std::wstring& pattern);

    // ---- Character sets, case, escaping, formatting and splitting
    static std::wstring mbsToWcs(const char* text);
    static std::string wcsToMbs(const wchar_t* text);
    static std::string wstringToSingleByteString(const std::wstring& text);
    static std::wstring toWString(const char* text);        // null gives "nullptr"
    static std::wstring toWString(const std::string& text);
    static std::wstring toWString(const wchar_t* text);     // null gives "nullptr"
    static std::string toString(const wchar_t* text);       // null gives "nullptr"
    static std::string toString(const std::wstring& text);

    static std::string toUpper(const char* text);
    static std::string toUpper(const std::string& text);
    static std::wstring toUpper(const wchar_t* text);
    static std::wstring toUpper(const std::wstring& text);
    static std::string toLower(const char* text);
    static std::string toLower(const std::string& text);
    static std::wstring toLower(const wchar_t* text);
    static std::wstring toLower(const std::wstring& text);

    // Reads at most count characters, stopping at NUL.
    static std::wstring toXmlWString(const wchar_t* text, unsigned count);
    // Only the five markup characters become entities; every other character stays, NUL too.
    static std::wstring toXmlWString(const std::wstring& text);

    // Replaces "%1".."%9" by the arguments; every other '%' stays.
    static std::wstring format(const std::wstring& formatText,
                               const std::wstring& a1 = {}, const std::wstring& a2 = {},
                               const std::wstring& a3 = {}, const std::wstring& a4 = {},
                               const std::wstring& a5 = {}, const std::wstring& a6 = {},
                               const std::wstring& a7 = {}, const std::wstring& a8 = {},
                               const std::wstring& a9 = {});

    static std::wstring trim(const std::wstring& text, bool trimEnd, bool trimStart,
                             wchar_t character);
    // In place; returns 0 when search equals replacement, else -1.
    static int replaceAll(std::wstring& text, const std::wstring& search,
                          const std::wstring& replacement);
    static std::wstring replaceAll(const std::wstring& text, const std::wstring& search,
                                   const std::wstring& replacement, bool caseSensitive);
    static std::wstring join(const std::vector<std::wstring>& items, const std::wstring& separator,
                             const std::wstring& prefix = {}, const std::wstring& suffix = {});
    // Appends the parts to the container.
    static void split(const std::wstring& text, const std::wstring& separator,
                      std::vector<std::wstring>& parts);
    static void split(const std::wstring& text, const std::wstring& separator,
                      std::deque<std::wstring>& parts);
};

} // namespace kvo
