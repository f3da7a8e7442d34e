/*
 * Turns wide text into UTF-16LE, UTF-8 or 7-bit ASCII bytes and writes them to a stream. The
 * UTF-16 encoder works chunk by chunk through a small stack block and sends narrow text, numbers
 * and truth values through writeBytes. The UTF-8 and ASCII encoders gather the whole text first
 * and write it once; a character they cannot encode becomes the replacement character, or raises
 * an exception when that is 0. They report their replacements through addNumberOfReplacements, and
 * the writing methods return the number of bytes written.
 */
#include "kvo/base/storage/textencoders.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cwchar>
#include <string>

namespace kvo::base {

namespace {

// The lead byte tells the length and the later bytes carry six bits each: U+20AC becomes E2 82 AC,
// U+1F600 becomes F0 9F 98 80. Expects a code of at most U+10FFFF.
void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void writeBytes(StreamBase& stream, const std::string& bytes)
{
    if (!bytes.empty())
        stream.write(static_cast<const void*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

Utf16Encoder::Utf16Encoder()
    : CharacterEncoderBase(0)
{
}

uint32_t Utf16Encoder::writeByteOrderMark(StreamBase& stream)
{
    static const unsigned char bom[] = {0xFF, 0xFE};
    stream.write(static_cast<const void*>(bom), 2);
    return 2;
}

uint32_t Utf16Encoder::writeText(const std::wstring& text, StreamBase& stream)
{
    return writeUnits(text.data(), text.size(), stream);
}

uint32_t Utf16Encoder::writeUnits(const wchar_t* text, size_t length, StreamBase& stream)
{
    constexpr size_t Chunk = 512;
    // A character above U+FFFF takes a surrogate pair of four bytes, hence four bytes of room for
    // each of the 512 characters.
    char block[4 * Chunk];
    uint32_t total = 0;
    for (size_t done = 0; done < length; done += Chunk) {
        const size_t bytes = putUtf16Le(block, text + done, std::min(Chunk, length - done));
        stream.write(static_cast<const void*>(block), static_cast<uint32_t>(bytes));
        total += static_cast<uint32_t>(bytes);
    }
    return total;
}

uint32_t Utf16Encoder::writeBytes(const char* text, size_t length, StreamBase& stream)
{
    constexpr size_t Chunk = 1024;
    char block[2 * Chunk];
    uint32_t total = 0;
    for (size_t done = 0; done < length; done += Chunk) {
        const size_t count = std::min(Chunk, length - done);
        for (size_t i = 0; i < count; ++i) {
            // The byte is the low half and zero the high one: 41 becomes 41 00, and E9 becomes E9
            // 00, the character U+00E9. Bytes are not read as UTF-8, so a multibyte sequence comes
            // out as separate characters.
            block[2 * i] = text[done + i];
            block[2 * i + 1] = 0;
        }
        stream.write(static_cast<const void*>(block), static_cast<uint32_t>(2 * count));
        total += static_cast<uint32_t>(2 * count);
    }
    return total;
}

namespace {

template <typename T>
uint32_t writeDecimal(Utf16Encoder& encoder, T value, StreamBase& stream)
{
    // Room enough for a 64-bit value, which needs 20 characters at most, sign included. to_chars
    // adds no terminating zero, so the length comes from the returned pointer.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return encoder.writeBytes(digits, static_cast<size_t>(result.ptr - digits), stream);
}

} // namespace

uint32_t Utf16Encoder::write(const char* text, StreamBase& stream)
{
    return writeBytes(text, std::strlen(text), stream);
}

uint32_t Utf16Encoder::write(const wchar_t* text, StreamBase& stream)
{
    return writeUnits(text, std::wcslen(text), stream);
}

uint32_t Utf16Encoder::write(const std::string& text, StreamBase& stream)
{
    return writeBytes(text.data(), text.size(), stream);
}

uint32_t Utf16Encoder::write(unsigned long long value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(unsigned long value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(unsigned int value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(long long value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(long value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(int value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(unsigned short value, StreamBase& stream) { return writeDecimal(*this, value, stream); }
uint32_t Utf16Encoder::write(short value, StreamBase& stream) { return writeDecimal(*this, value, stream); }

uint32_t Utf16Encoder::write(unsigned char value, StreamBase& stream)
{
    return writeDecimal(*this, static_cast<unsigned>(value), stream);
}

uint32_t Utf16Encoder::write(bool value, StreamBase& stream)
{
    // The lengths are spelled out and must match the literals.
    return value ? writeBytes("true", 4, stream) : writeBytes("false", 5, stream);
}

Utf8Encoder::Utf8Encoder(wchar_t replacement)
    : CharacterEncoderBase(replacement)
{
}

uint32_t Utf8Encoder::writeByteOrderMark(StreamBase& stream)
{
    static const unsigned char bom[] = {0xEF, 0xBB, 0xBF};
    stream.write(static_cast<const void*>(bom), 3);
    return 3;
}

uint32_t Utf8Encoder::writeText(const std::wstring& text, StreamBase& stream)
{
    uint32_t replacements = 0;
    const uint32_t bytes = Utf8Converter::encode(text, stream, getReplacementCharacter(), replacements);
    // Reached only when encode returns; if it throws, replacements made up to then go uncounted.
    addNumberOfReplacements(replacements);
    return bytes;
}

uint32_t Utf8Converter::encode(const std::wstring& text, StreamBase& stream, wchar_t replacement,
                               uint32_t& replacements)
{
    // The bytes go out in one write; on failure the characters before the fault are written
    // first, as a character-by-character writer would have left them.
    std::string out;
    out.reserve(text.size());
    uint32_t replaced = 0;
    // Does not return, so the code after a call can rely on its check having passed. The caller's
    // counter is still untouched then, as it is raised at the very end.
    auto fail = [&](const LogMessage& message) {
        writeBytes(stream, out);
        throw kvo::makeException(message, KVO_HERE(FNC_encode, CLS_Utf8Converter));
    };
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        const uint32_t u = static_cast<uint32_t>(text[i]);
        uint32_t code = u;
        if (isHighSurrogate(u)) {
            // With nothing after it the text is cut off in mid-pair, which fails even when a
            // replacement is set.
            if (i + 1 == length)
                fail(msg::IllegalUtf16Sequence);
            const uint32_t v = static_cast<uint32_t>(text[i + 1]);
            if (isLowSurrogate(v)) {
                // Each half carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, in hex.
                code = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                ++i;
            } else if (replacement != 0) {
                // Just the lone high surrogate is replaced; the character after it is looked at in
                // the next round, so D83D followed by "a" gives "?a" when the replacement is "?".
                code = static_cast<uint32_t>(replacement);
                ++replaced;
            } else {
                fail(msg::UnpairedHighSurrogate);
            }
        } else if (isLowSurrogate(u) || u > 0x10FFFF) {
            // A low surrogate gets here when no high one came before it. Values above U+10FFFF can
            // occur where wchar_t has 32 bits.
            if (replacement == 0)
                fail(msg::IllegalUtf16Character);
            code = static_cast<uint32_t>(replacement);
            ++replaced;
        }
        appendUtf8(out, code);
    }
    writeBytes(stream, out);
    replacements += replaced;
    return static_cast<uint32_t>(out.size());
}

Ascii7BitEncoder::Ascii7BitEncoder(wchar_t replacement)
    : CharacterEncoderBase(replacement)
{
}

uint32_t Ascii7BitEncoder::writeByteOrderMark(StreamBase&)
{
    return 0;
}

uint32_t Ascii7BitEncoder::writeText(const std::wstring& text, StreamBase& stream)
{
    std::string out;
    out.reserve(text.size());
    uint32_t replaced = 0;
    const wchar_t replacement = getReplacementCharacter();
    for (wchar_t c : text) {
        // The unsigned cast keeps a negative wchar_t, possible where the type is signed, from
        // passing as ASCII.
        if (static_cast<uint32_t>(c) < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (replacement != 0) {
            // Masked to seven bits so the output stays ASCII: a replacement of U+00BF is written
            // as 3F, the question mark.
            out.push_back(static_cast<char>(static_cast<uint32_t>(replacement) & 0x7F));
            ++replaced;
        } else {
            writeBytes(stream, out);
            throw kvo::makeException(msg::IllegalCharacter, KVO_HERE(FNC_write, CLS_Ascii7BitEncoder));
        }
    }
    writeBytes(stream, out);
    addNumberOfReplacements(replaced);
    // One byte went out for each character, replaced or not, so the text length is the byte count.
    return static_cast<uint32_t>(text.size());
}

} // namespace kvo::base
