#include "kvo/math/formio.h"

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

} // namespace

FormTextReader::FormTextReader(std::wstring text)
    : m_text(std::move(text))
{
}

FormTextReader FormTextReader::fromUtf16(const std::vector<uint8_t>& bytes)
{
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return FormTextReader(std::move(text));
}

bool FormTextReader::isEndOfFile()
{
    if (m_position >= m_text.size())
        m_endOfFile = true;
    return m_endOfFile;
}

std::wstring FormTextReader::readLine()
{
    if (m_endOfFile)
        throwEndOfInput(FNC_readLine);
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

FormTextWriter& FormTextWriter::operator<<(const std::wstring& text)
{
    m_text += text;
    return *this;
}

FormTextWriter& FormTextWriter::operator<<(const wchar_t* text)
{
    m_text += text;
    return *this;
}

FormTextWriter& FormTextWriter::operator<<(double value)
{
    m_text += StringConverter::doubleToWString(value);
    return *this;
}

FormTextWriter& FormTextWriter::operator<<(uint32_t value)
{
    m_text += StringConverter::uintToWString(value);
    return *this;
}

std::vector<uint8_t> FormTextWriter::toUtf16() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_text.size() * 2);
    for (wchar_t c : m_text) {
        const uint32_t code = static_cast<uint32_t>(c);
        auto put = [&bytes](uint32_t unit) {
            bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
        };
        if (code > 0xFFFF) {                      // a surrogate pair, as Windows writes it
            const uint32_t v = code - 0x10000;
            put(0xD800 | (v >> 10));
            put(0xDC00 | (v & 0x3FF));
        } else {
            put(code);
        }
    }
    return bytes;
}

FormBinaryReader::FormBinaryReader(std::vector<uint8_t> bytes)
    : m_bytes(std::move(bytes))
{
}

void FormBinaryReader::readBytes(void* value, size_t count)
{
    if (getRemaining() < count)
        throwEndOfInput(FNC_read);
    std::memcpy(value, m_bytes.data() + m_position, count);
    m_position += count;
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

FormBinaryWriter& FormBinaryWriter::write(double value)
{
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
    return *this;
}

FormBinaryWriter& FormBinaryWriter::write(uint32_t value)
{
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
    return *this;
}

} // namespace kvo::math
