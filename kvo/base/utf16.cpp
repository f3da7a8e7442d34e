#include "kvo/base/utf16.h"

#include <cstdint>

namespace kvo::base {

namespace {

// Calls put with each UTF-16 code unit of the text.
template <typename Put>
void forEachUnit(const wchar_t* text, size_t length, Put put)
{
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c < 0x10000) {
            put(c);
        } else if (c <= 0x10FFFF) {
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

int compareUtf16(const std::wstring& a, const std::wstring& b)
{
    return toUtf16(a).compare(toUtf16(b));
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
