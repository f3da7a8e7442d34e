// kvo/dev/uid.h
#pragma once

#include <cstdint>

namespace kvo::dev {

// Class uids of the device library: library number 18 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t PropertiesCtm = 0x120001;
    static constexpr uint32_t LinkMoveSettingsCtm = 0x120005;
    static constexpr uint32_t MovementParametersCtm = 0x120006;
    // A change notification, never stored: the factory knows no object of it.
    static constexpr uint32_t MovementParametersCtmChange = 0x120007;
    static constexpr uint32_t MachineTypeIdCtm = 0x120008;
    static constexpr uint32_t MeasurementDeviceTypeCtm = 0x120009;
};

// The calibration library's classes (library 29) that the upgrade steps give to stored data
// moved there from this library and the CMM library; the calibration library defines them.
struct MovedToCalibrationUid
{
    static constexpr uint32_t StepGaugeBrandCtm = 0x1D002A;
    static constexpr uint32_t StepGaugeCollection = 0x1D002B;
    static constexpr uint32_t StepGauge = 0x1D002C;
    static constexpr uint32_t StepGaugeData = 0x1D002E;
    static constexpr uint32_t StepGaugeMeasurementDirectionCtm = 0x1D002F;
    static constexpr uint32_t StepGaugeAlignment = 0x1D0030;
    static constexpr uint32_t StepGaugeAlignmentCtm = 0x1D0031;
    static constexpr uint32_t CalibrationInfo = 0x1D0034;
};

} // namespace kvo::dev
