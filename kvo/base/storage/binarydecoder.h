// kvo/base/storage/binarydecoder.h
#pragma once

#include "kvo/base/smartbody.h"

#include <cstdint>
#include <string>

namespace kvo::base {

class StreamBase;

// The abstract binary decoder: reads values back from bytes. Each read fills the value given
// by reference and returns the number of bytes read.
class BinaryDecoder : public SmartBody
{
public:
    virtual uint32_t read(std::wstring& value, StreamBase& stream) = 0;
    virtual uint32_t read(std::string& value, StreamBase& stream) = 0;
    virtual uint32_t read(double& value, StreamBase& stream) = 0;
    virtual uint32_t read(float& value, StreamBase& stream) = 0;
    virtual uint32_t read(unsigned long& value, StreamBase& stream) = 0;
    virtual uint32_t read(unsigned int& value, StreamBase& stream) = 0;
    virtual uint32_t read(long& value, StreamBase& stream) = 0;
    virtual uint32_t read(int& value, StreamBase& stream) = 0;
    virtual uint32_t read(unsigned short& value, StreamBase& stream) = 0;
    virtual uint32_t read(short& value, StreamBase& stream) = 0;
    virtual uint32_t read(unsigned char& value, StreamBase& stream) = 0;
    virtual uint32_t read(char& value, StreamBase& stream) = 0;
    virtual uint32_t read(bool& value, StreamBase& stream) = 0;
};

// Reads "BIN-NATIVE" as a Windows build wrote it. Numbers must arrive whole; strings are read
// into the length the caller gave them, and a short string read is no failure.
class NativeBinaryDecoder : public BinaryDecoder
{
public:
    NativeBinaryDecoder() = default;

    // Up to 2 x length bytes of UTF-16LE; the characters read replace the first ones of the
    // text. A surrogate pair becomes one character, so the text is then one shorter per pair.
    uint32_t read(std::wstring& value, StreamBase& stream) override;
    // Up to size() bytes, replacing the first characters.
    uint32_t read(std::string& value, StreamBase& stream) override;
    uint32_t read(double& value, StreamBase& stream) override;
    uint32_t read(float& value, StreamBase& stream) override;
    // Four bytes, as the framework's unsigned long and long are 32 bits wide.
    uint32_t read(unsigned long& value, StreamBase& stream) override;
    uint32_t read(unsigned int& value, StreamBase& stream) override;
    uint32_t read(long& value, StreamBase& stream) override;
    uint32_t read(int& value, StreamBase& stream) override;
    uint32_t read(unsigned short& value, StreamBase& stream) override;
    uint32_t read(short& value, StreamBase& stream) override;
    uint32_t read(unsigned char& value, StreamBase& stream) override;
    uint32_t read(char& value, StreamBase& stream) override;
    // One byte; any value but 0 is true.
    uint32_t read(bool& value, StreamBase& stream) override;

    // Reads as many of count bytes as the stream delivers; returns how many arrived.
    static uint32_t readUpTo(void* buffer, uint32_t count, StreamBase& stream);

private:
    // Reads the Stored form of a value (its Windows width) into the value.
    template <typename Stored, typename T>
    uint32_t readValue(T& value, StreamBase& stream);
};

} // namespace kvo::base
