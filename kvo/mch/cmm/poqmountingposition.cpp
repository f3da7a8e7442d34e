// kvo/mch/cmm/poqmountingposition.cpp
#include "kvo/mch/cmm/poqmountingposition.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::mch::cmm {

// Translates the four mounting positions to and from text through one shared table that pairs each
// value with an internal name and a display text.
const EnumTypeInfo<PoqMountingPosition::Enum>& PoqMountingPosition::getTypeInfo()
{
    // The lambda fills the table on the first call; the language makes this initialisation
    // thread-safe, and later calls return the same table.
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(LeftFront, L"LeftFront", L"Left, Front");
        table.addValue(RightFront, L"RightFront", L"Right, Front");
        table.addValue(RightBack, L"RightBack", L"Right, Back");
        table.addValue(LeftBack, L"LeftBack", L"Left, Back");
        return table;
    }();
    return info;
}

const std::wstring& PoqMountingPosition::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

// Gives the text for the user: LeftFront becomes "Left, Front", while toInternalWString() gives
// "LeftFront".
const std::wstring& PoqMountingPosition::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

// Expects the internal name, such as "RightBack", and not the display text.
PoqMountingPosition::Enum PoqMountingPosition::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::mch::cmm
