// kvo/mch/cmm/uid.h
#pragma once

#include <cstdint>

namespace kvo::mch::cmm {

// Class uids of the CMM library: library number 8 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t FocusMoveSettingsElm = 0x80007;
    static constexpr uint32_t TouchSettingsElement = 0x80009;
    static constexpr uint32_t LinkMoveSettingsElement = 0x8000A;
    static constexpr uint32_t VideoMoveSettingsElm = 0x8000C;
    static constexpr uint32_t VideoSettingsCollection = 0x8000E;
    static constexpr uint32_t TouchSettingsCollection = 0x8000F;
    static constexpr uint32_t FocusSettingsCollection = 0x80010;
    static constexpr uint32_t LinkSettingsCollection = 0x80012;
    static constexpr uint32_t LensData = 0x8001C;
    static constexpr uint32_t CmmPropertiesCtm = 0x80022;
    static constexpr uint32_t ProbeData = 0x80023;
    static constexpr uint32_t ClearanceSettings = 0x80024;
    static constexpr uint32_t PatternOfDistribution = 0x80025;
    static constexpr uint32_t CircleDistribution = 0x80026;
    static constexpr uint32_t PlaneDistribution = 0x80027;
    static constexpr uint32_t SphereDistribution = 0x80028;
    // The abstract base of the six shapes: never created.
    static constexpr uint32_t Distribution = 0x80029;
    static constexpr uint32_t LineDistribution = 0x8003A;
    static constexpr uint32_t CylinderDistribution = 0x8003B;
    static constexpr uint32_t ConeDistribution = 0x8003E;
    static constexpr uint32_t PositionOffsetQualifier = 0x80051;
    static constexpr uint32_t PositionOffsetQualifierCollection = 0x80052;
    static constexpr uint32_t PositionOffsetQualificationSphere = 0x80054;
    static constexpr uint32_t PositionOffsetQualificationSphereCollection = 0x80055;
    static constexpr uint32_t CapabilityCtm = 0x80079;
    static constexpr uint32_t ServiceCtm = 0x8007A;

    // Classes this library once held. Their stored data is moved to the device and calibration
    // libraries by the upgrade steps; the retired ones only keep their first record.
    static constexpr uint32_t FormerMovementParameters = 0x80003;
    static constexpr uint32_t FormerStepGauge = 0x80044;
    static constexpr uint32_t FormerStepGaugeCollection = 0x80047;
    static constexpr uint32_t FormerStepGaugeData = 0x80048;
    static constexpr uint32_t FormerCalibrationInfo = 0x8004A;
    static constexpr uint32_t Retired8004C = 0x8004C;
    static constexpr uint32_t FormerStepGaugeAlignment = 0x8004D;
    static constexpr uint32_t Retired8005B = 0x8005B;
    static constexpr uint32_t FormerStepGaugeAlignmentCtm = 0x8005D;
};

} // namespace kvo::mch::cmm
