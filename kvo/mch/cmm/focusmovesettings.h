// kvo/mch/cmm/focusmovesettings.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/dev/movementparameters.h"

namespace kvo::geom::trg {
class FocusStyle;
}

namespace kvo::mch::cmm {

// How the video device searches its focus: the range along the optical axis, the display style
// and the movement. Holds the defaults of new focus settings.
class FocusMoveSettings : public base::SmartBodyTmpl<kvo::os::Mutex>
{
public:
    // Range 1.0, a default focus style, movement 1, 200, 200.
    FocusMoveSettings();
    ~FocusMoveSettings() override;

    double getRange() const { return m_range; }
    // Owned by these settings.
    geom::trg::FocusStyle& getStyle() const { return *m_style; }
    const dev::MovementParameters& getMovementParameters() const { return m_movementParameters; }

private:
    double m_range = 1.0;
    base::SmartItem<geom::trg::FocusStyle> m_style;
    dev::MovementParameters m_movementParameters;
};

} // namespace kvo::mch::cmm
