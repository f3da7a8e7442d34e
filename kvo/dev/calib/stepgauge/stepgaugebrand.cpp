// kvo/dev/calib/stepgauge/stepgaugebrand.cpp
#include "kvo/dev/calib/stepgauge/stepgaugebrand.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev::calib {

// Maps the brands to internal and display names through one table, which the conversion functions
// below share.
const EnumTypeInfo<StepGaugeBrand::Enum>& StepGaugeBrand::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(Custom, L"Custom", L"Custom");
        // The makers' display names carry the U+E000 prefix; "Custom", the one that is translated,
        // does not.
        table.addValue(Koba, L"Koba", L"\uE000Koba");
        table.addValue(Select, L"Select", L"\uE000Select");
        return table;
    }();
    return info;
}

// The cast does not check the value: 3, the NoBrand of StepGaugeInfo, has no table entry.
const std::wstring& StepGaugeBrand::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& StepGaugeBrand::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

StepGaugeBrand::Enum StepGaugeBrand::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::dev::calib
