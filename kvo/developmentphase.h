#pragma once

#include <string>

namespace kvo {

// The development phase of a product version.
struct DevelopmentPhase
{
    enum Enum { PreAlpha = 0, Alpha = 1, Beta = 2, Gamma = 3 };

    static std::wstring toInternalWString(Enum value);
    static std::wstring toDisplayWString(Enum value);
    static bool isInternalWString(const std::wstring& name);
    // PreAlpha for a name that is no internal name.
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo
