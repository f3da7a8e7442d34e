// kvo/mch/cmm/registration/formerrecordsteps.h
#pragma once

namespace kvo::base {
class TransitionData;
}

// The upgrade steps of classes that the CMM library once held: the movement parameters moved to
// the device library, the calibration information and the step-gauge records to the calibration
// library. Each class change is followed, two builds later, by a step that marks the data as not convertible.
namespace kvo::mch::cmm {

// Movement parameters (0x80003).
void v1_3_0_52_1_MovementParameters(base::TransitionData& data);
void v1_3_6_5_3_MovementParameters(base::TransitionData& data);

// Calibration information (0x8004A).
void v1_3_0_48_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_50_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_67_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_74_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_83_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_101_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_107_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_127_1_CalibrationInfo(base::TransitionData& data);
void v1_3_0_213_6_CalibrationInfo(base::TransitionData& data);
void v1_6_1_21_1_CalibrationInfo(base::TransitionData& data);

// Step gauge (0x80044), step-gauge collection (0x80047) and step-gauge data (0x80048).
void v1_4_1_47_1_StepGauge(base::TransitionData& data);
void v1_6_0_211_1_StepGauge(base::TransitionData& data);
void v1_6_0_205_1_StepGaugeCollection(base::TransitionData& data);
void v1_6_0_217_1_StepGaugeData(base::TransitionData& data);

// Step-gauge alignment (0x8004D) and alignment record (0x8005D).
void v1_3_2_29_2_StepGaugeAlignment(base::TransitionData& data);
void v1_6_0_223_1_StepGaugeAlignment(base::TransitionData& data);
void v1_6_0_229_1_StepGaugeAlignmentCtm(base::TransitionData& data);

} // namespace kvo::mch::cmm
