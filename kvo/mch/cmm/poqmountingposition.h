// kvo/mch/cmm/poqmountingposition.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::mch::cmm {

// Where a position-offset qualifier is mounted on the machine table.
struct PoqMountingPosition
{
    enum Enum : int { LeftFront = 0, RightFront = 1, RightBack = 2, LeftBack = 3 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // "Left, Front" ...; translatable.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::mch::cmm
