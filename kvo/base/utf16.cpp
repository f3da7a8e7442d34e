/*
 * Converts between wide text and UTF-16, as little-endian bytes or as code units, and orders texts
 * by those units. The writing functions share forEachUnit, which splits each character into one or
 * two units; UnitCursor applies the same rules one step at a time so that two texts can be walked
 * side by side. utf16LeSize repeats those rules as plain counting, so a change to the splitting
 * must be made in all three places.
 */
#include "kvo/base/utf16.h"

#include <algorithm>
#include <cstdint>

namespace kvo::base {

namespace {

// Calls put with each UTF-16 code unit of the text.
template <typename Put>
void forEachUnit(const wchar_t* text, size_t length, Put put)
{
    for (size_t i = 0; i < length; ++i) {
        // Where wchar_t is signed, a negative value becomes a huge unsigned one and ends in the
        // U+FFFD branch.
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c < 0x10000) {
            put(c);
        } else if (c <= 0x10FFFF) {
            // The 20 bits left after subtracting 0x10000 are split in halves: U+1F600 gives
            // 0xF600, so the units are 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            const uint32_t v = c - 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        } else {
            put(0xFFFD);
        }
    }
}

} // namespace

void appendUtf16Le(std::string& bytes, const wchar_t* text, size_t length)
{
    // Enough when no character needs a pair; with pairs the string grows further by itself.
    bytes.reserve(bytes.size() + 2 * length);
    forEachUnit(text, length, [&bytes](uint32_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    });
}

size_t putUtf16Le(char* bytes, const wchar_t* text, size_t length)
{
    char* out = bytes;
    forEachUnit(text, length, [&out](uint32_t unit) {
        *out++ = static_cast<char>(unit & 0xFF);
        *out++ = static_cast<char>((unit >> 8) & 0xFF);
    });
    return static_cast<size_t>(out - bytes);
}

std::u16string toUtf16(const std::wstring& text)
{
    std::u16string units;
    units.reserve(text.size());
    forEachUnit(text.data(), text.size(), [&units](uint32_t unit) { units.push_back(static_cast<char16_t>(unit)); });
    return units;
}

namespace {

// The UTF-16 code units of a text one at a time, as forEachUnit gives them.
class UnitCursor
{
public:
    UnitCursor(const std::wstring& text, size_t start) : m_text(text), m_index(start) {}

    // Between the two halves of a pair the index has not moved yet, so the low half still counts
    // as unread text.
    bool atEnd() const { return m_index == m_text.size(); }
    uint32_t unit() const
    {
        const uint32_t c = static_cast<uint32_t>(m_text[m_index]);
        if (c < 0x10000)
            return c;
        if (c > 0x10FFFF)
            return 0xFFFD;
        return m_low ? 0xDC00 + ((c - 0x10000) & 0x3FF) : 0xD800 + ((c - 0x10000) >> 10);
    }
    void next()
    {
        const uint32_t c = static_cast<uint32_t>(m_text[m_index]);
        // The first step over a character above U+FFFF just switches to its low half; the second
        // one moves the index.
        if (c >= 0x10000 && c <= 0x10FFFF && !m_low) {
            m_low = true;
            return;
        }
        m_low = false;
        ++m_index;
    }

private:
    const std::wstring& m_text;
    size_t m_index;
    bool m_low = false;
};

} // namespace

// Without converting either text: a sort compares many times.
int compareUtf16(const std::wstring& a, const std::wstring& b)
{
    // Equal characters have equal units: only the rest after the common start is compared.
    const size_t common = std::min(a.size(), b.size());
    size_t start = 0;
    while (start < common && a[start] == b[start])
        ++start;
    UnitCursor left(a, start);
    UnitCursor right(b, start);
    // U+E000 against U+10000 compares 0xE000 with 0xD800 and yields 1, although the code point is
    // smaller.
    for (; !left.atEnd() && !right.atEnd(); left.next(), right.next()) {
        if (left.unit() != right.unit())
            return left.unit() < right.unit() ? -1 : 1;
    }
    return left.atEnd() ? (right.atEnd() ? 0 : -1) : 1;
}

size_t utf16LeSize(const wchar_t* text, size_t length)
{
    size_t size = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        size += (c >= 0x10000 && c <= 0x10FFFF) ? 4 : 2;
    }
    return size;
}

std::wstring fromUtf16Le(const void* bytes, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    const size_t units = size / 2;
    std::wstring text;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        // Joined byte by byte, so neither the alignment of the buffer nor the byte order of the
        // machine matters.
        const uint32_t u = p[2 * i] | (p[2 * i + 1] << 8);
        // A high surrogate in the last unit has no partner to read and is kept as it is.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t v = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                // The reverse of the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                text.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)));
                ++i;
                continue;
            }
        }
        text.push_back(static_cast<wchar_t>(u));
    }
    return text;
}

} // namespace kvo::base
