/*
 * Translates development phases to and from their names through one shared table. The public
 * functions all go through table(), which fills the table on the first call and hands out the same
 * constant object afterwards. Unknown names are handled here, before the look-up that would throw.
 */
#include "kvo/developmentphase.h"

#include "kvo/enumtypeinfo.h"

namespace kvo {

namespace {

// Built once on first use (thread-safe static), destroyed at exit.
const EnumTypeInfo<DevelopmentPhase::Enum>& table()
{
    static const EnumTypeInfo<DevelopmentPhase::Enum> info = [] {
        // Put in front of the display names only; the internal names must stay without it because
        // fromInternalWString compares them exactly.
        const std::wstring m = L"\uE000";
        EnumTypeInfo<DevelopmentPhase::Enum> t;
        t.addValue(DevelopmentPhase::PreAlpha, L"PreAlpha", m + L"Pre-alpha");
        t.addValue(DevelopmentPhase::Alpha, L"Alpha", m + L"Alpha");
        t.addValue(DevelopmentPhase::Beta, L"Beta", m + L"Beta");
        t.addValue(DevelopmentPhase::Gamma, L"Gamma", m + L"Gamma");
        return t;
    }();
    return info;
}

} // namespace

std::wstring DevelopmentPhase::toInternalWString(Enum value)
{
    return table().toInternalWString(value);
}

std::wstring DevelopmentPhase::toDisplayWString(Enum value)
{
    return table().toDisplayWString(value);
}

bool DevelopmentPhase::isInternalWString(const std::wstring& name)
{
    return table().isInternalWString(name);
}

DevelopmentPhase::Enum DevelopmentPhase::fromInternalWString(const std::wstring& name)
{
    // Asks first because the table's own look-up throws for an unknown name. "Beta" gives Beta,
    // while "beta" differs in case and gives PreAlpha.
    return table().isInternalWString(name) ? table().fromInternalWString(name) : PreAlpha;
}

} // namespace kvo
