// kvo/base/settings/color.cpp
#include "kvo/base/settings/color.h"

#include "kvo/stringconverter.h"

namespace kvo::base {

std::wstring Color::toWString() const
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    const int32_t packed = getPacked();
    std::wstring hex(6, L'0');
    // Digit i counts from the right: for red 255, green 128, blue 0, i = 3 puts "8" at index 2 of
    // "FF8000".
    for (int i = 0; i < 6; ++i)
        hex[5 - i] = digits[(packed >> (4 * i)) & 0xF];
    return StringConverter::format(L"#%1", hex);
}

} // namespace kvo::base
