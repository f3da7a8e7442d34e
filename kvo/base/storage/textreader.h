// kvo/base/storage/textreader.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/characterdecoder.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/mutex.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::base {

// Cuts the decoded text of a stream into lines at a separator string (CR LF in the system's
// text files). Several threads may take lines from one reader; each line is read whole.
class TextReader : public SmartBody
{
public:
    static constexpr uint32_t BufferSize = 4096;

    // With a UTF-16 decoder.
    TextReader(StreamBase* stream, bool strip, const std::wstring& separator);
    TextReader(StreamBase* stream, CharacterDecoderBase* decoder, bool strip, const std::wstring& separator);

    // The next line, with its separator unless the reader strips it; the text after the last
    // separator is the last line. Fails with "End of file reached." once the input has ended.
    std::wstring readLine();
    // True once the input has ended; refills the buffer when it is used up.
    bool isEndOfFile();
    // The rest of the lines, one after the other.
    std::wstring readToEnd();

private:
    // Decodes up to count characters into the buffer at index `at`; returns how many.
    uint32_t fill(uint32_t at, uint32_t count);

    os::Mutex m_bufferLock;
    SmartItem<StreamBase> m_stream;
    SmartItem<CharacterDecoderBase> m_decoder;
    std::unique_ptr<wchar_t[]> m_buffer;
    uint32_t m_size = 0;
    uint32_t m_index = 0;
    bool m_strip;
    std::wstring m_separator;
    bool m_endOfInput = false;
};

} // namespace kvo::base
