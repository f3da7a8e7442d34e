// kvo/os/platform/safetext.cpp
#include "kvo/os/platform/safetext.h"

namespace kvo::os::platform {

SafeText::SafeText(char* buffer, size_t size, Flush flush, void* context)
    : m_buffer(buffer)
    , m_size(size)
    , m_flush(flush)
    , m_context(context)
{
}

SafeText& SafeText::add(const char* text)
{
    if (text)
        while (*text)
            add(*text++);
    return *this;
}

SafeText& SafeText::add(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        add(text[i]);
    return *this;
}

SafeText& SafeText::add(char c)
{
    // flush empties the buffer only when there is a flush function; without one m_used stays at
    // m_size and the character is dropped.
    if (m_used == m_size)
        flush();
    if (m_used < m_size)
        m_buffer[m_used++] = c;
    return *this;
}

SafeText& SafeText::addHex(uint64_t value, int digits)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    char text[16];
    int count = 0;
    // Digits come out lowest first and are added in reverse: 0x2F with four digits collects F, 2,
    // then adds 0, 0, 2, F.
    do {
        text[count++] = hexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0 && count < 16);
    for (int i = count; i < digits && i < 16; ++i)
        add('0');
    while (count > 0)
        add(text[--count]);
    return *this;
}

SafeText& SafeText::addDecimal(uint64_t value, int minimumDigits)
{
    // The largest 64-bit value has 20 decimal digits, so the loop cannot overrun this array.
    char text[20];
    int count = 0;
    do {
        text[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = count; i < minimumDigits && i < 20; ++i)
        add('0');
    while (count > 0)
        add(text[--count]);
    return *this;
}

void SafeText::flush()
{
    // Text still in the buffer after the last add reaches the flush function only when the caller
    // calls flush.
    if (m_flush && m_used > 0) {
        m_flush(m_context, m_buffer, m_used);
        m_used = 0;
    }
}

} // namespace kvo::os::platform
