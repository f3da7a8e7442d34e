// kvo/dev/devicetype.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev {

// Whether a device is measured standing still or while it moves.
struct DeviceType
{
    enum Enum : int { Static = 0, Dynamic = 1 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // Marked never to be translated.
    static const std::wstring& toDisplayWString(int value);
};

} // namespace kvo::dev
