// kvo/mch/cmm/videomovesettings.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::base {
class TextWriter;
}

namespace kvo::geom::trg {
class NominalStyle;
}

namespace kvo::mch::cmm {

// How the video device approaches a measurement: the approach distance, an optional preferred
// direction, the display style and the movement. Holds the defaults of new video settings.
class VideoMoveSettings : public base::SmartBodyTmpl<kvo::os::Mutex>
{
public:
    // Approach 0.1, direction (1, 0, 0) not used, a default nominal style, movement 20, 50, 50.
    VideoMoveSettings();
    ~VideoMoveSettings() override;

    double getApproachDistance() const { return m_approachDistance; }
    bool isDirectional() const { return m_directional; }
    const math::Direction3D& getDirection() const { return m_direction; }
    // Owned by these settings.
    geom::trg::NominalStyle& getStyle() const { return *m_style; }
    const dev::MovementParameters& getMovementParameters() const { return m_movementParameters; }

    // Between "VideoMoveSettings <START>:" and "VideoMoveSettings <END>:" lines.
    void dump(base::TextWriter& writer) const;

private:
    double m_approachDistance = 0.1;
    bool m_directional = false;
    math::Direction3D m_direction;
    base::SmartItem<geom::trg::NominalStyle> m_style;
    dev::MovementParameters m_movementParameters;
};

} // namespace kvo::mch::cmm
