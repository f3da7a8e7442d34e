// kvo/base/settings/color.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo::base {

// A colour of three 8-bit channels; its packed form is red * 65536 + green * 256 + blue.
class Color
{
public:
    Color() = default;
    Color(uint8_t red, uint8_t green, uint8_t blue) : m_red(red), m_green(green), m_blue(blue) {}

    uint8_t getRed() const { return m_red; }
    uint8_t getGreen() const { return m_green; }
    uint8_t getBlue() const { return m_blue; }

    // 0 to 16777215.
    int32_t getPacked() const { return (int32_t(m_red) << 16) | (int32_t(m_green) << 8) | int32_t(m_blue); }

    // "#" and the packed value as six upper-case hexadecimal digits, e.g. "#00007F".
    std::wstring toWString() const;

    bool operator==(const Color& other) const { return getPacked() == other.getPacked(); }
    bool operator!=(const Color& other) const { return !(*this == other); }

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
};

} // namespace kvo::base
