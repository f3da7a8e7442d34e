#pragma once

#include "kvo/base/storage/encoderbase.h"

namespace kvo::base {

// UTF-16LE, as Windows writes it; byte-order mark FF FE.
class Utf16Encoder : public CharacterEncoderBase
{
public:
    Utf16Encoder();

    using CharacterEncoderBase::write;
    const char* getName() const override { return "UTF-16"; }
    uint32_t writeByteOrderMark(StreamBase& stream) override;
    uint32_t writeText(const std::wstring& text, StreamBase& stream) override;
};

// UTF-8; byte-order mark EF BB BF.
class Utf8Encoder : public CharacterEncoderBase
{
public:
    explicit Utf8Encoder(wchar_t replacement);

    using CharacterEncoderBase::write;
    const char* getName() const override { return "UTF-8"; }
    uint32_t writeByteOrderMark(StreamBase& stream) override;
    uint32_t writeText(const std::wstring& text, StreamBase& stream) override;
};

// 7-bit ASCII; no byte-order mark.
class Ascii7BitEncoder : public CharacterEncoderBase
{
public:
    explicit Ascii7BitEncoder(wchar_t replacement);

    using CharacterEncoderBase::write;
    const char* getName() const override { return "ascii-7bit"; }
    uint32_t writeByteOrderMark(StreamBase& stream) override;
    uint32_t writeText(const std::wstring& text, StreamBase& stream) override;
};

class Utf8Converter
{
public:
    // Writes the text as UTF-8 and returns the number of bytes; adds the replacements made
    // to the counter. The text may hold code points or UTF-16 surrogate pairs.
    static uint32_t encode(const std::wstring& text, StreamBase& stream, wchar_t replacement,
                           uint32_t& replacements);
};

} // namespace kvo::base
