#pragma once

#include <cstdint>
#include <string>

namespace kvo::base {

class StreamBase;

// Turns values into bytes on a stream: one write per value type, each returning the number
// of bytes written. On this platform long is 64 bits, so long and long long both take the
// 64-bit forms; the framework's 32-bit long is int32_t.
class EncoderBase
{
public:
    virtual ~EncoderBase() = default;

    virtual const char* getName() const = 0;
    virtual uint32_t writeByteOrderMark(StreamBase& stream) = 0;
    virtual uint32_t write(const void* pointer, StreamBase& stream) = 0;
    virtual uint32_t write(const char* text, StreamBase& stream) = 0;
    virtual uint32_t write(const wchar_t* text, StreamBase& stream) = 0;
    virtual uint32_t write(const std::string& text, StreamBase& stream) = 0;
    virtual uint32_t write(const std::wstring& text, StreamBase& stream) = 0;
    virtual uint32_t write(double value, StreamBase& stream) = 0;
    virtual uint32_t write(float value, StreamBase& stream) = 0;
    virtual uint32_t write(unsigned long long value, StreamBase& stream) = 0;
    virtual uint32_t write(unsigned long value, StreamBase& stream) = 0;
    virtual uint32_t write(unsigned int value, StreamBase& stream) = 0;
    virtual uint32_t write(long long value, StreamBase& stream) = 0;
    virtual uint32_t write(long value, StreamBase& stream) = 0;
    virtual uint32_t write(int value, StreamBase& stream) = 0;
    virtual uint32_t write(unsigned short value, StreamBase& stream) = 0;
    virtual uint32_t write(short value, StreamBase& stream) = 0;
    virtual uint32_t write(unsigned char value, StreamBase& stream) = 0;
    virtual uint32_t write(char value, StreamBase& stream) = 0;
    virtual uint32_t write(bool value, StreamBase& stream) = 0;
};

// An encoder that turns every value into text first and writes the text in one character
// encoding. A character the encoding cannot carry is written as the replacement character
// and counted; without one it is an error.
class CharacterEncoderBase : public EncoderBase
{
public:
    explicit CharacterEncoderBase(wchar_t replacement);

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

    virtual uint32_t writeText(const std::wstring& text, StreamBase& stream) = 0;

    wchar_t getReplacementCharacter() const { return m_replacement; }
    uint32_t getNumberOfReplacements() const { return m_replacements; }
    void setNumberOfReplacements(uint32_t count) { m_replacements = count; }
    void addNumberOfReplacements(uint32_t count);

private:
    wchar_t m_replacement;
    uint32_t m_replacements = 0;
};

} // namespace kvo::base
