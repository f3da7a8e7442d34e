// kvo/dev/calib/registration/arraytransitions.h
#pragma once

#include <string>

namespace kvo::base {
class TransitionData;
}

namespace kvo::dev::calib {

// The upgrade steps of the calibration library's stored records. Each rewrites the tree of one
// stored object from an older layout, and is named after the first record that uses it: version,
// release, modification, build, sub number and class. A missing element that a step reads,
// renames or removes fails the step with the Array's error; a stored number that a step cannot
// name is logged, marks the conversion impossible and gets the step's fallback name.
class ArrayTransitions
{
public:
    ArrayTransitions() = delete;

    // Shared by several families. The first only marks the conversion impossible: tables stored
    // before 1.3.0.77 cannot be converted.
    static void v1_3_0_77_1_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_213_1_StepGaugeMeasurementData(base::TransitionData& data);
    static void v1_6_1_9_3_StepGaugeMeasurementData(base::TransitionData& data);

    // Calibration tables.
    static void v1_3_0_47_2_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_85_1_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_89_2_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_105_1_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_111_1_SquarenessCorrection2(base::TransitionData& data);
    static void v1_3_0_133_1_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_149_1_CalibrationTable2(base::TransitionData& data);
    static void v1_3_0_222_1_RotationTable2(base::TransitionData& data);
    static void v1_6_1_49_1_CalibrationTable2(base::TransitionData& data);

    // Step gauges.
    static void v1_3_0_55_1_StepGaugeMeasurementType(base::TransitionData& data);
    static void v1_3_0_119_1_StepGaugeMeasurementData(base::TransitionData& data);
    static void v1_3_4_3_1_StepGaugeVerification(base::TransitionData& data);
    static void v1_6_0_233_1_StepGaugeAlignmentCtm(base::TransitionData& data);
    static void v1_6_0_243_1_StepGaugeAlignment(base::TransitionData& data);
    static void v1_6_0_249_3_StepGaugeMeasurementDirectionCtm(base::TransitionData& data);
    static void v1_6_0_253_1_StepGaugeMeasurementType(base::TransitionData& data);
    static void v1_6_1_3_2_StepGaugeMeasurementData(base::TransitionData& data);
    static void v1_6_1_5_2_StepGauge(base::TransitionData& data);
    static void v1_6_2_201_1_StepGaugeAlignment(base::TransitionData& data);
    static void v1_6_2_209_2_StepGaugeMeasurementData(base::TransitionData& data);
    static void v1_6_2_237_1_StepGaugeInfoCtm(base::TransitionData& data);

    // Granite bars, calibration bars and mounting positions.
    static void v1_3_0_85_2_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_3_0_89_1_MountingPositionMeasurement(base::TransitionData& data);
    static void v1_3_0_103_1_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_3_0_145_1_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_3_0_147_1_BarLine(base::TransitionData& data);
    static void v1_3_0_163_1_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_3_2_21_1_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_3_5_7_1_MountingPositionMeasurement(base::TransitionData& data);
    static void v1_6_1_47_2_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_6_2_183_1_GraniteBarMeasurementData(base::TransitionData& data);
    static void v1_6_2_185_1_GraniteBarMeasurementData(base::TransitionData& data);

    // Forks, probe sets and calibration information.
    static void v1_3_0_143_1_Fork(base::TransitionData& data);
    static void v1_4_1_49_1_ProbeSet(base::TransitionData& data);
    static void v1_6_1_43_2_CalibrationInfo(base::TransitionData& data);
    static void v1_6_1_45_2_CalibrationInfo(base::TransitionData& data);
    static void v1_6_2_187_1_ProbeSet(base::TransitionData& data);
    static void v1_6_2_193_1_Fork(base::TransitionData& data);
    static void v1_6_2_205_1_CalibrationInfo(base::TransitionData& data);
    static void v1_6_2_211_1_CalibrationInfo(base::TransitionData& data);
    static void v1_6_2_217_1_Fork(base::TransitionData& data);
    static void v1_6_2_233_1_CalibrationInfo(base::TransitionData& data);
};

} // namespace kvo::dev::calib
