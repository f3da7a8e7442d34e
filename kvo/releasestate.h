#pragma once

#include <string>

namespace kvo {

// The release state of a product version: release candidates and the release.
struct ReleaseState
{
    enum Enum { None = 0, RC1 = 1, RC2 = 2, RC3 = 3, RC4 = 4, RC5 = 5, Release = 100 };

    static std::wstring toInternalWString(Enum value);
    static std::wstring toDisplayWString(Enum value);
    static bool isInternalWString(const std::wstring& name);
    // None for a name that is no internal name.
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo
