// kvo/dev/measurementdevicetype.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev {

// The kinds of measuring device a machine can carry.
struct MeasurementDeviceType
{
    enum Enum : int { Video = 0, Touch = 1, Fork = 2, None = 3 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // Translatable: equal to the internal names.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::dev
