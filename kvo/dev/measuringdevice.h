// kvo/dev/measuringdevice.h
#pragma once

#include "kvo/dev/measurementdevicetype.h"
#include "kvo/dev/realdevice.h"

namespace kvo::math {
class Vector3DBase;
}

namespace kvo::dev {

// A device that takes measurements: a video camera, a touch probe or a calibration fork.
class MeasuringDevice : public RealDevice
{
public:
    virtual MeasurementDeviceType::Enum getMeasurementDeviceType() const = 0;
    // Sets the offset of the device's measuring point from its mounting position.
    virtual void getOffset(math::Vector3DBase& offset) const = 0;
};

} // namespace kvo::dev
