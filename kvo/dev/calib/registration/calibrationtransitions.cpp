// kvo/dev/calib/registration/calibrationtransitions.cpp
#include "kvo/dev/calib/registration/calibrationtransitions.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/dev/calib/registration/arraytransitions.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/base/versioning/basetransitions.h"

namespace kvo::dev::calib {

namespace {

// Lists how the stored layout of each class of the library evolved, as records that pair a class
// with a version and a sub number. Transition and Limited records carry the ArrayTransitions step
// that rewrites an older tree; Birth, Read and Write records carry none. The Ref kinds have a null
// step and instead name the version and sub of an earlier record of the same class: {1, 7, 0, 5}:1
// for GraniteBarMeasurementData points back to {1, 6, 2, 183}:1 and so to that record's step.
// getTransitionTable turns the list into one lasting vector, which initializeLibrary hands to the
// registration as a function pointer.
std::vector<base::VersionTransition> buildTable()
{
    using T = base::VersionTransition;
    using C = Uid;
    using A = ArrayTransitions;
    // The order is part of the data: ascending version and sub, each class starting with its
    // birth, as the registry classifies each record against the previous one of its class. A
    // version:sub pair is unique across all libraries, hence the subs 34 to 36 of 0.81.0.0.
    return {
        T(T::Birth, C::CompatibleCalibration, {0, 81, 0, 0}, 34),
        T(T::Birth, C::CompatibleCalibrationCtm, {0, 81, 0, 0}, 35),
        T(T::Birth, C::DummyCalibration, {0, 81, 0, 0}, 36),
        T(T::Birth, C::StepGaugeMeasurementType, {1, 3, 0, 12}, 1),
        T(T::Birth, C::Fork, {1, 3, 0, 17}, 1),
        T(T::Birth, C::ForkCollection, {1, 3, 0, 17}, 2),
        T(T::Birth, C::Forks, {1, 3, 0, 17}, 3),
        T(T::Birth, C::ProbeSet, {1, 3, 0, 17}, 4),
        T(T::Birth, C::ProbeSetCollection, {1, 3, 0, 17}, 5),
        T(T::Birth, C::CalibrationTable2, {1, 3, 0, 36}, 2),
        T(T::Birth, C::RotationTable2, {1, 3, 0, 36}, 3),
        T(T::Birth, C::TranslationTable2, {1, 3, 0, 36}, 4),
        T(T::Birth, C::CalibrationAxis2, {1, 3, 0, 36}, 5),
        T(T::Birth, C::MixedTranslationTable2, {1, 3, 0, 36}, 6),
        T(T::Birth, C::SquarenessCorrection2, {1, 3, 0, 36}, 7),
        T(T::Limited, C::CalibrationTable2, {1, 3, 0, 47}, 2, &A::v1_3_0_47_2_CalibrationTable2),
        T(T::Birth, C::StepGaugeMeasurement, {1, 3, 0, 54}, 1),
        T(T::Birth, C::StepGaugeMeasurementData, {1, 3, 0, 54}, 2),
        T(T::Birth, C::StepGaugeVerification, {1, 3, 0, 54}, 3),
        T(T::Birth, C::StepGaugeVerificationData, {1, 3, 0, 54}, 4),
        T(T::Transition, C::StepGaugeMeasurementType, {1, 3, 0, 55}, 1, &A::v1_3_0_55_1_StepGaugeMeasurementType),
        T(T::Birth, C::GraniteBarMeasurement, {1, 3, 0, 59}, 1),
        T(T::Birth, C::GraniteBarMeasurementData, {1, 3, 0, 59}, 2),
        T(T::Birth, C::MountingPositionMeasurement, {1, 3, 0, 75}, 1),
        // Tables older than this layout cannot be rebuilt.
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 77}, 1, &A::v1_3_0_77_1_CalibrationTable2),
        T(T::Transition, C::CalibrationAxis2, {1, 3, 0, 77}, 2, &A::v1_3_0_77_1_CalibrationTable2),
        T(T::Transition, C::RotationTable2, {1, 3, 0, 77}, 3, &A::v1_3_0_77_1_CalibrationTable2),
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 85}, 1, &A::v1_3_0_85_1_CalibrationTable2),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 0, 85}, 2, &A::v1_3_0_85_2_GraniteBarMeasurementData),
        T(T::Transition, C::MountingPositionMeasurement, {1, 3, 0, 89}, 1, &A::v1_3_0_89_1_MountingPositionMeasurement),
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 89}, 2, &A::v1_3_0_89_2_CalibrationTable2),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 0, 103}, 1, &A::v1_3_0_103_1_GraniteBarMeasurementData),
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 105}, 1, &A::v1_3_0_105_1_CalibrationTable2),
        T(T::Transition, C::SquarenessCorrection2, {1, 3, 0, 111}, 1, &A::v1_3_0_111_1_SquarenessCorrection2),
        T(T::Transition, C::StepGaugeMeasurementData, {1, 3, 0, 119}, 1, &A::v1_3_0_119_1_StepGaugeMeasurementData),
        T(T::Transition, C::StepGaugeVerificationData, {1, 3, 0, 119}, 2, &A::v1_3_0_119_1_StepGaugeMeasurementData),
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 133}, 1, &A::v1_3_0_133_1_CalibrationTable2),
        T(T::Birth, C::BarConfiguration, {1, 3, 0, 141}, 1),
        T(T::Birth, C::BarConfigurationCollection, {1, 3, 0, 141}, 2),
        T(T::Birth, C::BarLine, {1, 3, 0, 141}, 3),
        T(T::Birth, C::CalibrationBar, {1, 3, 0, 141}, 4),
        T(T::Birth, C::CalibrationBarCollection, {1, 3, 0, 141}, 5),
        T(T::Birth, C::CalibrationBars, {1, 3, 0, 141}, 6),
        T(T::Transition, C::Fork, {1, 3, 0, 143}, 1, &A::v1_3_0_143_1_Fork),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 0, 145}, 1, &A::v1_3_0_145_1_GraniteBarMeasurementData),
        T(T::Transition, C::BarLine, {1, 3, 0, 147}, 1, &A::v1_3_0_147_1_BarLine),
        T(T::Transition, C::CalibrationTable2, {1, 3, 0, 149}, 1, &A::v1_3_0_149_1_CalibrationTable2),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 0, 163}, 1, &A::v1_3_0_163_1_GraniteBarMeasurementData),
        T(T::Transition, C::StepGaugeMeasurementData, {1, 3, 0, 213}, 1, &A::v1_3_0_213_1_StepGaugeMeasurementData),
        T(T::Transition, C::StepGaugeVerificationData, {1, 3, 0, 213}, 2, &A::v1_3_0_213_1_StepGaugeMeasurementData),
        T(T::Transition, C::CalibrationBar, {1, 3, 0, 213}, 3, &A::v1_3_0_213_1_StepGaugeMeasurementData),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 0, 213}, 4, &A::v1_3_0_213_1_StepGaugeMeasurementData),
        T(T::Transition, C::MountingPositionMeasurement, {1, 3, 0, 213}, 5, &A::v1_3_0_213_1_StepGaugeMeasurementData),
        T(T::Transition, C::RotationTable2, {1, 3, 0, 222}, 1, &A::v1_3_0_222_1_RotationTable2),
        T(T::Transition, C::TranslationTable2, {1, 3, 0, 222}, 2, &A::v1_3_0_222_1_RotationTable2),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 3, 2, 21}, 1, &A::v1_3_2_21_1_GraniteBarMeasurementData),
        T(T::Transition, C::StepGaugeVerification, {1, 3, 4, 3}, 1, &A::v1_3_4_3_1_StepGaugeVerification),
        T(T::Transition, C::MountingPositionMeasurement, {1, 3, 5, 7}, 1, &A::v1_3_5_7_1_MountingPositionMeasurement),
        T(T::TransitionRef, C::StepGaugeVerification, {1, 4, 0, 5}, 1, nullptr, {1, 3, 4, 3}, 1),
        T(T::TransitionRef, C::MountingPositionMeasurement, {1, 4, 0, 35}, 1, nullptr, {1, 3, 5, 7}, 1),
        T(T::Transition, C::ProbeSet, {1, 4, 1, 49}, 1, &A::v1_4_1_49_1_ProbeSet),
        T(T::Birth, C::StepGaugeCollection, {1, 6, 0, 203}, 1),
        T(T::Birth, C::StepGauge, {1, 6, 0, 209}, 1),
        T(T::Birth, C::StepGaugeData, {1, 6, 0, 215}, 1),
        T(T::Birth, C::StepGaugeAlignment, {1, 6, 0, 221}, 1),
        T(T::Birth, C::StepGaugeAlignmentCtm, {1, 6, 0, 227}, 1),
        T(T::Transition, C::StepGaugeAlignmentCtm, {1, 6, 0, 233}, 1, &A::v1_6_0_233_1_StepGaugeAlignmentCtm),
        T(T::Birth, C::StepGaugeBrandCtm, {1, 6, 0, 239}, 1),
        T(T::Birth, C::StepGaugeMeasurementDirectionCtm, {1, 6, 0, 241}, 1),
        T(T::Transition, C::StepGaugeAlignment, {1, 6, 0, 243}, 1, &A::v1_6_0_243_1_StepGaugeAlignment),
        T(T::Write, C::StepGaugeAlignmentCtm, {1, 6, 0, 249}, 2),
        T(T::Limited, C::StepGaugeMeasurementDirectionCtm, {1, 6, 0, 249}, 3, &A::v1_6_0_249_3_StepGaugeMeasurementDirectionCtm),
        T(T::Read, C::StepGaugeMeasurementDirectionCtm, {1, 6, 0, 251}, 1),
        T(T::Read, C::StepGaugeBrandCtm, {1, 6, 0, 251}, 2),
        T(T::Transition, C::StepGaugeMeasurementType, {1, 6, 0, 253}, 1, &A::v1_6_0_253_1_StepGaugeMeasurementType),
        T(T::Birth, C::StepGaugeInfoCtm, {1, 6, 0, 255}, 1),
        T(T::Read, C::StepGaugeInfoCtm, {1, 6, 1, 3}, 1),
        T(T::Limited, C::StepGaugeMeasurementData, {1, 6, 1, 3}, 2, &A::v1_6_1_3_2_StepGaugeMeasurementData),
        T(T::Read, C::StepGaugeInfoCtm, {1, 6, 1, 5}, 1),
        T(T::Limited, C::StepGauge, {1, 6, 1, 5}, 2, &A::v1_6_1_5_2_StepGauge),
        T(T::Birth, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 7}, 1),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 9}, 1),
        T(T::Limited, C::StepGaugeMeasurementData, {1, 6, 1, 9}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 11}, 1),
        T(T::Limited, C::StepGaugeVerificationData, {1, 6, 1, 11}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 13}, 1),
        T(T::Limited, C::CalibrationBar, {1, 6, 1, 13}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 15}, 1),
        T(T::Limited, C::GraniteBarMeasurementData, {1, 6, 1, 15}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 17}, 1),
        T(T::Limited, C::MountingPositionMeasurement, {1, 6, 1, 17}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Birth, C::CalibrationInfo, {1, 6, 1, 19}, 1),
        T(T::Read, C::CalibratingEnvironmentInfoCtm, {1, 6, 1, 25}, 1),
        T(T::Limited, C::CalibrationInfo, {1, 6, 1, 25}, 3, &A::v1_6_1_9_3_StepGaugeMeasurementData),
        T(T::Read, C::StepGaugeInfoCtm, {1, 6, 1, 27}, 1),
        T(T::Limited, C::StepGaugeVerificationData, {1, 6, 1, 27}, 2, &A::v1_6_1_3_2_StepGaugeMeasurementData),
        T(T::Limited, C::CalibrationInfo, {1, 6, 1, 43}, 2, &A::v1_6_1_43_2_CalibrationInfo),
        T(T::Limited, C::CalibrationInfo, {1, 6, 1, 45}, 2, &A::v1_6_1_45_2_CalibrationInfo),
        T(T::Read, C::ProbeSet, {1, 6, 1, 47}, 1),
        T(T::Limited, C::GraniteBarMeasurementData, {1, 6, 1, 47}, 2, &A::v1_6_1_47_2_GraniteBarMeasurementData),
        T(T::Transition, C::CalibrationTable2, {1, 6, 1, 49}, 1, &A::v1_6_1_49_1_CalibrationTable2),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 6, 2, 183}, 1, &A::v1_6_2_183_1_GraniteBarMeasurementData),
        T(T::Transition, C::GraniteBarMeasurementData, {1, 6, 2, 185}, 1, &A::v1_6_2_185_1_GraniteBarMeasurementData),
        T(T::Transition, C::ProbeSet, {1, 6, 2, 187}, 1, &A::v1_6_2_187_1_ProbeSet),
        T(T::Transition, C::Fork, {1, 6, 2, 193}, 1, &A::v1_6_2_193_1_Fork),
        T(T::Transition, C::StepGaugeAlignment, {1, 6, 2, 201}, 1, &A::v1_6_2_201_1_StepGaugeAlignment),
        T(T::Transition, C::CalibrationInfo, {1, 6, 2, 205}, 1, &A::v1_6_2_205_1_CalibrationInfo),
        T(T::Read, C::StepGaugeMeasurementType, {1, 6, 2, 209}, 1),
        T(T::Limited, C::StepGaugeMeasurementData, {1, 6, 2, 209}, 2, &A::v1_6_2_209_2_StepGaugeMeasurementData),
        T(T::Transition, C::CalibrationInfo, {1, 6, 2, 211}, 1, &A::v1_6_2_211_1_CalibrationInfo),
        T(T::Read, C::StepGaugeMeasurementType, {1, 6, 2, 213}, 1),
        T(T::Limited, C::StepGaugeVerificationData, {1, 6, 2, 213}, 2, &A::v1_6_2_209_2_StepGaugeMeasurementData),
        T(T::Transition, C::Fork, {1, 6, 2, 217}, 1, &A::v1_6_2_217_1_Fork),
        T(T::Transition, C::CalibrationInfo, {1, 6, 2, 233}, 1, &A::v1_6_2_233_1_CalibrationInfo),
        T(T::Transition, C::StepGaugeInfoCtm, {1, 6, 2, 237}, 1, &A::v1_6_2_237_1_StepGaugeInfoCtm),
        T(T::TransitionRef, C::GraniteBarMeasurementData, {1, 7, 0, 5}, 1, nullptr, {1, 6, 2, 183}, 1),
        T(T::TransitionRef, C::GraniteBarMeasurementData, {1, 7, 0, 7}, 1, nullptr, {1, 6, 2, 185}, 1),
        T(T::TransitionRef, C::ProbeSet, {1, 7, 0, 13}, 1, nullptr, {1, 6, 2, 187}, 1),
        T(T::TransitionRef, C::Fork, {1, 7, 0, 29}, 1, nullptr, {1, 6, 2, 193}, 1),
        T(T::TransitionRef, C::StepGaugeAlignment, {1, 7, 0, 65}, 1, nullptr, {1, 6, 2, 201}, 1),
        T(T::TransitionRef, C::CalibrationInfo, {1, 7, 0, 73}, 1, nullptr, {1, 6, 2, 205}, 1),
        T(T::ReadRef, C::StepGaugeMeasurementType, {1, 7, 0, 77}, 1, nullptr, {1, 6, 2, 209}, 1),
        T(T::LimitedRef, C::StepGaugeMeasurementData, {1, 7, 0, 77}, 2, nullptr, {1, 6, 2, 209}, 2),
        T(T::TransitionRef, C::CalibrationInfo, {1, 7, 0, 79}, 1, nullptr, {1, 6, 2, 211}, 1),
        T(T::ReadRef, C::StepGaugeMeasurementType, {1, 7, 0, 81}, 1, nullptr, {1, 6, 2, 213}, 1),
        T(T::LimitedRef, C::StepGaugeVerificationData, {1, 7, 0, 81}, 2, nullptr, {1, 6, 2, 213}, 2),
        T(T::TransitionRef, C::Fork, {1, 7, 0, 87}, 1, nullptr, {1, 6, 2, 217}, 1),
        T(T::TransitionRef, C::CalibrationInfo, {1, 7, 0, 151}, 1, nullptr, {1, 6, 2, 233}, 1),
        T(T::TransitionRef, C::StepGaugeInfoCtm, {1, 7, 0, 155}, 1, nullptr, {1, 6, 2, 237}, 1),
    };
}

} // namespace

// Hands out the same vector on every call, so addresses of its elements taken by one caller stay
// meaningful to the next. The reference is not const, but the vector must not grow, shrink or be
// reordered once the registry has its pointers: a reallocation would leave them all dangling, and
// a shift would make them point at other records. A new record therefore belongs in buildTable at
// its sorted place, not in an insertion here. One step may serve several records, as
// v1_3_0_213_1_StepGaugeMeasurementData does for subs 1 to 5 of {1, 3, 0, 213}, so changing a step
// changes the upgrade of each class that names it.
std::vector<base::VersionTransition>& getTransitionTable()
{
    // A function-local static is built when control first gets here, not during static
    // initialisation, so the table does not depend on the order in which other translation units
    // set up their globals. The language lets one thread build it while others wait, and if the
    // building throws, the next call tries again. The records written in buildTable are copied
    // from its initialiser list into the vector's own storage, and the returned vector becomes
    // this object, so the addresses that count are those of the elements here.
    static std::vector<base::VersionTransition> table = buildTable();
    // Returned by reference on purpose: a copy would have its own elements, and pointers into it
    // would die with it.
    return table;
}

} // namespace kvo::dev::calib
