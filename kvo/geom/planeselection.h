// kvo/geom/planeselection.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::geom {

// A plane spanned by two machine axes.
struct PlaneSelection
{
    enum Enum : int { XY = 0, XZ = 1, YZ = 2 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // Marked never to be translated.
    static const std::wstring& toDisplayWString(int value);
};

} // namespace kvo::geom
