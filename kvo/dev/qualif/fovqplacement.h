// kvo/dev/qualif/fovqplacement.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev::qualif {

// Where the field-of-view qualifier sits on a position-offset qualifier.
struct FovqPlacement
{
    enum Enum : int { Up = 1, Right = 2 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // Translatable: equal to the internal names.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::dev::qualif
