// kvo/geom/planeselection.cpp
#include "kvo/geom/planeselection.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::geom {

const EnumTypeInfo<PlaneSelection::Enum>& PlaneSelection::getTypeInfo()
{
    // The lambda fills the table before the static counts as initialised, so concurrent first
    // callers wait and see it complete.
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(XY, L"XY", L"\uE000XY");
        table.addValue(XZ, L"XZ", L"\uE000XZ");
        table.addValue(YZ, L"YZ", L"\uE000YZ");
        return table;
    }();
    return info;
}

const std::wstring& PlaneSelection::toInternalWString(int value)
{
    // The cast checks nothing: 0 to 2 name planes, and another number reaches the table lookup as
    // it stands.
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& PlaneSelection::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

} // namespace kvo::geom
