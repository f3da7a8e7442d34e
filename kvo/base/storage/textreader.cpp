/*
 * Decodes a stream into a fixed character buffer and cuts it into lines. m_index marks the next
 * unread character and m_size the end of the decoded ones; once they meet, readLine and
 * isEndOfFile refill the buffer, and a fill that yields nothing sets m_endOfInput for good.
 * Callers should ask isEndOfFile before each readLine, which throws after the end.
 */
#include "kvo/base/storage/textreader.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

TextReader::TextReader(StreamBase* stream, bool strip, const std::wstring& separator)
    : TextReader(stream, new Utf16Decoder(), strip, separator)
{
}

TextReader::TextReader(StreamBase* stream, CharacterDecoderBase* decoder, bool strip,
                       const std::wstring& separator)
    : m_stream(stream)
    , m_decoder(decoder)
    , m_buffer(new wchar_t[BufferSize])
    , m_strip(strip)
    , m_separator(separator)
{
}

uint32_t TextReader::fill(uint32_t at, uint32_t count)
{
    return m_decoder->decode(m_buffer.get() + at, count, *m_stream);
}

std::wstring TextReader::readLine()
{
    os::MutexLock guard(m_bufferLock);
    if (m_endOfInput)
        throw kvo::makeException(msg::EndOfFileReached, KVO_HERE(FNC_readLine, CLS_TextReader));

    wchar_t* const buffer = m_buffer.get();
    const auto separatorLength = static_cast<uint32_t>(m_separator.size());
    uint32_t start = m_index;
    uint32_t matched = 0;
    std::wstring line;
    while (matched < separatorLength) {
        if (m_index >= m_size) {
            // Keep the separator characters matched so far: the rest may follow in the next fill.
            line.append(buffer + start, buffer + (m_index - matched));
            for (uint32_t k = 0; k < matched; ++k)
                buffer[k] = m_separator[k];
            // Decoding goes on behind the kept characters: with CR LF and a fill ending in CR,
            // buffer[0] holds CR and the new text starts at index 1.
            m_index = matched;
            start = 0;
            const uint32_t count = fill(matched, BufferSize - matched);
            m_size = matched + count;
            if (count == 0) {
                m_endOfInput = true;
                break;
            }
        }
        // A mismatch starts the search again after the mismatching character.
        matched = buffer[m_index] == m_separator[matched] ? matched + 1 : 0;
        ++m_index;
    }
    line.append(buffer + start, buffer + m_index);
    // At the end of input matched may fall short, and a partial separator then stays in the line.
    if (matched == separatorLength && separatorLength > 0 && m_strip)
        line.erase(line.size() - separatorLength);
    return line;
}

bool TextReader::isEndOfFile()
{
    os::MutexLock guard(m_bufferLock);
    if (m_index >= m_size && !m_endOfInput) {
        m_index = 0;
        m_size = fill(0, BufferSize);
        if (m_size == 0)
            m_endOfInput = true;
    }
    return m_endOfInput;
}

std::wstring TextReader::readToEnd()
{
    // isEndOfFile and readLine take the same lock again, so it must allow re-entry by its own
    // thread.
    os::MutexLock guard(m_bufferLock);
    std::wstring text;
    while (!isEndOfFile())
        text += readLine();
    return text;
}

} // namespace kvo::base
