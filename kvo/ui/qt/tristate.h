// kvo/ui/qt/tristate.h
#pragma once

namespace kvo::ui::qt {

// Whether an edit operation can run: its action is shown disabled, enabled, or not made at all.
using TriState = int;

struct TriStateValue
{
    static constexpr TriState NotPossible = 0;    // supported, not possible now
    static constexpr TriState Possible = 1;       // possible now
    static constexpr TriState NotSupported = 2;   // no action unless one is forced
};

// Possible when the condition holds, else not possible now.
inline TriState possibleIf(bool condition)
{
    return condition ? TriStateValue::Possible : TriStateValue::NotPossible;
}

} // namespace kvo::ui::qt
