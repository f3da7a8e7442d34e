// kvo/mch/cmm/poqproduct.cpp
#include "kvo/mch/cmm/poqproduct.h"

#include "kvo/enumtypeinfo.h"
#include "kvo/mch/cmm/poqproductcatalogue.h"

namespace kvo::mch::cmm {

// Joins three fixed product values and the catalogue's entries in one lookup table, from which the
// conversions between number, stored name and display text are answered. The lambda fills the
// table on the first call, so the catalogue is read only once.
const EnumTypeInfo<PoqProduct::Enum>& PoqProduct::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        table.addValue(Custom, L"Custom", L"Custom");
        const PoqCatalogueProduct* products = PoqProductCatalogue::getProducts();
        // The enum's fixed int type lets it hold 1 to 15 without named enumerators. Product 1 gets
        // the stored name "900101" and the display text U+E000 followed by "900.101".
        for (int i = 0; i < PoqProductCatalogue::ProductCount; ++i)
            table.addValue(static_cast<Enum>(products[i].product), products[i].articleNumber,
                           std::wstring(L"\uE000") + products[i].dottedForm);
        table.addValue(NotUsed, L"NotUsed", L"Not Used");
        table.addValue(MachineDefault, L"MachineDefault", L"Machine Default");
        return table;
    }();
    return info;
}

const std::wstring& PoqProduct::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& PoqProduct::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

PoqProduct::Enum PoqProduct::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::mch::cmm
