// kvo/mch/cmm/focusmovesettings.cpp
#include "kvo/mch/cmm/focusmovesettings.h"

#include "kvo/geom/trg/videostyle.h"

namespace kvo::mch::cmm {

// Builds the default focus settings, with the style's defaults filled in before getStyle() can
// hand it out.
FocusMoveSettings::FocusMoveSettings() : m_style(new geom::trg::FocusStyle), m_movementParameters(1.0, 200.0, 200.0)
{
    m_style->initializeDefaults();
}

// Defined here because FocusStyle is only forward-declared in the header.
FocusMoveSettings::~FocusMoveSettings() = default;

} // namespace kvo::mch::cmm
