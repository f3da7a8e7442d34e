// kvo/dev/calib/stepgauge/stepgaugemeasurementenums.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev::calib {

// The calibration direction of a step-gauge run; display names are never translated.
struct StepGaugeMeasurementDirection
{
    enum Enum : int {
        XX = 0, YY = 1, ZZ = 2, XY1 = 3, XY2 = 4, XZ1 = 5, XZ2 = 6, YZ1 = 7, YZ2 = 8,
        XYZ1 = 9, XYZ2 = 10, XYZ3 = 11, XYZ4 = 12
    };
    static constexpr int Count = 13;

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

// The kind of calibration of a step-gauge run; display names are translated.
struct StepGaugeMeasurementCategory
{
    enum Enum : int { BaseLine = 0, Normal = 1, Verification = 2, Alignment = 3, Diagnostic = 4 };
    static constexpr int Count = 5;

    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::dev::calib
