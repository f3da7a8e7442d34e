// kvo/dev/calib/stepgauge/stepgaugebrand.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev::calib {

// The makers of step gauges; stored by their internal names.
struct StepGaugeBrand
{
    enum Enum : int { Custom = 0, Koba = 1, Select = 2 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // "Custom" is translated, the makers' names never.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::dev::calib
