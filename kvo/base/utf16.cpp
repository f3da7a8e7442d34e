#include "kvo/base/utf16.h"

#include <cstdint>

namespace kvo::base {

namespace {

inline void putUnit(std::string& bytes, uint32_t unit)
{
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

} // namespace

void appendUtf16Le(std::string& bytes, const wchar_t* text, size_t length)
{
    bytes.reserve(bytes.size() + 2 * length);
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c < 0x10000) {
            putUnit(bytes, c);
        } else if (c <= 0x10FFFF) {
            const uint32_t v = c - 0x10000;
            putUnit(bytes, 0xD800 + (v >> 10));
            putUnit(bytes, 0xDC00 + (v & 0x3FF));
        } else {
            putUnit(bytes, 0xFFFD);
        }
    }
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
        const uint32_t u = p[2 * i] | (p[2 * i + 1] << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t v = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (v >= 0xDC00 && v <= 0xDFFF) {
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
