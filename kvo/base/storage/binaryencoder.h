// kvo/base/storage/binaryencoder.h
#pragma once

#include "kvo/base/storage/encoderbase.h"

namespace kvo::base {

// The abstract binary encoder: values as bytes, without text.
class BinaryEncoder : public EncoderBase
{
};

// "BIN-NATIVE": every value as the bytes a Windows build holds in memory (little-endian,
// IEEE 754, 32-bit long, UTF-16LE text), one after the other, without tags, lengths or padding.
class NativeBinaryEncoder : public BinaryEncoder
{
public:
    NativeBinaryEncoder() = default;

    const char* getName() const override { return "BIN-NATIVE"; }
    // The unsigned int 0x01020304, written through this encoder's own unsigned-int write.
    uint32_t writeByteOrderMark(StreamBase& stream) override;
    uint32_t write(const void* pointer, StreamBase& stream) override;
    uint32_t write(const char* text, StreamBase& stream) override;
    uint32_t write(const wchar_t* text, StreamBase& stream) override;
    uint32_t write(const std::string& text, StreamBase& stream) override;
    uint32_t write(const std::wstring& text, StreamBase& stream) override;
    uint32_t write(double value, StreamBase& stream) override;
    uint32_t write(float value, StreamBase& stream) override;
    uint32_t write(unsigned long long value, StreamBase& stream) override;
    uint32_t write(unsigned long value, StreamBase& stream) override;
    uint32_t write(unsigned int value, StreamBase& stream) override;
    uint32_t write(long long value, StreamBase& stream) override;
    uint32_t write(long value, StreamBase& stream) override;
    uint32_t write(int value, StreamBase& stream) override;
    uint32_t write(unsigned short value, StreamBase& stream) override;
    uint32_t write(short value, StreamBase& stream) override;
    uint32_t write(unsigned char value, StreamBase& stream) override;
    uint32_t write(char value, StreamBase& stream) override;
    uint32_t write(bool value, StreamBase& stream) override;
};

} // namespace kvo::base
