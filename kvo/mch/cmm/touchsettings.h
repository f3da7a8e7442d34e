// kvo/mch/cmm/touchsettings.h
#pragma once

#include <cstdint>

#include "kvo/base/smartbody.h"
#include "kvo/dev/movementparameters.h"

namespace kvo::mch::cmm {

// How a touch probe probes: the distances before and into the material, pre-touch, the number of
// touches and the touch and back-off movements. Holds the defaults of new touch settings.
class TouchSettings : public base::SmartBodyTmpl<kvo::os::Mutex>
{
public:
    // Safety and material distance 2.5, no pre-touch, one touch, touch movement 5, 100, 100 and
    // back-off movement 35, 100, 100.
    TouchSettings();

    double getSafetyDistance() const { return m_safetyDistance; }
    double getMaterialDistance() const { return m_materialDistance; }
    bool isPreTouch() const { return m_preTouch; }
    uint32_t getNumber() const { return m_number; }
    const dev::MovementParameters& getTouchMovement() const { return m_touchMovement; }
    const dev::MovementParameters& getBackOffMovement() const { return m_backOffMovement; }

private:
    double m_safetyDistance = 2.5;
    double m_materialDistance = 2.5;
    bool m_preTouch = false;
    uint32_t m_number = 1;
    dev::MovementParameters m_touchMovement;
    dev::MovementParameters m_backOffMovement;
};

} // namespace kvo::mch::cmm
