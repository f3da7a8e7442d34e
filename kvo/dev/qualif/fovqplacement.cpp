// kvo/dev/qualif/fovqplacement.cpp
#include "kvo/dev/qualif/fovqplacement.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev::qualif {

// Maps the two qualifier placements to and from their names. One EnumTypeInfo, filled on the first
// call of getTypeInfo, serves all the name functions.
const EnumTypeInfo<FovqPlacement::Enum>& FovqPlacement::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        // The values start at 1, so a zero matches neither placement.
        table.addValue(Up, L"Up", L"Up");
        table.addValue(Right, L"Right", L"Right");
        return table;
    }();
    return info;
}

const std::wstring& FovqPlacement::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& FovqPlacement::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

FovqPlacement::Enum FovqPlacement::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::dev::qualif
