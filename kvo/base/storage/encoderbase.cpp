/*
 * Turns values of the basic types into wide text and passes the text to writeText(), which a
 * derived class implements for its encoding. The byte count that writeText() returns is handed
 * back unchanged. The class also holds the replacement character and a running count of
 * replacements for the derived encoders to use.
 */
#include "kvo/base/storage/encoderbase.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace kvo::base {

namespace {

template <typename T>
std::wstring decimal(T value)
{
    // The longest 64-bit value takes 20 characters, sign included, so the conversion cannot run
    // out of room and its error code is not examined.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return std::wstring(digits, result.ptr);
}

// Maps each byte to the character of the same number, 0 to 255. Without the cast through unsigned
// char, 0xE9 would become a negative value where char is signed.
std::wstring widen(const char* bytes, size_t length)
{
    std::wstring text(length, L'\0');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
}

} // namespace

// The replacement is a 16-bit character: one above U+FFFF throws "Can not convert.".
CharacterEncoderBase::CharacterEncoderBase(wchar_t replacement)
    : m_replacement(ValueConverter::wcharToWChar(replacement, false))
{
}

void CharacterEncoderBase::addNumberOfReplacements(uint32_t count)
{
    // Compared by subtraction, because the sum itself could wrap. At 4294967290 another 5 still
    // fit, while 6 throw and leave the counter as it was.
    if (count > std::numeric_limits<uint32_t>::max() - m_replacements)
        throw kvo::makeException(msg::TooManyEncodingErrors,
                                 KVO_HERE(FNC_addNumberOfReplacements, CLS_CharacterEncoderBase));
    m_replacements += count;
}

uint32_t CharacterEncoderBase::write(const void* pointer, StreamBase& stream)
{
    // Every hexadecimal digit of the address: 16 on a 64-bit build.
    static const char hex[] = "0123456789ABCDEF";
    auto value = reinterpret_cast<uintptr_t>(pointer);
    std::wstring text(2 * sizeof(uintptr_t), L'0');
    // Fills from the last digit backwards, four bits at a time, so leading zeros stay: 0x1A2B ends
    // in 1A2B after twelve zeros on a 64-bit build.
    for (size_t i = text.size(); i-- > 0; value >>= 4)
        text[i] = static_cast<wchar_t>(hex[value & 0xF]);
    return writeText(text, stream);
}

uint32_t CharacterEncoderBase::write(const char* text, StreamBase& stream)
{
    return writeText(widen(text, std::strlen(text)), stream);
}

uint32_t CharacterEncoderBase::write(const wchar_t* text, StreamBase& stream)
{
    // Empty text returns before writeText() is reached, unlike in the other text overloads.
    if (*text == L'\0')
        return 0;
    return writeText(std::wstring(text), stream);
}

// The length comes from the string, so embedded zero characters are written too; the pointer
// overloads stop at the first one.
uint32_t CharacterEncoderBase::write(const std::string& text, StreamBase& stream)
{
    return writeText(widen(text.data(), text.size()), stream);
}

uint32_t CharacterEncoderBase::write(const std::wstring& text, StreamBase& stream)
{
    return writeText(text, stream);
}

uint32_t CharacterEncoderBase::write(double value, StreamBase& stream)
{
    return writeText(kvo::StringConverter::doubleToWString(value), stream);
}

// Goes through the virtual double overload, so a derived class that changes the form of a double
// changes that of a float as well.
uint32_t CharacterEncoderBase::write(float value, StreamBase& stream)
{
    return write(static_cast<double>(value), stream);
}

uint32_t CharacterEncoderBase::write(unsigned long long value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(unsigned long value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(unsigned int value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(long long value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(long value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(int value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(unsigned short value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

uint32_t CharacterEncoderBase::write(short value, StreamBase& stream)
{
    return writeText(decimal(value), stream);
}

// Written as a number: the value 65 gives the two characters 65. A plain char takes a different
// way, through charToWString().
uint32_t CharacterEncoderBase::write(unsigned char value, StreamBase& stream)
{
    return writeText(decimal(static_cast<unsigned>(value)), stream);
}

uint32_t CharacterEncoderBase::write(char value, StreamBase& stream)
{
    return writeText(StringConverter::charToWString(value), stream);
}

uint32_t CharacterEncoderBase::write(bool value, StreamBase& stream)
{
    return writeText(value ? L"true" : L"false", stream);
}

} // namespace kvo::base
