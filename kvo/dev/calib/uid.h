// kvo/dev/calib/uid.h
#pragma once

#include "kvo/dev/uid.h"

#include <cstdint>

namespace kvo::dev::calib {

// Class uids of the calibration library: library number 29 (0x1D) in the high 16 bits. The
// abstract bases (Calibration, BaseTable2, the step-gauge bases) have uids but no factory entry.
// The classes that moved here from the device library keep the uids it still names.
struct Uid
{
    // Gives the calibration classes the numbers by which they are told apart at run time. A class
    // returns its constant from getUid, and its isSubclassOf compares the requested number with
    // that constant before asking its base class. Two classes sharing a value could therefore not
    // be distinguished, so a new constant needs a number that is not yet taken.
    static constexpr uint32_t Calibration = 0x1D0001;
    static constexpr uint32_t CompatibleCalibration = 0x1D0002;
    static constexpr uint32_t DummyCalibration = 0x1D0003;
    static constexpr uint32_t CompatibleCalibrationCtm = 0x1D0004;
    static constexpr uint32_t StepGaugeMeasurementType = 0x1D0005;
    static constexpr uint32_t Fork = 0x1D0006;
    static constexpr uint32_t Forks = 0x1D0007;
    static constexpr uint32_t ForkCollection = 0x1D0008;
    static constexpr uint32_t ProbeSet = 0x1D0009;
    static constexpr uint32_t ProbeSetCollection = 0x1D000A;
    static constexpr uint32_t CalibrationTable2 = 0x1D000B;
    // The list skips 0x1D000C, so a value does not follow from its position; each one is written
    // out.
    static constexpr uint32_t BaseTable2 = 0x1D000D;
    static constexpr uint32_t RotationTable2 = 0x1D000E;
    static constexpr uint32_t TranslationTable2 = 0x1D000F;
    static constexpr uint32_t MixedTranslationTable2 = 0x1D0010;
    static constexpr uint32_t CalibrationAxis2 = 0x1D0011;
    // The low 16 bits number the class within the library: 0x1D0012 is 29 * 65536 + 18 = 1900562.
    static constexpr uint32_t SquarenessCorrection2 = 0x1D0012;
    static constexpr uint32_t StepGaugeBaseData = 0x1D0013;
    static constexpr uint32_t StepGaugeBaseDataTmpl = 0x1D0014;
    static constexpr uint32_t StepGaugeBaseMeasurement = 0x1D0015;
    static constexpr uint32_t StepGaugeMeasurement = 0x1D0016;
    static constexpr uint32_t StepGaugeVerification = 0x1D0017;
    static constexpr uint32_t StepGaugeMeasurementData = 0x1D0018;
    static constexpr uint32_t StepGaugeVerificationData = 0x1D0019;
    static constexpr uint32_t GraniteBarMeasurement = 0x1D001A;
    static constexpr uint32_t GraniteBarMeasurementData = 0x1D001B;
    static constexpr uint32_t MountingPositionMeasurement = 0x1D001C;
    // 0x1D001D is skipped before this entry, and 0x1D0021 before BarConfiguration.
    static constexpr uint32_t BarLine = 0x1D001E;
    static constexpr uint32_t CalibrationBar = 0x1D001F;
    static constexpr uint32_t CalibrationBarCollection = 0x1D0020;
    static constexpr uint32_t BarConfiguration = 0x1D0022;
    static constexpr uint32_t BarConfigurationCollection = 0x1D0023;
    static constexpr uint32_t CalibrationBars = 0x1D0024;
    // From here to StepGaugeAlignmentCtm the values come from the device library's header.
    // Referring to them instead of repeating the numbers keeps both libraries in agreement.
    static constexpr uint32_t StepGaugeBrandCtm = MovedToCalibrationUid::StepGaugeBrandCtm;
    static constexpr uint32_t StepGaugeCollection = MovedToCalibrationUid::StepGaugeCollection;
    static constexpr uint32_t StepGauge = MovedToCalibrationUid::StepGauge;
    static constexpr uint32_t StepGaugeData = MovedToCalibrationUid::StepGaugeData;
    static constexpr uint32_t StepGaugeMeasurementDirectionCtm = MovedToCalibrationUid::StepGaugeMeasurementDirectionCtm;
    static constexpr uint32_t StepGaugeAlignment = MovedToCalibrationUid::StepGaugeAlignment;
    static constexpr uint32_t StepGaugeAlignmentCtm = MovedToCalibrationUid::StepGaugeAlignmentCtm;
    // The numbers are the library's own again, so check them against the values of the referenced
    // constants as well when adding one.
    static constexpr uint32_t StepGaugeInfoCtm = 0x1D0032;
    static constexpr uint32_t CalibratingEnvironmentInfoCtm = 0x1D0033;
    static constexpr uint32_t CalibrationInfo = MovedToCalibrationUid::CalibrationInfo;
};

} // namespace kvo::dev::calib
