// kvo/dev/devicetype.cpp
#include "kvo/dev/devicetype.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev {

// Maps the two device types to their internal and display names through one table, which a lambda
// fills on first use; C++ makes that initialisation thread-safe. Both name functions cast their
// integer unchecked before the lookup.
const EnumTypeInfo<DeviceType::Enum>& DeviceType::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(Static, L"Static", L"\uE000Static");
        table.addValue(Dynamic, L"Dynamic", L"\uE000Dynamic");
        return table;
    }();
    return info;
}

const std::wstring& DeviceType::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& DeviceType::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

} // namespace kvo::dev
