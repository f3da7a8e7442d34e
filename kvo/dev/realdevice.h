// kvo/dev/realdevice.h
#pragma once

namespace kvo::dev {

// A physical device of a measuring machine. No data: implementations answer from their own state.
class RealDevice
{
public:
    virtual ~RealDevice() = default;

    // The device is fitted to the machine.
    virtual bool isInstalled() const = 0;
    // The device is moved by a drive of its own (a motorized head), not only by the machine axes.
    virtual bool isMotorized() const = 0;
    // The device takes part in the machine's calibration.
    virtual bool isCalibratable() const = 0;
};

} // namespace kvo::dev
