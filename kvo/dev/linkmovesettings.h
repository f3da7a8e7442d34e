// kvo/dev/linkmovesettings.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/dev/movementparameters.h"

namespace kvo::base {
class TextWriter;
}

namespace kvo::dev {

// A free move between measurements: its movement parameters and the tolerance within which
// consecutive moves are blended. Reference counted.
class LinkMoveSettings : public base::SmartBodyTmpl<kvo::os::Mutex>
{
public:
    // Tolerance 5.0 and the library's default movement.
    LinkMoveSettings();
    LinkMoveSettings(double blendingTolerance, const MovementParameters& movementParameters);

    double getBlendingTolerance() const { return m_blendingTolerance; }
    const MovementParameters& getMovementParameters() const { return m_movementParameters; }

    // Between "LinkMoveSettings <START>:" and "LinkMoveSettings <END>:" lines.
    void dump(base::TextWriter& writer) const;

private:
    double m_blendingTolerance;
    MovementParameters m_movementParameters;
};

} // namespace kvo::dev
