// kvo/os/platform/safetext.h
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvo::os::platform {

// Formats 8-bit text into a caller's fixed buffer without allocating or locking, so that a
// signal handler may use it. A full buffer is handed to the flush function and reused; without
// a flush function the text beyond the buffer is dropped.
class SafeText
{
public:
    using Flush = void (*)(void* context, const char* text, size_t length);

    SafeText(char* buffer, size_t size, Flush flush = nullptr, void* context = nullptr);
    SafeText(const SafeText&) = delete;
    SafeText& operator=(const SafeText&) = delete;

    SafeText& add(const char* text);
    SafeText& add(const char* text, size_t length);
    SafeText& add(char c);
    // Upper-case hexadecimal digits, padded with "0" to the given count.
    SafeText& addHex(uint64_t value, int digits);
    // Decimal digits, padded with "0" to the given count.
    SafeText& addDecimal(uint64_t value, int minimumDigits = 1);

    // Hands the buffered text to the flush function.
    void flush();
    const char* data() const { return m_buffer; }
    size_t size() const { return m_used; }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_used = 0;
    Flush m_flush;
    void* m_context;
};

} // namespace kvo::os::platform
