/*
 * Turns UTF-16LE text and little-endian binary streams into lines, fields and numbers, and writes
 * such binary numbers. Text is decoded completely when the reader is constructed, so reading lines
 * only moves a position through memory; a caller passes a line on to the tokenizer, which cuts it
 * at the separator and converts fields on request. The binary reader and writer work directly on
 * the stream, which they hold by reference and which must outlive them. Reading past the end
 * throws InvalidFormat in the readers and the tokenizer alike.
 */
#include "kvo/math/formio.h"

#include "kvo/base/streambase.h"
#include "kvo/exception.h"
#include "kvo/math/messages.h"
#include "kvo/stringconverter.h"

#include <cstring>
#include <utility>

namespace kvo::math {

namespace {

[[noreturn]] void throwEndOfInput(const LogName& function)
{
    throw makeException(msg::InvalidFormat, {}, KVO_HERE(function, CLS_FormIo));
}

// Code units as Windows wrote them; a surrogate pair becomes one code point.
std::wstring decodeUtf16(base::StreamBase& stream)
{
    std::wstring text;
    uint8_t buffer[4096];
    // A high surrogate and an odd byte are carried from one read to the next, because a buffer may
    // end in the middle of a pair or of a code unit.
    uint32_t pendingHigh = 0;
    bool hasOddByte = false;
    uint8_t oddByte = 0;
    for (;;) {
        const uint32_t count = stream.read(buffer, sizeof buffer);
        if (count == 0)
            break;
        uint32_t i = 0;
        auto take = [&](uint32_t unit) {
            if (unit >= 0xD800 && unit < 0xDC00) {
                // Two high surrogates in a row: the first has no partner and is kept as it is.
                if (pendingHigh)
                    text += static_cast<wchar_t>(pendingHigh);
                pendingHigh = unit;
                return;
            }
            if (unit >= 0xDC00 && unit < 0xE000 && pendingHigh) {
                // Needs a wchar_t of more than 16 bits. For 0xD83D, 0xDE00 the sum is 0x10000 +
                // 0xF400 + 0x200 = 0x1F600.
                text += static_cast<wchar_t>(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                return;
            }
            if (pendingHigh) {
                text += static_cast<wchar_t>(pendingHigh);
                pendingHigh = 0;
            }
            text += static_cast<wchar_t>(unit);
        };
        // The carried byte is the low half: 0x41 at the end of one read and 0x00 at the start of
        // the next give 0x0041. The count is at least 1 here, so buffer[0] is valid.
        if (hasOddByte) {
            take(oddByte | (buffer[0] << 8));
            hasOddByte = false;
            i = 1;
        }
        for (; i + 1 < count; i += 2)
            take(buffer[i] | (buffer[i + 1] << 8));
        if (i < count) {
            oddByte = buffer[i];
            hasOddByte = true;
        }
    }
    if (pendingHigh)
        text += static_cast<wchar_t>(pendingHigh);
    return text;                                  // an odd last byte is dropped
}

} // namespace

FormTextReader::FormTextReader(base::StreamBase& stream)
    : m_text(decodeUtf16(stream))
{
}

FormTextReader::FormTextReader(std::wstring text)
    : m_text(std::move(text))
{
}

bool FormTextReader::isEndOfFile()
{
    // Asking also sets the flag, which affects readLine. After the line of "a\r\n" this returns
    // true and a further readLine throws; without the question, readLine would return one empty
    // last line.
    if (m_position >= m_text.size())
        m_endOfFile = true;
    return m_endOfFile;
}

std::wstring FormTextReader::readLine()
{
    if (m_endOfFile)
        throwEndOfInput(FNC_readLine);
    // Only the pair ends a line; a single CR or LF stays part of the text.
    const size_t end = m_text.find(L"\r\n", m_position);
    std::wstring line;
    if (end == std::wstring::npos) {
        line = m_text.substr(m_position);
        m_position = m_text.size();
        m_endOfFile = true;
    } else {
        line = m_text.substr(m_position, end - m_position);
        m_position = end + 2;
    }
    return line;
}

FormTokenizer::FormTokenizer(std::wstring text, wchar_t separator)
    : m_text(std::move(text))
    , m_separator(separator)
{
}

// A text that ends with a separator, and the empty text, end with one empty field.
std::wstring FormTokenizer::next()
{
    // Equality is still allowed, as it stands for the empty field after a final separator. With
    // ';', "a;" gives "a" and then "" at position 2, after which position 3 throws.
    if (m_position > m_text.size())
        throwEndOfInput(FNC_next);
    size_t end = m_text.find(m_separator, m_position);
    if (end == std::wstring::npos)
        end = m_text.size();
    std::wstring field = m_text.substr(m_position, end - m_position);
    m_position = end + 1;
    return field;
}

double FormTokenizer::nextDouble()
{
    return StringConverter::wstringToDouble(next(), false, L'.');
}

uint32_t FormTokenizer::nextUInt()
{
    return StringConverter::wstringToUInt(next(), false);
}

FormBinaryReader::FormBinaryReader(base::StreamBase& stream)
    : m_stream(stream)
{
}

uint64_t FormBinaryReader::getRemaining() const
{
    const uint64_t size = m_stream.getSize();
    const uint64_t position = m_stream.getPosition();
    // The test keeps the unsigned subtraction from wrapping to a huge number when the position
    // lies beyond the end.
    return position < size ? size - position : 0;
}

void FormBinaryReader::readBytes(void* value, uint32_t count)
{
    // A short read counts as the end of input, even if some bytes arrived.
    if (m_stream.read(value, count) != count)
        throwEndOfInput(FNC_read);
}

// The stored forms are little-endian, as is this platform.
double FormBinaryReader::readDouble()
{
    double value = 0.0;
    readBytes(&value, sizeof value);
    return value;
}

uint32_t FormBinaryReader::readUInt()
{
    uint32_t value = 0;
    readBytes(&value, sizeof value);
    return value;
}

FormBinaryWriter::FormBinaryWriter(base::StreamBase& stream)
    : m_stream(stream)
{
}

// Returns the writer so that calls can be chained. The argument's type selects the stored width, 8
// bytes here and 4 for a count; a plain int is ambiguous between the two overloads and needs a
// cast.
FormBinaryWriter& FormBinaryWriter::write(double value)
{
    m_stream.write(static_cast<const void*>(&value), sizeof value);
    return *this;
}

FormBinaryWriter& FormBinaryWriter::write(uint32_t value)
{
    m_stream.write(static_cast<const void*>(&value), sizeof value);
    return *this;
}

} // namespace kvo::math
