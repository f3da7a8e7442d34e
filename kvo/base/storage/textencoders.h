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

    // The bytes these write are those of the texts the base class would build first; writers
    // call them once per tag and value, so they encode straight into a small block instead.
    uint32_t write(const char* text, StreamBase& stream) override;
    uint32_t write(const wchar_t* text, StreamBase& stream) override;
    uint32_t write(const std::string& text, StreamBase& stream) override;
    uint32_t write(unsigned long long value, StreamBase& stream) override;
    uint32_t write(unsigned long value, StreamBase& stream) override;
    uint32_t write(unsigned int value, StreamBase& stream) override;
    uint32_t write(long long value, StreamBase& stream) override;
    uint32_t write(long value, StreamBase& stream) override;
    uint32_t write(int value, StreamBase& stream) override;
    uint32_t write(unsigned short value, StreamBase& stream) override;
    uint32_t write(short value, StreamBase& stream) override;
    uint32_t write(unsigned char value, StreamBase& stream) override;
    uint32_t write(bool value, StreamBase& stream) override;

    // Code units, and bytes each widened to the character of the same code.
    uint32_t writeUnits(const wchar_t* text, size_t length, StreamBase& stream);
    uint32_t writeBytes(const char* text, size_t length, StreamBase& stream);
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
