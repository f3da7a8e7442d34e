// kvo/dev/measurementdevicetype.cpp
#include "kvo/dev/measurementdevicetype.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev {

// Maps the measuring-device kinds to and from their names through one EnumTypeInfo. The table is
// filled on the first call of getTypeInfo, once even if several threads arrive together, and the
// name functions all go through it.
const EnumTypeInfo<MeasurementDeviceType::Enum>& MeasurementDeviceType::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(Video, L"Video", L"Video");
        table.addValue(Touch, L"Touch", L"Touch");
        table.addValue(Fork, L"Fork", L"Fork");
        // None is an ordinary entry with the value 3, so a zero stands for Video and not for a
        // missing device.
        table.addValue(None, L"None", L"None");
        return table;
    }();
    return info;
}

const std::wstring& MeasurementDeviceType::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& MeasurementDeviceType::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

MeasurementDeviceType::Enum MeasurementDeviceType::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::dev
