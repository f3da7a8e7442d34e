/*
 * Converts between text and numbers, characters, booleans and indexes, and offers text helpers
 * such as splitting, replacing and XML escaping. Most number readers pass through readNumber,
 * which scans with scanNumber, checks a Bounds entry and returns a double that lowBits, toInt32 or
 * toFloat narrows; 64-bit and hexadecimal reading have their own loops. With force false, input
 * that a reader rejects throws through fail; with force true the caller gets a fallback value
 * instead. Writing goes through decimalText, doubleText, fixedDigits and hexText. The functions
 * share constants but no changing state.
 */
#include "kvo/stringconverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/messages.h"

// Every number is read and written here on <charconv>, never through the C library's
// locale-dependent functions: these texts end up in stored files, and the GUI library
// changes the C locale at run time.

namespace kvo {

namespace {

// Failures are thrown from here. Being [[noreturn]], it lets functions such as readBool end on a
// failure without a return value. Helpers are handed the LogName of the public function, so the
// error names the function that was called while the line is the helper's.
[[noreturn]] void fail(const LogMessage& message, const LogName& function, int line)
{
    throw makeException(message, LogLocation(&function, &CLS_StringConverter, KVO_SOURCE_FILE, line));
}

// ---------------------------------------------------------------- small character helpers

template <typename Ch>
bool isBlank(Ch c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Compares codes instead of asking the C library, so digits of other scripts do not count and a
// caller may subtract '0' to get the digit's value.
template <typename Ch>
bool isDigit(Ch c)
{
    return c >= '0' && c <= '9';
}

// Goes through the unsigned type of the same width first, so a negative char does not sign-extend:
// byte 0xE9 becomes 233, not 4294967273.
template <typename Ch>
uint32_t codeOf(Ch c)
{
    return static_cast<uint32_t>(static_cast<std::make_unsigned_t<Ch>>(c));
}

// Letters outside A to Z keep their code, so accented letters still differ by case in comparisons
// built on this.
uint32_t foldAscii(uint32_t code)
{
    return (code >= 'A' && code <= 'Z') ? code + ('a' - 'A') : code;
}

template <typename Ch>
size_t lengthOf(const Ch* text)
{
    return std::char_traits<Ch>::length(text);
}

// Whole-text comparison with an ASCII word, without regard to ASCII case.
template <typename Ch>
bool equalsNoCase(const Ch* text, const char* word)
{
    for (; *word; ++text, ++word) {
        // A text that is just the beginning of the word fails here at its terminating zero, before
        // anything behind it is read; a longer one fails at the last return.
        if (*text == 0 || foldAscii(codeOf(*text)) != foldAscii(static_cast<unsigned char>(*word)))
            return false;
    }
    return *text == 0;
}

// Copies each char by value, so the text has to be ASCII; a negative char would not keep its byte
// value.
std::wstring widenAscii(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Works for uint8_t and int16_t as well, since to_chars has overloads for these types and writes
// them as numbers, not characters.
template <typename Int>
std::string decimalText(Int value)
{
    // The longest 64-bit texts, such as -9223372036854775808, have 20 characters, so 24 suffice
    // and the result code needs no check. to_chars writes no terminating zero; result.ptr marks
    // the end.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------- reading numbers

struct Bounds
{
    // The range includes both limits. Equal limits mean that no range is checked, which
    // kDoubleBounds uses.
    double lower;
    double upper;
    // Rejects a fraction such as 2.5 in an unforced read; 2.0 and 2e3 pass, since the value counts
    // and not the spelling.
    bool integer;
};

// A double holds each of the limits below exactly, so the comparisons in readNumber are exact too.
constexpr Bounds kShortBounds{-32768.0, 32767.0, true};
constexpr Bounds kIntBounds{-2147483648.0, 2147483647.0, true};
constexpr Bounds kUCharBounds{0.0, 255.0, true};
constexpr Bounds kUIntBounds{0.0, 4294967295.0, true};
// The largest finite float, written as a double. Infinity lies outside, so an unforced read of
// "1.#INF" fails as float but succeeds as double.
constexpr Bounds kFloatBounds{-3.4028234663852886e38, 3.4028234663852886e38, false};
constexpr Bounds kDoubleBounds{0.0, 0.0, false};
// Not marked as integer, so "[2.5]" passes the check and wstringToIndex cuts it to 2.
constexpr Bounds kIndexBounds{0.0, 4294967295.0, false};

// Result of scanNumber, which reports instead of throwing so that readNumber can decide by its
// force flag what a failure means.
struct Scan
{
    double value = 0.0;
    int overflow = 0;       // -1 below, +1 above the range of double
    size_t restOffset = 0;  // where the unread remainder begins
};

// The grammar of the "C" locale's strtod without hexadecimal forms and words: blanks, a sign,
// digits with at most one '.', an exponent with 'e', 'E', 'd' or 'D'.
template <typename Ch>
Scan scanNumber(const Ch* text)
{
    // The digits are collected as narrow text in a form that from_chars accepts, since from_chars
    // takes neither wide characters nor leading blanks, a leading plus sign or a 'd' exponent.
    Scan scan;
    const Ch* p = text;
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    std::string integerDigits;
    std::string fractionDigits;
    while (isDigit(*p))
        integerDigits += static_cast<char>(*p++);
    // A point counts only with a digit on at least one side: "5." and ".5" are numbers, a lone "."
    // is none and stays unread. Taking the point of "1." also leaves exactly "#INF" for readNumber
    // when the text is "1.#INF".
    if (*p == '.') {
        const Ch* q = p + 1;
        while (isDigit(*q))
            fractionDigits += static_cast<char>(*q++);
        if (!integerDigits.empty() || !fractionDigits.empty())
            p = q;
    }
    // Blanks alone or a lone sign end here too. restOffset is still 0, so an unforced read reports
    // a wrong format.
    if (integerDigits.empty() && fractionDigits.empty())
        return scan;  // no number: 0, the whole text remains

    long exponent = 0;
    // The exponent letter is taken only if a digit follows, directly or after a sign. In "3em" the
    // scan ends at the 'e' and the remainder is "em".
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        const Ch* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-') {
            negativeExponent = *q == '-';
            ++q;
        }
        if (isDigit(*q)) {
            while (isDigit(*q)) {
                // Saturated: far beyond any double, so the result stays the same.
                exponent = std::min(exponent * 10 + (*q - '0'), 100000L);
                ++q;
            }
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }
    scan.restOffset = static_cast<size_t>(p - text);

    // Puts the pieces together in one spelling: ".5d3" becomes "0.5e3". The sign is left out and
    // applied at the end, so overflow and underflow are judged on the magnitude alone.
    std::string buffer = integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty())
        buffer += '.' + fractionDigits;
    if (exponent != 0)
        buffer += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto result = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                        std::chars_format::general);
    // from_chars leaves value unchanged when the number is out of range, so both outcomes are set
    // by hand here.
    if (result.ec == std::errc::result_out_of_range) {
        // Tell an overflow from an underflow by the decimal exponent of the first
        // significant digit.
        const std::string allDigits = integerDigits + fractionDigits;
        const size_t first = allDigits.find_first_not_of('0');
        // For "123e400" this is 3 - 0 - 1 + 400 = 402, an overflow. For "0.001e-400" the first
        // significant digit has index 3 in "0001", so 1 - 3 - 1 - 400 = -403, an underflow.
        const long magnitude = static_cast<long>(integerDigits.size()) - static_cast<long>(first) - 1 + exponent;
        if (first != std::string::npos && magnitude >= 0) {
            value = std::numeric_limits<double>::infinity();
            scan.overflow = negative ? -1 : 1;
        } else {
            // An underflow is not reported: the number simply reads as 0.
            value = 0.0;
        }
    }
    scan.value = negative ? -value : value;
    return scan;
}

// Reads a whole text as one number. Unforced, the text must be used up to its end, so "12 " and
// "12abc" fail. Forced, null and empty texts give 0 and a remainder is ignored: "12abc" gives 12
// and "abc" gives 0. Forced reads skip the bounds, so the caller has to narrow a value of any
// size, infinity and NaN included.
template <typename Ch>
double readNumber(const Ch* text, bool force, Ch separator, const Bounds& bounds,
                  const LogName& function)
{
    if (text == nullptr) {
        if (force)
            return 0.0;
        fail(msg::NullPointer, function, __LINE__);
    }
    if (*text == 0) {
        if (force)
            return 0.0;
        fail(msg::StringIsEmpty, function, __LINE__);
    }

    // Declared outside the block below because text may point into it until the function ends.
    std::basic_string<Ch> copy;
    // Only the first separator becomes a point, and a point is still accepted as such. With ','
    // both "1,5" and "1.5" give 1.5, while "1,234.5" turns into "1.234.5" and fails unforced
    // because ".5" remains.
    if (separator != '.') {
        const Ch* found = std::char_traits<Ch>::find(text, lengthOf(text), separator);
        if (found != nullptr) {
            copy.assign(text);
            copy[static_cast<size_t>(found - text)] = '.';
            text = copy.c_str();
        }
    }

    Scan scan = scanNumber(text);
    const Ch* rest = text + scan.restOffset;
    double value = scan.value;
    // Recognises the words for infinity and NaN, including those that nonFiniteText writes. Their
    // leading "1." has been read as a number, so the value must be 1 or -1 before such a word
    // counts.
    if (*rest != 0) {
        if (value == 1.0 || value == -1.0) {
            if (equalsNoCase(rest, "#INF")) {
                value *= std::numeric_limits<double>::infinity();
                // Marks the text as used up; otherwise the check for a remainder below would
                // reject it.
                rest = text + lengthOf(text);
            } else if (equalsNoCase(rest, "#IND") || equalsNoCase(rest, "#QNAN")) {
                value = std::numeric_limits<double>::quiet_NaN();
                rest = text + lengthOf(text);
            }
        } else if (equalsNoCase(rest, "#NaN#")) {
            // The bare text "#NaN#" gets here with the value 0 and nothing read, since it has no
            // digits in front.
            value = std::numeric_limits<double>::quiet_NaN();
            rest = text + lengthOf(text);
        }
    }

    // A forced number beyond the range of double gives 0, whatever its sign, but an infinity
    // spelled "1.#INF" stays infinite.
    if (force)
        return scan.overflow != 0 ? 0.0 : value;
    // The overflow checks come before the one for a remainder, so "1e999x" is reported as too big
    // and not as wrongly formatted.
    if (scan.overflow < 0)
        fail(msg::NumberIsTooSmall, function, __LINE__);
    if (scan.overflow > 0)
        fail(msg::NumberIsTooBig, function, __LINE__);
    if (*rest != 0)
        fail(msg::WrongFormat, function, __LINE__);
    // Written as a negated equality so that NaN, which equals nothing, is rejected as well.
    // Infinity equals its own floor and goes on to the range check.
    if (bounds.integer && !(value == std::floor(value)))
        fail(msg::NumberContainsDecimals, function, __LINE__);
    if (bounds.lower != bounds.upper) {
        if (value < bounds.lower)
            fail(msg::NumberIsTooSmall, function, __LINE__);
        if (value > bounds.upper)
            fail(msg::NumberIsTooBig, function, __LINE__);
    }
    return value;
}

// Truncation toward zero that stays defined for every double: NaN gives 0 and values beyond
// the 64-bit range saturate.
int64_t truncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2 to the power 63, one more than the largest int64_t. Hence >= and not
    // >: casting that very value would be undefined.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Forced values keep the low bits of the truncated integer.
template <typename Int>
Int lowBits(double value)
{
    // uint64_t keeps the two's complement bits of a negative number, and the outer cast cuts them.
    // 70000 as int16_t gives 70000 - 65536 = 4464. Values that passed the bounds check come
    // through unchanged.
    return static_cast<Int>(static_cast<uint64_t>(truncateToInt64(value)));
}

// Forced values beyond the signed 32-bit range saturate; NaN gives 0.
int32_t toInt32(double value)
{
    const int64_t whole = truncateToInt64(value);
    // Clamps while the value still has 64 bits, so the cast cannot lose any; lowBits wraps
    // instead.
    return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Casting a double beyond the float range is undefined, so such values become an infinity of the
// same sign first. Only forced reads can bring them here, as the bounds stop the others. NaN fails
// both comparisons and passes through the cast.
float toFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Precondition shared by the unforced boolean and character readers. Once it has passed, text[0]
// is no terminator, so text[1] may be read too.
template <typename Ch>
void checkText(const Ch* text, const LogName& function)
{
    if (text == nullptr)
        fail(msg::NullPointer, function, __LINE__);
    if (*text == 0)
        fail(msg::StringIsEmpty, function, __LINE__);
}

// Expects exactly one of the words, in upper or lower case and without blanks around it. Forced,
// other texts give false, for example "1" or "true ".
template <typename Ch>
bool readBool(const Ch* text, bool force, const LogName& function)
{
    if (force && (text == nullptr || *text == 0))
        return false;
    // Forced null and empty texts have already returned, so this can throw for unforced reads
    // only.
    checkText(text, function);
    for (const char* word : {"true", "yes", "on"}) {
        if (equalsNoCase(text, word))
            return true;
    }
    for (const char* word : {"false", "no", "off"}) {
        if (equalsNoCase(text, word))
            return false;
    }
    if (force)
        return false;
    fail(msg::StringDoesNotContainABoolean, function, __LINE__);
}

// Walks to the first difference. The end of a text counts as code 0, so "ab" sorts before "abc".
template <typename Ch>
int compareTexts(const Ch* a, const Ch* b, bool caseSensitive)
{
    for (;; ++a, ++b) {
        uint32_t ca = codeOf(*a);
        uint32_t cb = codeOf(*b);
        if (!caseSensitive) {
            ca = foldAscii(ca);
            cb = foldAscii(cb);
        }
        if (ca != cb) {
            // Case-sensitive results are -1, 0 or 1, the others are the distance between the
            // folded codes, so callers should rely on the sign alone. "a" against "C" without
            // regard to case gives 97 - 99 = -2.
            if (caseSensitive)
                return ca < cb ? -1 : 1;
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
        // The codes are equal at this point, so a zero means that both texts end together.
        if (ca == 0)
            return 0;
    }
}

// ---------------------------------------------------------------- writing numbers

const char* const kMinusInfinityText = "-1.#INF";
// readNumber recognises these three texts again, so an infinity or a NaN can be written and read
// back as double.
const char* const kPlusInfinityText = "1.#INF";
const char* const kNaNText = "1.#QNAN";

// Expects infinity or NaN. NaN has to be tested first: it is not below 0 and would come out as
// plus infinity.
const char* nonFiniteText(double value)
{
    if (std::isnan(value))
        return kNaNText;
    return value < 0 ? kMinusInfinityText : kPlusInfinityText;
}

// The value's shortest-free 17 significant digits (correctly rounded) and the decimal
// exponent of the first one.
struct Digits
{
    // One character for each digit, without the point. After significantDigits it is not empty,
    // and it begins with a zero only for the value 0.
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// Lets to_chars write the scientific form and takes that apart: 1234.5 with count 3 is written
// "1.23e+03" and gives the digits "123" and the exponent 3. The value must be finite, because the
// text has to contain an 'e'.
Digits significantDigits(double value, int count)
{
    // 17 significant digits are enough to tell any two doubles apart, so larger requests, such as
    // the 40 of doubleToWString, are cut to that.
    count = std::clamp(count, 1, 17);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, count - 1);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    Digits out;
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss.
    out.negative = std::signbit(value);
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits += text[i];
    }
    // from_chars accepts a minus sign but no plus sign, so a '+' is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    out.exponent);
    return out;
}

// Pads to at least three digits: 5 gives "+005" and -12 gives "-012".
std::string exponentText(int exponent)
{
    std::string digits = decimalText(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return std::string(exponent < 0 ? "-" : "+") + digits;
}

// Writes n significant digits, in fixed point while the exponent lies between -1 and n - 1 and in
// scientific form otherwise. The point is kept and trailing zeros of the fraction are dropped.
// With n = 40, 5 gives "5.", 0.5 gives "0.5" and 0.03125 gives "3.125e-002".
std::string doubleText(double value, int n)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    n = std::max(n, 1);
    const Digits d = significantDigits(value, n);
    const int e = d.exponent;
    std::string text = d.negative ? "-" : "";
    if (e >= -1 && e <= n - 1) {
        // Fixed point with n-e-1 decimals; positions beyond the digits are zeros.
        std::string digits = d.digits;
        // 1e20 with n = 40 has 17 digits but needs 21 before the point, so four zeros are added;
        // otherwise the integer part would come out too short.
        if (static_cast<int>(digits.size()) < e + 1)
            digits.append(static_cast<size_t>(e + 1) - digits.size(), '0');
        // An exponent of -1 means that the first digit is the first decimal, so the digits are the
        // fraction as they stand.
        std::string integerPart = e >= 0 ? digits.substr(0, static_cast<size_t>(e + 1)) : "0";
        std::string fraction = e >= 0 ? digits.substr(static_cast<size_t>(e + 1))
                                      : digits;
        // For a fraction made only of zeros, find_last_not_of returns npos, and npos + 1 is 0, so
        // the whole fraction is erased.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += integerPart + '.' + fraction;
    } else {
        std::string mantissa = d.digits.substr(1);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        text += d.digits.substr(0, 1) + '.' + mantissa + 'e' + exponentText(e);
    }
    return text;
}

// The digits of the value rounded to `decimals` places (half away from zero, from its 17
// significant digits), without leading zeros, and the position of the decimal point.
struct FixedDigits
{
    std::string digits;
    // May be negative: digits "5" with point -1 stand for 0.05. It may also lie beyond the last
    // digit when decimals is negative.
    int point = 0;
};

// Rounds in decimal, so the stored value counts: 2.675 is held as 2.6749999999999998 and gives
// 2.67 with two decimals. Negative decimals round to the left of the point. The value must be
// finite, and its sign is left to the caller.
FixedDigits fixedDigits(double value, int decimals)
{
    const Digits d = significantDigits(value, 17);
    FixedDigits out;
    // Zero has no significant digit to place the point by, so its digits are set directly: two
    // decimals give "000" with point 1, that is 0.00.
    if (value == 0.0) {
        const int count = std::max(1 + decimals, 0);
        out.digits.assign(static_cast<size_t>(count), '0');
        out.point = count > 0 ? 1 : -decimals;
        return out;
    }
    int point = d.exponent + 1;
    // The number of digits that stay. 1234.5 with one decimal has point 4 and keeps 5; 0.004 with
    // two decimals has point -2 and keeps 0.
    const long keep = static_cast<long>(point) + decimals;
    std::string digits;
    if (keep >= static_cast<long>(d.digits.size())) {
        // There is nothing to round off; zeros fill up to the requested place.
        digits = d.digits;
        digits.append(static_cast<size_t>(keep) - d.digits.size(), '0');
    } else if (keep >= 0) {
        digits = d.digits.substr(0, static_cast<size_t>(keep));
        // The next digit alone decides. With keep 0 there is no digit to raise, so the carry
        // becomes the only one: 0.6 without decimals gives "1" with point 1.
        if (d.digits[static_cast<size_t>(keep)] >= '5') {
            int i = static_cast<int>(digits.size()) - 1;
            // Nines turn into zeros and pass the carry on. 9.99 with one decimal keeps "99", which
            // becomes "00" and then "100" with point 2, that is 10.0.
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Nothing of the value is left. This point makes the caller write the zeros alone: 0.004 with
    // two decimals has point -2 and gives 0.00.
    if (digits.empty())
        point = -decimals;
    out.digits = digits;
    out.point = point;
    return out;
}

// Builds the text from the lowest digit upwards. Without a width it ends after the highest digit
// that is not zero, with at least one digit and at most maxDigits; with a width it returns exactly
// that many characters.
template <typename Ch>
std::basic_string<Ch> hexText(bool upperCase, uint64_t value, int width, int maxDigits)
{
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::basic_string<Ch> text;
    if (width <= 0) {
        int count = 0;
        // Testing at the end gives 0 its one digit. The limit matters for negative numbers, which
        // arrive sign-extended to 64 bits: -1 from an int has to end after 8 digits, not 16.
        do {
            text.insert(text.begin(), static_cast<Ch>(alphabet[value & 0xF]));
            value >>= 4;
            ++count;
        } while (value != 0 && count < maxDigits);
        return text;
    }
    // A small width cuts off high digits: 0x12345 with width 4 gives 2345. Beyond maxDigits only
    // zeros are added, so an int of -1 with width 10 gives 00FFFFFFFF and not ten times F.
    const int digits = std::min(width, maxDigits);
    for (int i = 0; i < digits; ++i) {
        text.insert(text.begin(), static_cast<Ch>(alphabet[value & 0xF]));
        value >>= 4;
    }
    if (width > digits)
        text.insert(text.begin(), static_cast<size_t>(width - digits), static_cast<Ch>('0'));
    return text;
}

// Changes a to z only, so the text keeps its length, which the replaceAll that ignores case
// depends on.
template <typename Text>
Text upper(Text text)
{
    for (auto& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<typename Text::value_type>(c - ('a' - 'A'));
    }
    return text;
}

template <typename Text>
Text lower(Text text)
{
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<typename Text::value_type>(c + ('a' - 'A'));
    }
    return text;
}

// Appends to parts without clearing it and adds at least one entry. Neighbouring separators and
// those at the ends give empty parts: "a;;b;" split at ";" gives "a", "", "b" and "".
template <typename Container>
void splitInto(const std::wstring& text, const std::wstring& separator, Container& parts)
{
    // An empty separator would be found at each start without moving it forward, so the text stays
    // whole.
    if (separator.empty()) {
        parts.push_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::wstring::npos) {
            parts.push_back(text.substr(start));
            return;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

} // namespace

// ================================================================ text to numbers

int16_t StringConverter::stringToShort(const char* text, bool force)
{
    // Forced values outside the range wrap: "40000" gives 40000 - 65536 = -25536.
    return lowBits<int16_t>(readNumber(text, force, '.', kShortBounds, FNC_stringToShort));
}
// The overloads for string objects go through c_str(), so an embedded zero ends the number's text.
int16_t StringConverter::stringToShort(const std::string& text, bool force)
{
    return stringToShort(text.c_str(), force);
}
int16_t StringConverter::wstringToShort(const wchar_t* text, bool force)
{
    return lowBits<int16_t>(readNumber(text, force, L'.', kShortBounds, FNC_wstringToShort));
}
int16_t StringConverter::wstringToShort(const std::wstring& text, bool force)
{
    return wstringToShort(text.c_str(), force);
}

// Forced, "3000000000" saturates to 2147483647, whereas stringToShort wraps what is too large for
// it.
int32_t StringConverter::stringToInt(const char* text, bool force)
{
    return toInt32(readNumber(text, force, '.', kIntBounds, FNC_stringToInt));
}
int32_t StringConverter::stringToInt(const std::string& text, bool force)
{
    return stringToInt(text.c_str(), force);
}
int32_t StringConverter::wstringToInt(const wchar_t* text, bool force)
{
    return toInt32(readNumber(text, force, L'.', kIntBounds, FNC_wstringToInt));
}
int32_t StringConverter::wstringToInt(const std::wstring& text, bool force)
{
    return wstringToInt(text.c_str(), force);
}

// Has the same range and narrowing as stringToInt; just the function named in an error differs.
int32_t StringConverter::stringToLong(const char* text, bool force)
{
    return toInt32(readNumber(text, force, '.', kIntBounds, FNC_stringToLong));
}
int32_t StringConverter::stringToLong(const std::string& text, bool force)
{
    return stringToLong(text.c_str(), force);
}
int32_t StringConverter::wstringToLong(const wchar_t* text, bool force)
{
    return toInt32(readNumber(text, force, L'.', kIntBounds, FNC_wstringToLong));
}
int32_t StringConverter::wstringToLong(const std::wstring& text, bool force)
{
    return wstringToLong(text.c_str(), force);
}

// Forced, "256" gives 0 and "-1" gives 255, since the low eight bits are kept.
uint8_t StringConverter::stringToUChar(const char* text, bool force)
{
    return lowBits<uint8_t>(readNumber(text, force, '.', kUCharBounds, FNC_stringToUChar));
}
uint8_t StringConverter::stringToUChar(const std::string& text, bool force)
{
    return stringToUChar(text.c_str(), force);
}
uint8_t StringConverter::wstringToUChar(const wchar_t* text, bool force)
{
    return lowBits<uint8_t>(readNumber(text, force, L'.', kUCharBounds, FNC_wstringToUChar));
}
uint8_t StringConverter::wstringToUChar(const std::wstring& text, bool force)
{
    return wstringToUChar(text.c_str(), force);
}

// A double holds each integer up to 4294967295 exactly, so the way through readNumber loses
// nothing. Forced, "-1" gives 4294967295.
uint32_t StringConverter::stringToUInt(const char* text, bool force)
{
    return lowBits<uint32_t>(readNumber(text, force, '.', kUIntBounds, FNC_stringToUInt));
}
uint32_t StringConverter::stringToUInt(const std::string& text, bool force)
{
    return stringToUInt(text.c_str(), force);
}
uint32_t StringConverter::wstringToUInt(const wchar_t* text, bool force)
{
    return lowBits<uint32_t>(readNumber(text, force, L'.', kUIntBounds, FNC_wstringToUInt));
}
uint32_t StringConverter::wstringToUInt(const std::wstring& text, bool force)
{
    return wstringToUInt(text.c_str(), force);
}

// Differs from stringToUInt just in the function named in an error.
uint32_t StringConverter::stringToULong(const char* text, bool force)
{
    return lowBits<uint32_t>(readNumber(text, force, '.', kUIntBounds, FNC_stringToULong));
}
uint32_t StringConverter::stringToULong(const std::string& text, bool force)
{
    return stringToULong(text.c_str(), force);
}
uint32_t StringConverter::wstringToULong(const wchar_t* text, bool force)
{
    return lowBits<uint32_t>(readNumber(text, force, L'.', kUIntBounds, FNC_wstringToULong));
}
uint32_t StringConverter::wstringToULong(const std::wstring& text, bool force)
{
    return wstringToULong(text.c_str(), force);
}

// Reads in double precision and rounds to float at the end. Forced, "1e39" gives infinity, while
// "1e999", which is beyond double as well, gives 0.
float StringConverter::stringToFloat(const char* text, bool force, char separator)
{
    return toFloat(readNumber(text, force, separator, kFloatBounds, FNC_stringToFloat));
}
float StringConverter::stringToFloat(const std::string& text, bool force, char separator)
{
    return stringToFloat(text.c_str(), force, separator);
}
float StringConverter::wstringToFloat(const wchar_t* text, bool force, wchar_t separator)
{
    return toFloat(readNumber(text, force, separator, kFloatBounds, FNC_wstringToFloat));
}
float StringConverter::wstringToFloat(const std::wstring& text, bool force, wchar_t separator)
{
    return wstringToFloat(text.c_str(), force, separator);
}

// No range is checked for double, so "1.#INF" and "1.#QNAN" are accepted even unforced.
double StringConverter::stringToDouble(const char* text, bool force, char separator)
{
    return readNumber(text, force, separator, kDoubleBounds, FNC_stringToDouble);
}
double StringConverter::stringToDouble(const std::string& text, bool force, char separator)
{
    return stringToDouble(text.c_str(), force, separator);
}
double StringConverter::wstringToDouble(const wchar_t* text, bool force, wchar_t separator)
{
    return readNumber(text, force, separator, kDoubleBounds, FNC_wstringToDouble);
}
double StringConverter::wstringToDouble(const std::wstring& text, bool force, wchar_t separator)
{
    return wstringToDouble(text.c_str(), force, separator);
}

// Forced, the first character counts and the rest is dropped; an empty text gives its terminating
// zero.
char StringConverter::stringToChar(const char* text, bool force)
{
    if (force)
        return (text == nullptr) ? 0 : text[0];
    checkText(text, FNC_stringToChar);
    if (text[1] != 0)
        fail(msg::StringIsTooLong, FNC_stringToChar, __LINE__);
    return text[0];
}

// Unforced, only a single ASCII character passes. Forced, the low eight bits of the first one are
// kept, so U+0141 becomes 0x41, the letter A.
char StringConverter::wstringToChar(const wchar_t* text, bool force)
{
    if (force)
        return (text == nullptr) ? 0 : static_cast<char>(codeOf(text[0]) & 0xFF);
    checkText(text, FNC_wstringToChar);
    if (text[1] != 0)
        fail(msg::StringIsTooLong, FNC_wstringToChar, __LINE__);
    if (codeOf(text[0]) > 127)
        fail(msg::CanNotConvert, FNC_wstringToChar, __LINE__);
    return static_cast<char>(text[0]);
}

wchar_t StringConverter::stringToWChar(const char* text, bool force)
{
    if (!force) {
        checkText(text, FNC_stringToWChar);
        if (text[1] != 0)
            fail(msg::StringIsTooLong, FNC_stringToWChar, __LINE__);
    }
    // Only a forced call can still have a null pointer here; otherwise checkText has thrown.
    if (text == nullptr)
        return 0;
    // signed char fixes the sign whatever the platform's char does. Byte 0xE9 is -23, which an
    // unforced call rejects and a forced one turns into 0xFFE9.
    const signed char byte = static_cast<signed char>(text[0]);
    if (!force && byte < 0)
        fail(msg::CanNotConvert, FNC_stringToWChar, __LINE__);
    // Sign-extended to 16 bits, as a 16-bit wchar_t would hold it.
    return static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(byte)));
}

wchar_t StringConverter::wstringToWChar(const wchar_t* text, bool force)
{
    // A wide character is a 16-bit code: a character above U+FFFF does not fit, forced it keeps
    // its low 16 bits.
    if (force)
        return (text == nullptr) ? 0 : static_cast<wchar_t>(codeOf(text[0]) & 0xFFFF);
    checkText(text, FNC_wstringToWChar);
    if (text[1] != 0)
        fail(msg::StringIsTooLong, FNC_wstringToWChar, __LINE__);
    // Takes effect where wchar_t has 32 bits; a 16-bit code cannot be larger than this.
    if (codeOf(text[0]) > 0xFFFF)
        fail(msg::CanNotConvert, FNC_wstringToWChar, __LINE__);
    return text[0];
}

bool StringConverter::stringToBool(const char* text, bool force)
{
    return readBool(text, force, FNC_stringToBool);
}
bool StringConverter::stringToBool(const std::string& text, bool force)
{
    return stringToBool(text.c_str(), force);
}
bool StringConverter::wstringToBool(const wchar_t* text, bool force)
{
    return readBool(text, force, FNC_wstringToBool);
}
bool StringConverter::wstringToBool(const std::wstring& text, bool force)
{
    return wstringToBool(text.c_str(), force);
}

// Does its own reading because a double has 53 bits of precision and would alter large 64-bit
// numbers. Reading stops at the first character that is no digit, and a text without digits gives
// 0, forced or not. force decides only whether an overflow saturates or throws.
int64_t StringConverter::wstringToInt64(const std::wstring& text, bool force)
{
    // Base-10 reading that saturates like the C library's, without its locale.
    const wchar_t* p = text.c_str();
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The negative side reaches one further: 9223372036854775808 is allowed with a minus sign but
    // not without.
    const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    uint64_t magnitude = 0;
    bool outOfRange = false;
    for (; isDigit(*p); ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Tests before multiplying, so the unsigned arithmetic cannot wrap. For the positive limit
        // and digit 8, (limit - 8) / 10 is 922337203685477579, so 922337203685477580 followed by
        // an 8 is out of range.
        if (outOfRange || magnitude > (limit - digit) / 10) {
            outOfRange = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    // Negating the unsigned magnitude also works for 2 to the power 63, which no int64_t can hold
    // as a positive number.
    int64_t result;
    if (outOfRange)
        result = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    else
        result = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    // The saturated result has the sign of the text, so it can select the message.
    if (outOfRange && !force)
        fail(result < 0 ? msg::NumberIsTooSmall : msg::NumberIsTooBig, FNC_checkConversion, __LINE__);
    return result;
}

namespace {

// Reports no errors: reading ends at the first character that is no hex digit, and a text without
// one gives 0. More than 16 digits push the highest ones out at the top. A minus sign gives the
// two's complement.
uint64_t readHex(const std::wstring& text)
{
    const wchar_t* p = text.c_str();
    while (isBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The prefix may follow a sign. p[1] is read only after p[0] has turned out to be '0' and not
    // the terminator.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        p += 2;
    uint64_t value = 0;
    for (;; ++p) {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<unsigned>(*p - '0');
        else if (*p >= 'a' && *p <= 'f')
            digit = static_cast<unsigned>(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'F')
            digit = static_cast<unsigned>(*p - 'A' + 10);
        else
            break;
        value = (value << 4) | digit;
    }
    return negative ? 0 - value : value;
}

} // namespace

// The cast keeps the low byte, so both "1FF" and "-1" give 255.
uint8_t StringConverter::hexWStringToUChar(const std::wstring& text)
{
    return static_cast<uint8_t>(readHex(text));
}
uint16_t StringConverter::hexWStringToUShort(const std::wstring& text)
{
    return static_cast<uint16_t>(readHex(text));
}
uint32_t StringConverter::hexWStringToUInt(const std::wstring& text)
{
    return static_cast<uint32_t>(readHex(text));
}

// Reverses indexToWString: "[12]" gives 12. The shortest text has two brackets and one character
// between them. The length is tested first because front() and back() need a text that is not
// empty.
uint32_t StringConverter::wstringToIndex(const std::wstring& text)
{
    if (text.size() < 3)
        fail(msg::InvalidIndexFormat, FNC_wstringToIndex, __LINE__);
    if (text.front() != L'[')
        fail(msg::ExpectedIndexBeginBracket, FNC_wstringToIndex, __LINE__);
    if (text.back() != L']')
        fail(msg::ExpectedIndexEndBracket, FNC_wstringToIndex, __LINE__);
    const std::wstring inner = text.substr(1, text.size() - 2);
    // The inner text follows the rules of an unforced number, so "[1e2]" gives 100 and "[-1]"
    // fails as too small. The bounds keep the value within 32 bits, so the cast cuts nothing off.
    return static_cast<uint32_t>(
        truncateToInt64(readNumber(inner.c_str(), false, L'.', kIndexBounds, FNC_wstringToIndex)));
}

// Both pointers must be valid, as compareTexts reads through them without a check.
int StringConverter::compare(const char* a, const char* b, bool caseSensitive)
{
    return compareTexts(a, b, caseSensitive);
}
int StringConverter::compare(const wchar_t* a, const wchar_t* b, bool caseSensitive)
{
    return compareTexts(a, b, caseSensitive);
}
// Ends at the first zero character, so differences behind an embedded zero do not count.
int StringConverter::compare(const std::wstring& a, const std::wstring& b, bool caseSensitive)
{
    return compareTexts(a.c_str(), b.c_str(), caseSensitive);
}

// ================================================================ numbers to text

std::string StringConverter::boolToString(bool value)
{
    return value ? "true" : "false";
}
std::wstring StringConverter::boolToWString(bool value)
{
    return value ? L"true" : L"false";
}
std::string StringConverter::charToString(char value)
{
    return std::string(1, value);
}
std::wstring StringConverter::charToWString(char value)
{
    // A narrow character is Latin-1, as every other narrow text of the framework: 0xE9 is U+00E9.
    return std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(value)));
}
std::wstring StringConverter::wcharToWString(wchar_t value)
{
    return std::wstring(1, value);
}
// Goes through a terminated text, so the character 0 gives an empty string, where charToString
// gives one of length 1. Codes above 0xFF throw.
std::string StringConverter::wcharToString(wchar_t value)
{
    const wchar_t text[2] = {value, 0};
    return wcsToMbs(text);
}
std::string StringConverter::ucharToString(uint8_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::ucharToWString(uint8_t value)
{
    return widenAscii(decimalText(value));
}
std::string StringConverter::shortToString(int16_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::shortToWString(int16_t value)
{
    return widenAscii(decimalText(value));
}
std::wstring StringConverter::ushortToWString(uint16_t value)
{
    return widenAscii(decimalText(value));
}
std::string StringConverter::intToString(int32_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::intToWString(int32_t value)
{
    return widenAscii(decimalText(value));
}
std::string StringConverter::longToString(int32_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::longToWString(int32_t value)
{
    return widenAscii(decimalText(value));
}
std::string StringConverter::uintToString(uint32_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::uintToWString(uint32_t value)
{
    return widenAscii(decimalText(value));
}
std::string StringConverter::ulongToString(uint32_t value)
{
    return decimalText(value);
}
std::wstring StringConverter::ulongToWString(uint32_t value)
{
    return widenAscii(decimalText(value));
}
std::wstring StringConverter::int64ToWString(int64_t value)
{
    return widenAscii(decimalText(value));
}
std::wstring StringConverter::uint64ToWString(uint64_t value)
{
    return widenAscii(decimalText(value));
}
std::wstring StringConverter::indexToWString(uint32_t index)
{
    return format(L"[%1]", uintToWString(index));
}

// 40 is more than the 17 digits there are, so all of them are written, and fixed point is kept up
// to an exponent of 39. 0.1 gives "0.10000000000000001".
std::wstring StringConverter::doubleToWString(double value)
{
    return mbsToWcs(doubleText(value, 40).c_str());
}
std::string StringConverter::doubleToString(double value, int digits)
{
    return doubleText(value, digits);
}
// Widening to double is exact, so the text shows the value the float really holds: 0.1f gives
// "0.10000000149011612".
std::wstring StringConverter::floatToWString(float value)
{
    return doubleToWString(static_cast<double>(value));
}
std::string StringConverter::floatToString(float value)
{
    return doubleToString(static_cast<double>(value), 40);
}

// Sets the separator and sign into the digits of fixedDigits. 1234.5 with two decimals gives
// 1234.50, and 12.7 with none gives 13 without a separator. Negative decimals write a multiple of
// a power of ten: 1234 with -2 gives 12E+2.
std::wstring StringConverter::doubleToFixedWString(double value, int decimals, wchar_t separator)
{
    if (!std::isfinite(value))
        return widenAscii(nonFiniteText(value));
    const FixedDigits fixed = fixedDigits(value, decimals);
    const std::wstring digits = widenAscii(fixed.digits);
    const int p = fixed.point;
    std::wstring text;
    // No digit stands before the point, so a 0 is written there. A negative point also brings the
    // separator and its zeros: digits "5" with point -1 start as "0.0" before the 5 follows.
    if (p <= 0) {
        text += L'0';
        if (p < 0) {
            text += separator;
            text.append(static_cast<size_t>(-p), L'0');
        }
    }
    // Point 0 with digits present takes the else branch, which adds the separator: "13" with point
    // 0 gives 0.13.
    if (p < 0 || static_cast<size_t>(p) >= digits.size()) {
        text += digits;
    } else {
        text += digits.substr(0, static_cast<size_t>(p));
        text += separator;
        text += digits.substr(static_cast<size_t>(p));
    }
    // Rounded away entirely to the left of the point: write a 0 rather than no digit at all.
    if (p > 0 && digits.empty())
        text += L'0';
    if (decimals < 0)
        text += L"E+" + intToWString(-decimals);
    // A value that rounds to zero loses its sign: -0.001 with two decimals gives 0.00, not -0.00.
    const bool allZero = fixed.digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !allZero)
        text.insert(text.begin(), L'-');
    return text;
}

std::wstring StringConverter::uintToHexWString(uint32_t value, bool upperCase, int width)
{
    return toHexWString(upperCase, value, width, 8);
}
// Sign extension fills all 64 bits, of which the limit of 8 digits keeps the 32 that belong to the
// int.
std::wstring StringConverter::intToHexWString(int32_t value, bool upperCase, int width)
{
    return toHexWString(upperCase, static_cast<uint64_t>(static_cast<int64_t>(value)), width, 8);
}
// Four digits hold the 16 bits: -2 in upper case without a width gives FFFE.
std::wstring StringConverter::shortToHexWString(int16_t value, bool upperCase, int width)
{
    return toHexWString(upperCase, static_cast<uint64_t>(static_cast<int64_t>(value)), width, 4);
}
std::wstring StringConverter::ucharToHexWString(uint8_t value, bool upperCase, int width)
{
    return toHexWString(upperCase, value, width, 2);
}
std::string StringConverter::intToHexString(int32_t value, bool upperCase, int width)
{
    return hexText<char>(upperCase, static_cast<uint64_t>(static_cast<int64_t>(value)), width, 8);
}
// Two digits for each byte of a pointer, with leading zeros, so pointer texts have one length on a
// given platform.
std::wstring StringConverter::pointerToHexWString(const void* pointer)
{
    return toHexWString(true, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)),
                        2 * static_cast<int>(sizeof(void*)), 2 * static_cast<int>(sizeof(void*)));
}
std::wstring StringConverter::toHexWString(bool upperCase, uint64_t value, int width, int maxDigits)
{
    return hexText<wchar_t>(upperCase, value, width, maxDigits);
}

// Fills the digits into the pattern from the right, where the lowest one belongs. Once they are
// used up, '#' writes nothing, '0' a zero and '?' a blank. Text in double quotes is copied, and
// other characters fail. "1234" with 0"."000 gives 1.234, and "7" with 000 gives 007.
std::wstring StringConverter::integerNumberToNumericFormattedWString(const std::wstring& digits,
                                                                     const std::wstring& pattern)
{
    const LogName& function = FNC_integerNumberToNumericFormattedWString;
    // Built backwards from the pattern's end; reversed once at the end.
    std::wstring reversed;
    size_t remaining = digits.size();
    bool beginsWithLiteral = false;
    size_t literalLength = 0;
    size_t i = pattern.size();
    while (i > 0) {
        const wchar_t c = pattern[--i];
        switch (c) {
        case L'#':
            if (remaining > 0)
                reversed += digits[--remaining];
            break;
        case L'0':
            reversed += remaining > 0 ? digits[--remaining] : L'0';
            break;
        case L'?':
            reversed += remaining > 0 ? digits[--remaining] : L' ';
            break;
        case L'"': {
            // Search the opening quote; "" inside the literal stands for one quote.
            std::wstring literal;
            bool opened = false;
            while (i > 0) {
                const wchar_t l = pattern[--i];
                if (l != L'"') {
                    literal += l;
                    continue;
                }
                if (i > 0 && pattern[i - 1] == L'"') {
                    literal += L'"';
                    --i;
                    continue;
                }
                opened = true;
                break;
            }
            // The search reached the start of the pattern without meeting the opening quote.
            if (!opened)
                fail(msg::UnsupportedNumericFormat, function, __LINE__);
            // The literal was gathered from its end as well, so the final reversal puts it right.
            reversed += literal;
            // i is 0 only when the literal stands at the very start of the pattern; surplus digits
            // then belong behind it.
            if (i == 0) {
                beginsWithLiteral = true;
                literalLength = literal.size();
            }
            break;
        }
        default:
            fail(msg::UnsupportedNumericFormat, function, __LINE__);
        }
    }
    std::wstring result(reversed.rbegin(), reversed.rend());
    // Digits for which the pattern has no place are not lost: "12345" with 0"."000 gives 12.345.
    // If the pattern starts with the literal "No ", they go in at position 3, behind it.
    const std::wstring rest = digits.substr(0, remaining);
    result.insert(beginsWithLiteral ? literalLength : 0, rest);
    return result;
}

// ================================================================ character sets and text helpers

std::wstring StringConverter::mbsToWcs(const char* text)
{
    if (text == nullptr)
        fail(msg::StringContainsInvalidMultiByteCharacters, FNC_mbsToWcs, __LINE__);
    // Latin-1: every byte is the character with the same code.
    std::wstring result;
    for (const char* p = text; *p; ++p)
        result += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return result;
}

// Reverses mbsToWcs. A character above U+00FF has no byte and throws; it is not replaced by a
// substitute.
std::string StringConverter::wcsToMbs(const wchar_t* text)
{
    if (text == nullptr)
        fail(msg::StringContainsInvalidWideCharacters, FNC_wcsToMbs, __LINE__);
    std::string result;
    for (const wchar_t* p = text; *p; ++p) {
        if (codeOf(*p) > 0xFF)
            fail(msg::StringContainsInvalidWideCharacters, FNC_wcsToMbs, __LINE__);
        result += static_cast<char>(codeOf(*p));
    }
    return result;
}

// Walks the full length of the string, so embedded zeros are kept, whereas wcsToMbs ends at the
// first one.
std::string StringConverter::wstringToSingleByteString(const std::wstring& text)
{
    std::string result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        if (codeOf(c) > 0xFF)
            fail(msg::StringContainsInvalidSingleByteCharacters, FNC_wstringToSingleByteString, __LINE__);
        result += static_cast<char>(codeOf(c));
    }
    return result;
}

// Null becomes the word "nullptr" here, while mbsToWcs throws for it.
std::wstring StringConverter::toWString(const char* text)
{
    return text == nullptr ? L"nullptr" : mbsToWcs(text);
}
std::wstring StringConverter::toWString(const std::string& text)
{
    return mbsToWcs(text.c_str());
}
std::wstring StringConverter::toWString(const wchar_t* text)
{
    return text == nullptr ? L"nullptr" : std::wstring(text);
}
std::string StringConverter::toString(const wchar_t* text)
{
    return text == nullptr ? "nullptr" : wcsToMbs(text);
}
std::string StringConverter::toString(const std::wstring& text)
{
    return wcsToMbs(text.c_str());
}

// Null is taken as an empty text, since a std::string must not be built from a null pointer.
std::string StringConverter::toUpper(const char* text)
{
    return upper(std::string(text ? text : ""));
}
std::string StringConverter::toUpper(const std::string& text)
{
    return upper(text);
}
std::wstring StringConverter::toUpper(const wchar_t* text)
{
    return upper(std::wstring(text ? text : L""));
}
std::wstring StringConverter::toUpper(const std::wstring& text)
{
    return upper(text);
}
std::string StringConverter::toLower(const char* text)
{
    return lower(std::string(text ? text : ""));
}
std::string StringConverter::toLower(const std::string& text)
{
    return lower(text);
}
std::wstring StringConverter::toLower(const wchar_t* text)
{
    return lower(std::wstring(text ? text : L""));
}
std::wstring StringConverter::toLower(const std::wstring& text)
{
    return lower(text);
}

// Reads at most count characters and ends early at a zero. Codes below 32 or above 122 become
// decimal references, so the result is plain ASCII: U+00E9 is written as reference 233 and '{' as
// reference 123.
std::wstring StringConverter::toXmlWString(const wchar_t* text, unsigned count)
{
    std::wstring result;
    if (text == nullptr)
        return result;
    for (unsigned i = 0; i < count && text[i] != 0; ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'"': result += L"&quot;"; break;
        case L'&': result += L"&amp;"; break;
        case L'\'': result += L"&apos;"; break;
        case L'<': result += L"&lt;"; break;
        case L'>': result += L"&gt;"; break;
        default:
            // A character above U+FFFF is written as its one code point.
            if (codeOf(c) < 32 || codeOf(c) > 122)
                result += L"&#" + widenAscii(decimalText(codeOf(c))) + L';';
            else
                result += c;
        }
    }
    return result;
}

// Escapes just the five markup characters. Unlike the overload with a count it leaves the others
// as they are, so the result may hold control and non-ASCII characters.
std::wstring StringConverter::toXmlWString(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
        case L'"': result += L"&quot;"; break;
        case L'&': result += L"&amp;"; break;
        case L'\'': result += L"&apos;"; break;
        case L'<': result += L"&lt;"; break;
        case L'>': result += L"&gt;"; break;
        default: result += c;
        }
    }
    return result;
}

// Replaces %1 to %9 in a single pass. Inserted text is not looked at again, so an argument that
// contains "%2" stays as it is. One digit is read: "%10" is the first argument followed by a 0. A
// '%' without such a digit is copied.
std::wstring StringConverter::format(const std::wstring& formatText, const std::wstring& a1,
                                     const std::wstring& a2, const std::wstring& a3,
                                     const std::wstring& a4, const std::wstring& a5,
                                     const std::wstring& a6, const std::wstring& a7,
                                     const std::wstring& a8, const std::wstring& a9)
{
    const std::wstring* arguments[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};
    std::wstring result;
    result.reserve(formatText.size());
    for (size_t i = 0; i < formatText.size(); ++i) {
        const wchar_t c = formatText[i];
        // The length is tested before the next character is read, so a '%' at the very end is
        // copied like other text.
        if (c == L'%' && i + 1 < formatText.size() && formatText[i + 1] >= L'1'
            && formatText[i + 1] <= L'9') {
            result += *arguments[formatText[i + 1] - L'1'];
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// Removes the one given character, not blanks in general.
std::wstring StringConverter::trim(const std::wstring& text, bool trimEnd, bool trimStart,
                                   wchar_t character)
{
    size_t begin = 0;
    size_t end = text.size();
    if (trimStart) {
        while (begin < end && text[begin] == character)
            ++begin;
    }
    // end cannot pass begin, so a text made only of that character gives an empty result and the
    // length for substr does not wrap.
    if (trimEnd) {
        while (end > begin && text[end - 1] == character)
            --end;
    }
    return text.substr(begin, end - begin);
}

// Changes text in place. The result is no count: it is 0 if search and replacement are equal and
// -1 otherwise, even if nothing was found.
int StringConverter::replaceAll(std::wstring& text, const std::wstring& search,
                                const std::wstring& replacement)
{
    if (search == replacement)
        return 0;
    if (search.empty())
        return -1;  // nothing to look for; an empty search would never end
    size_t position = 0;
    while ((position = text.find(search, position)) != std::wstring::npos) {
        text.replace(position, search.size(), replacement);
        // Moves past the inserted text, so replacing "a" by "aa" comes to an end.
        position += replacement.size();
    }
    return -1;
}

std::wstring StringConverter::replaceAll(const std::wstring& text, const std::wstring& search,
                                         const std::wstring& replacement, bool caseSensitive)
{
    if (caseSensitive) {
        std::wstring copy = text;
        replaceAll(copy, search, replacement);
        return copy;
    }
    if (search.empty())
        return text;
    // Upper-casing changes ASCII letters only, so positions in the copies are positions in text.
    const std::wstring upperText = upper(text);
    const std::wstring upperSearch = upper(search);
    std::wstring result;
    size_t start = 0;
    size_t found;
    while ((found = upperText.find(upperSearch, start)) != std::wstring::npos) {
        // Copies from the original and not from the upper-case copy, so the parts between the
        // matches keep their case.
        result.append(text, start, found - start);
        result += replacement;
        start = found + upperSearch.size();
    }
    result.append(text, start, std::wstring::npos);
    return result;
}

// Prefix and suffix frame the whole list once, not each item: "a" and "b" with ", ", "(" and ")"
// give "(a, b)". An empty list gives an empty text without the frame.
std::wstring StringConverter::join(const std::vector<std::wstring>& items,
                                   const std::wstring& separator, const std::wstring& prefix,
                                   const std::wstring& suffix)
{
    if (items.empty())
        return {};
    std::wstring result = prefix + items.front();
    for (size_t i = 1; i < items.size(); ++i)
        result += separator + items[i];
    return result + suffix;
}

// Adds to what parts already holds; a caller that wants the new parts alone has to pass an empty
// container.
void StringConverter::split(const std::wstring& text, const std::wstring& separator,
                            std::vector<std::wstring>& parts)
{
    splitInto(text, separator, parts);
}

void StringConverter::split(const std::wstring& text, const std::wstring& separator,
                            std::deque<std::wstring>& parts)
{
    splitInto(text, separator, parts);
}

} // namespace kvo
