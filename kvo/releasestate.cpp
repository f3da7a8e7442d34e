/*
 * Translates release states to and from their names through one table, which pairs each state with
 * an internal and a display name. The public functions only ask that table.
 */
#include "kvo/releasestate.h"

#include "kvo/enumtypeinfo.h"

namespace kvo {

namespace {

// Built once on first use (thread-safe static), destroyed at exit.
const EnumTypeInfo<ReleaseState::Enum>& table()
{
    static const EnumTypeInfo<ReleaseState::Enum> info = [] {
        // Every display name starts with this private-use character; for Release it is the whole
        // registered text.
        const std::wstring m = L"\uE000";
        EnumTypeInfo<ReleaseState::Enum> t;
        // None has the display name Gamma, but its internal name stays "None".
        t.addValue(ReleaseState::None, L"None", m + L"Gamma");
        t.addValue(ReleaseState::RC1, L"RC1", m + L"Release Candidate 1");
        t.addValue(ReleaseState::RC2, L"RC2", m + L"Release Candidate 2");
        t.addValue(ReleaseState::RC3, L"RC3", m + L"Release Candidate 3");
        t.addValue(ReleaseState::RC4, L"RC4", m + L"Release Candidate 4");
        t.addValue(ReleaseState::RC5, L"RC5", m + L"Release Candidate 5");
        t.addValue(ReleaseState::Release, L"Release", m);
        return t;
    }();
    return info;
}

} // namespace

std::wstring ReleaseState::toInternalWString(Enum value)
{
    return table().toInternalWString(value);
}

std::wstring ReleaseState::toDisplayWString(Enum value)
{
    return table().toDisplayWString(value);
}

bool ReleaseState::isInternalWString(const std::wstring& name)
{
    return table().isInternalWString(name);
}

ReleaseState::Enum ReleaseState::fromInternalWString(const std::wstring& name)
{
    // An unknown name gives None, just as the name "None" does; a caller that must tell them apart
    // asks isInternalWString first.
    return table().isInternalWString(name) ? table().fromInternalWString(name) : None;
}

} // namespace kvo
