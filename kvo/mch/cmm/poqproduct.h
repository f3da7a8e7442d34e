// kvo/mch/cmm/poqproduct.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::mch::cmm {

// The product of a position-offset qualifier: a custom one, none, the machine's default, or one
// of the catalogue products 1 to 15 (PoqProductCatalogue), named by their article numbers.
struct PoqProduct
{
    enum Enum : int { Custom = 0, NotUsed = 9998, MachineDefault = 9999 };

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // The three named values translatable, the catalogue products in their dotted form, untranslated.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
};

} // namespace kvo::mch::cmm
