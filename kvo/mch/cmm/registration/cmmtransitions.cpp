// kvo/mch/cmm/registration/cmmtransitions.cpp
#include "kvo/mch/cmm/registration/cmmtransitions.h"

#include "kvo/base/versioning/basetransitions.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/mch/cmm/registration/cmmpropertiessteps.h"
#include "kvo/mch/cmm/registration/formerrecordsteps.h"
#include "kvo/mch/cmm/registration/qualifiersteps.h"
#include "kvo/mch/cmm/registration/settingssteps.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

// Lays down the version history of the CMM library's stored classes as one ordered list of
// records. Each record joins a kind, a class uid, a version and a number within that version; many
// add a step function that converts the data. Versions ascend from the first record to the last
// and numbers ascend within a version, so a new record belongs where both still hold. The step
// functions are only addressed here, none runs while the list is built. getTransitionTable keeps
// the finished list and hands it out by reference.
std::vector<base::VersionTransition> buildTable()
{
    using T = base::VersionTransition;
    auto& emptyStep = base::BaseTransitions::emptyStep;
    auto& markConversionImpossible = base::BaseTransitions::impossibleStep;
    constexpr int Movement = Uid::FormerMovementParameters;
    constexpr int FocusElement = Uid::FocusMoveSettingsElm;
    constexpr int LinkElement = Uid::LinkMoveSettingsElement;
    constexpr int TouchElement = Uid::TouchSettingsElement;
    constexpr int VideoElement = Uid::VideoMoveSettingsElm;
    constexpr int Clearance = Uid::ClearanceSettings;
    constexpr int Properties = Uid::CmmPropertiesCtm;
    constexpr int Lens = Uid::LensData;
    constexpr int Pattern = Uid::PatternOfDistribution;
    constexpr int Probe = Uid::ProbeData;
    constexpr int Circle = Uid::CircleDistribution;
    constexpr int Line = Uid::LineDistribution;
    constexpr int Plane = Uid::PlaneDistribution;
    constexpr int Sphere = Uid::SphereDistribution;
    constexpr int Cylinder = Uid::CylinderDistribution;
    constexpr int Cone = Uid::ConeDistribution;
    constexpr int StepGauge = Uid::FormerStepGauge;
    constexpr int StepGauges = Uid::FormerStepGaugeCollection;
    constexpr int StepGaugeData = Uid::FormerStepGaugeData;
    constexpr int CalibrationInfo = Uid::FormerCalibrationInfo;
    constexpr int Alignment = Uid::FormerStepGaugeAlignment;
    constexpr int AlignmentRecord = Uid::FormerStepGaugeAlignmentCtm;
    constexpr int Qualifier = Uid::PositionOffsetQualifier;
    constexpr int Qualifiers = Uid::PositionOffsetQualifierCollection;
    constexpr int QualificationSphere = Uid::PositionOffsetQualificationSphere;
    constexpr int QualificationSpheres = Uid::PositionOffsetQualificationSphereCollection;
    // Shared by the fourteen oldest classes, whose Birth records differ only in class and number,
    // 125 to 138. Later births give their own version in braces.
    const VersionNumber first(0, 81, 0, 0);
    // The order is part of the data: the registry classifies each record against the previous
    // record of its class.
    return {
        T(T::Birth, Movement, first, 125),
        T(T::Birth, FocusElement, first, 126),
        T(T::Birth, LinkElement, first, 127),
        T(T::Birth, TouchElement, first, 128),
        T(T::Birth, VideoElement, first, 129),
        T(T::Birth, Uid::FocusSettingsCollection, first, 130),
        T(T::Birth, Uid::LinkSettingsCollection, first, 131),
        T(T::Birth, Uid::TouchSettingsCollection, first, 132),
        T(T::Birth, Uid::VideoSettingsCollection, first, 133),
        T(T::Birth, Clearance, first, 134),
        T(T::Birth, Properties, first, 135),
        T(T::Birth, Lens, first, 136),
        T(T::Birth, Pattern, first, 137),
        T(T::Birth, Probe, first, 138),
        T(T::Transition, TouchElement, {0, 82, 0, 1}, 1, &v0_82_0_1_1_TouchSettingsElement),
        T(T::Transition, Lens, {0, 82, 0, 3}, 2, &v0_82_0_3_CollectionPrefix),
        T(T::Transition, Probe, {0, 82, 0, 3}, 3, &v0_82_0_3_CollectionPrefix),
        T(T::Transition, Lens, {0, 82, 0, 7}, 2, &v0_82_0_7_DefaultElement),
        T(T::Transition, Probe, {0, 82, 0, 7}, 3, &v0_82_0_7_DefaultElement),
        T(T::Transition, Probe, {0, 82, 0, 8}, 1, &v0_82_0_8_1_ProbeData),
        T(T::Transition, Lens, {0, 84, 0, 4}, 1, &v0_84_0_4_1_LensData),
        T(T::Transition, Pattern, {1, 0, 0, 1}, 1, &v1_0_0_1_1_PatternOfDistribution),
        T(T::Transition, Properties, {1, 0, 0, 7}, 1, &v1_0_0_7_1_CmmProperties),
        T(T::Transition, TouchElement, {1, 0, 0, 17}, 1, &v1_0_0_17_1_TouchSettingsElement),
        T(T::Transition, Pattern, {1, 1, 0, 3}, 1, &v1_1_0_3_1_PatternOfDistribution),
        T(T::Birth, Circle, {1, 1, 0, 3}, 2),
        T(T::Birth, Line, {1, 1, 0, 3}, 3),
        T(T::Birth, Plane, {1, 1, 0, 3}, 4),
        T(T::Birth, Sphere, {1, 1, 0, 3}, 5),
        T(T::Birth, Cylinder, {1, 1, 0, 3}, 6),
        T(T::Transition, Pattern, {1, 2, 0, 1}, 1, &v1_2_0_1_1_PatternOfDistribution),
        T(T::Birth, Cone, {1, 2, 0, 8}, 1),
        T(T::Transition, Properties, {1, 2, 0, 11}, 6, &v1_2_0_11_6_CmmProperties),
        T(T::Transition, Properties, {1, 2, 0, 17}, 1, &v1_2_0_17_1_CmmProperties),
        T(T::Birth, StepGauge, {1, 3, 0, 6}, 1),
        T(T::Birth, StepGauges, {1, 3, 0, 6}, 2),
        T(T::Birth, StepGaugeData, {1, 3, 0, 6}, 3),
        T(T::Birth, CalibrationInfo, {1, 3, 0, 12}, 2),
        T(T::Birth, Uid::Retired8004C, {1, 3, 0, 14}, 1),
        T(T::Birth, Alignment, {1, 3, 0, 22}, 1),
        T(T::Birth, Qualifier, {1, 3, 0, 42}, 3),
        T(T::Birth, Qualifiers, {1, 3, 0, 42}, 4),
        T(T::Rebirth, Qualifier, {1, 3, 0, 43}, 5),
        T(T::Rebirth, Qualifiers, {1, 3, 0, 43}, 6),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 48}, 1, &v1_3_0_48_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 50}, 1, &v1_3_0_50_1_CalibrationInfo),
        T(T::Transition, Movement, {1, 3, 0, 52}, 1, &v1_3_0_52_1_MovementParameters),
        T(T::Birth, QualificationSphere, {1, 3, 0, 53}, 1),
        T(T::Birth, QualificationSpheres, {1, 3, 0, 53}, 2),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 67}, 1, &v1_3_0_67_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 74}, 1, &v1_3_0_74_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 83}, 1, &v1_3_0_83_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 101}, 1, &v1_3_0_101_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 107}, 1, &v1_3_0_107_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 127}, 1, &v1_3_0_127_1_CalibrationInfo),
        T(T::Birth, Uid::Retired8005B, {1, 3, 0, 129}, 1),
        T(T::Transition, Properties, {1, 3, 0, 135}, 1, &v1_3_0_135_1_CmmProperties),
        T(T::Transition, CalibrationInfo, {1, 3, 0, 213}, 6, &v1_3_0_213_6_CalibrationInfo),
        T(T::Transition, Properties, {1, 3, 2, 13}, 1, &v1_3_2_13_1_CmmProperties),
        T(T::Transition, Properties, {1, 3, 2, 23}, 1, &v1_3_2_23_1_CmmProperties),
        T(T::Birth, AlignmentRecord, {1, 3, 2, 27}, 1),
        T(T::Read, AlignmentRecord, {1, 3, 2, 29}, 1),
        T(T::Limited, Alignment, {1, 3, 2, 29}, 2, &v1_3_2_29_2_StepGaugeAlignment),
        T(T::Transition, Properties, {1, 3, 5, 5}, 1, &v1_3_5_5_1_CmmProperties),
        T(T::Write, LinkElement, {1, 3, 6, 5}, 2),
        T(T::Limited, Movement, {1, 3, 6, 5}, 3, &v1_3_6_5_3_MovementParameters),
        T(T::Transition, QualificationSphere, {1, 3, 6, 17}, 1, &v1_3_6_17_1_PositionOffsetQualificationSphere),
        T(T::Transition, Qualifier, {1, 3, 6, 19}, 1, &emptyStep),
        T(T::TransitionRef, Properties, {1, 4, 0, 33}, 1, nullptr, {1, 3, 5, 5}, 1),
        T(T::Write, Circle, {1, 4, 0, 67}, 1),
        T(T::Write, Cone, {1, 4, 0, 67}, 2),
        T(T::Write, Cylinder, {1, 4, 0, 67}, 3),
        T(T::Write, Line, {1, 4, 0, 67}, 4),
        T(T::Write, Plane, {1, 4, 0, 67}, 5),
        T(T::Write, Sphere, {1, 4, 0, 67}, 6),
        T(T::Limited, Pattern, {1, 4, 0, 67}, 7, &v1_4_0_67_7_PatternOfDistribution),
        T(T::WriteRef, LinkElement, {1, 4, 0, 85}, 2, nullptr, {1, 3, 6, 5}, 2),
        T(T::LimitedRef, Movement, {1, 4, 0, 85}, 3, nullptr, {1, 3, 6, 5}, 3),
        T(T::Read, Clearance, {1, 4, 0, 129}, 1),
        T(T::Read, TouchElement, {1, 4, 0, 129}, 2),
        T(T::TransitionRef, QualificationSphere, {1, 4, 0, 139}, 1, nullptr, {1, 3, 6, 17}, 1),
        T(T::TransitionRef, Qualifier, {1, 4, 0, 149}, 1, nullptr, {1, 3, 6, 19}, 1),
        T(T::Transition, FocusElement, {1, 4, 0, 163}, 1, &v1_4_0_163_1_FocusMoveSettings),
        T(T::Transition, StepGauge, {1, 4, 1, 47}, 1, &v1_4_1_47_1_StepGauge),
        T(T::Read, TouchElement, {1, 4, 1, 107}, 2),
        T(T::Read, Clearance, {1, 4, 1, 107}, 3),
        T(T::Transition, StepGauges, {1, 6, 0, 205}, 1, &v1_6_0_205_1_StepGaugeCollection),
        T(T::Transition, StepGauges, {1, 6, 0, 207}, 1, &markConversionImpossible),
        T(T::Transition, StepGauge, {1, 6, 0, 211}, 1, &v1_6_0_211_1_StepGauge),
        T(T::Transition, StepGauge, {1, 6, 0, 213}, 1, &markConversionImpossible),
        T(T::Transition, StepGaugeData, {1, 6, 0, 217}, 1, &v1_6_0_217_1_StepGaugeData),
        T(T::Transition, StepGaugeData, {1, 6, 0, 219}, 1, &markConversionImpossible),
        T(T::Transition, Alignment, {1, 6, 0, 223}, 1, &v1_6_0_223_1_StepGaugeAlignment),
        T(T::Transition, Alignment, {1, 6, 0, 225}, 1, &markConversionImpossible),
        T(T::Transition, AlignmentRecord, {1, 6, 0, 229}, 1, &v1_6_0_229_1_StepGaugeAlignmentCtm),
        T(T::Transition, AlignmentRecord, {1, 6, 0, 231}, 1, &markConversionImpossible),
        T(T::Transition, CalibrationInfo, {1, 6, 1, 21}, 1, &v1_6_1_21_1_CalibrationInfo),
        T(T::Transition, CalibrationInfo, {1, 6, 1, 23}, 1, &markConversionImpossible),
        T(T::Transition, Properties, {1, 6, 2, 31}, 1, &v1_6_2_31_1_CmmProperties),
        T(T::Transition, Qualifier, {1, 6, 2, 33}, 1, &emptyStep),
        T(T::Transition, Qualifier, {1, 6, 2, 39}, 1, &v1_6_2_39_1_PositionOffsetQualifier),
        T(T::Transition, Qualifier, {1, 6, 2, 65}, 1, &v1_6_2_65_1_PositionOffsetQualifier),
        T(T::Transition, Qualifier, {1, 6, 2, 73}, 1, &v1_6_2_73_1_PositionOffsetQualifier),
        T(T::Transition, Qualifier, {1, 6, 2, 81}, 1, &v1_6_2_81_1_PositionOffsetQualifier),
        T(T::Transition, Qualifier, {1, 6, 2, 83}, 1, &v1_6_2_83_1_PositionOffsetQualifier),
        T(T::Transition, Properties, {1, 6, 2, 197}, 1, &v1_6_2_197_1_CmmProperties),
        T(T::Transition, Properties, {1, 6, 2, 199}, 1, &v1_6_2_199_1_CmmProperties),
        T(T::Transition, Properties, {1, 6, 2, 203}, 1, &v1_6_2_203_1_CmmProperties),
        T(T::Transition, Properties, {1, 6, 2, 219}, 1, &v1_6_2_219_1_CmmProperties),
        T(T::Transition, Properties, {1, 6, 2, 223}, 1, &v1_6_2_223_1_CmmProperties),
        T(T::Transition, Qualifier, {1, 6, 2, 231}, 1, &v1_6_2_231_1_PositionOffsetQualifier),
        T(T::TransitionRef, Properties, {1, 7, 0, 35}, 1, nullptr, {1, 6, 2, 197}, 1),
        T(T::TransitionRef, Properties, {1, 7, 0, 63}, 1, nullptr, {1, 6, 2, 199}, 1),
        T(T::TransitionRef, Properties, {1, 7, 0, 67}, 1, nullptr, {1, 6, 2, 203}, 1),
        T(T::TransitionRef, Properties, {1, 7, 0, 93}, 1, nullptr, {1, 6, 2, 219}, 1),
        T(T::TransitionRef, Properties, {1, 7, 0, 97}, 1, nullptr, {1, 6, 2, 223}, 1),
        T(T::TransitionRef, Qualifier, {1, 7, 0, 145}, 1, nullptr, {1, 6, 2, 231}, 1),
        T(T::Transition, Clearance, {1, 7, 0, 169}, 1, &emptyStep),
        T(T::Birth, Uid::CapabilityCtm, {1, 7, 1, 7}, 1),
        T(T::Birth, Uid::ServiceCtm, {1, 7, 1, 7}, 2),
        T(T::Transition, Properties, {1, 7, 1, 7}, 3, &v1_7_1_7_3_CmmProperties),
    };
}

} // namespace

// Passed by address to the library registration, so the table is not built before somebody calls
// this. The reference is not const, but the vector must not grow, shrink or be reordered: that
// would move the records or invalidate pointers to them.
std::vector<base::VersionTransition>& getTransitionTable()
{
    // A local static is initialised once, even when several threads arrive together, and
    // independently of the order in which the static objects of other source files are set up.
    // Pointers may be taken only into this vector, not into the list inside buildTable, whose
    // elements are copied and then destroyed.
    static std::vector<base::VersionTransition> table = buildTable();
    return table;
}

} // namespace kvo::mch::cmm
