// kvo/dev/calib/registration/library.cpp
#include "kvo/dev/calib/registration/library.h"

#include "kvo/base/collections/collection.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/dev/calib/bars/barcollections.h"
#include "kvo/dev/calib/bars/barconfiguration.h"
#include "kvo/dev/calib/bars/barline.h"
#include "kvo/dev/calib/bars/calibrationbar.h"
#include "kvo/dev/calib/bars/granitebarmeasurement.h"
#include "kvo/dev/calib/bars/granitebarmeasurementdata.h"
#include "kvo/dev/calib/compat/compatiblecalibration.h"
#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/dummycalibration.h"
#include "kvo/dev/calib/forks/fork.h"
#include "kvo/dev/calib/forks/forkcollection.h"
#include "kvo/dev/calib/forks/forks.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/info/calibrationinfo.h"
#include "kvo/dev/calib/mounting/mountingpositionmeasurement.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
#include "kvo/dev/calib/registration/calibrationtransitions.h"
#include "kvo/dev/calib/stepgauge/stepgauge.h"
#include "kvo/dev/calib/stepgauge/stepgaugecollection.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugerecords.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
#include "kvo/dev/calib/tables/calibrationaxis2.h"
#include "kvo/dev/calib/tables/calibrationtable2.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/squarenesscorrection2.h"
#include "kvo/dev/calib/tables/translationtable2.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/registration/libraryregistration.h"

#include <new>
#include <type_traits>

namespace kvo::dev::calib {

namespace {

// Creates the library's objects from their class numbers and registers this factory together with
// the transition table. initializeLibrary passes createObject and getTransitionTable as function
// pointers, so registration decides when either one runs. When an object is to be created,
// createObject picks the class by uid and make allocates it and converts it to the Identifiable
// pointer that the caller expects. The cases of createObject and the Birth records of the
// transition table name the same 38 classes, and a new stored class needs an entry in both.
constexpr int LibraryNumber = 29;

// The Identifiable part of a new object, for a collection that of its Customizable side, from
// which the reader casts it back; null when memory runs out.
template <typename T, typename... Arguments>
kvo::Identifiable* make(Arguments... arguments)
{
    // The nothrow form turns only a failed allocation of the object itself into null; an exception
    // from the constructor still reaches the caller. The arguments are taken and passed on by
    // value, which suits the single int used so far.
    T* object = new (std::nothrow) T(arguments...);
    // Decided at compile time for each T, so the branch not taken is not instantiated and need not
    // compile for that class. The cast selects which base subobject the result points to, and that
    // address may differ from the object's own. A null object stays null through either
    // conversion.
    if constexpr (std::is_base_of_v<base::Collection, T>)
        return static_cast<base::Customizable*>(object);
    else
        return object;
}

} // namespace

// Works as a plain dispatch without any state: each call makes a separate object through make.
// Null can mean either an unknown uid or a failed allocation, and the caller cannot tell the two
// apart from the result.
kvo::Identifiable* createObject(uint32_t uid)
{
    // Each case returns at once, so their order carries no meaning. A class left out here falls to
    // the default and comes back as null, even if the transition table has records for it.
    switch (uid) {
    case Uid::CompatibleCalibration:
        return make<CompatibleCalibration>();
    case Uid::DummyCalibration:
        return make<DummyCalibration>();
    case Uid::CompatibleCalibrationCtm:
        return make<CompatibleCalibrationCtm>();
    case Uid::StepGaugeMeasurementType:
        return make<StepGaugeMeasurementType>();
    case Uid::Fork:
        return make<Fork>();
    case Uid::Forks:
        return make<Forks>();
    case Uid::ForkCollection:
        return make<ForkCollection>();
    case Uid::ProbeSet:
        return make<ProbeSet>();
    case Uid::ProbeSetCollection:
        return make<ProbeSetCollection>();
    case Uid::CalibrationTable2:
        return make<CalibrationTable2>();
    case Uid::RotationTable2:
        return make<RotationTable2>();
    case Uid::TranslationTable2:
        return make<TranslationTable2>();
    case Uid::MixedTranslationTable2:
        return make<MixedTranslationTable2>();
    case Uid::CalibrationAxis2:
        // The stored tree says which axis it is.
        return make<CalibrationAxis2>(0);
    case Uid::SquarenessCorrection2:
        return make<SquarenessCorrection2>();
    case Uid::StepGaugeMeasurement:
        return make<StepGaugeMeasurement>();
    case Uid::StepGaugeVerification:
        return make<StepGaugeVerification>();
    case Uid::StepGaugeMeasurementData:
        return make<StepGaugeMeasurementData>();
    case Uid::StepGaugeVerificationData:
        return make<StepGaugeVerificationData>();
    case Uid::GraniteBarMeasurement:
        return make<GraniteBarMeasurement>();
    case Uid::GraniteBarMeasurementData:
        return make<GraniteBarMeasurementData>();
    case Uid::MountingPositionMeasurement:
        return make<MountingPositionMeasurement>();
    case Uid::BarLine:
        return make<BarLine>();
    case Uid::CalibrationBar:
        return make<CalibrationBar>();
    case Uid::CalibrationBarCollection:
        return make<CalibrationBarCollection>();
    case Uid::BarConfiguration:
        return make<BarConfiguration>();
    case Uid::BarConfigurationCollection:
        return make<BarConfigurationCollection>();
    case Uid::CalibrationBars:
        return make<CalibrationBars>();
    case Uid::StepGaugeBrandCtm:
        return make<StepGaugeBrandCtm>();
    case Uid::StepGaugeCollection:
        return make<StepGaugeCollection>();
    case Uid::StepGauge:
        return make<StepGauge>();
    case Uid::StepGaugeData:
        return make<StepGaugeData>();
    case Uid::StepGaugeMeasurementDirectionCtm:
        return make<StepGaugeMeasurementDirectionCtm>();
    case Uid::StepGaugeAlignment:
        return make<StepGaugeAlignment>();
    case Uid::StepGaugeAlignmentCtm:
        return make<StepGaugeAlignmentCtm>();
    case Uid::StepGaugeInfoCtm:
        return make<StepGaugeInfoCtm>();
    case Uid::CalibratingEnvironmentInfoCtm:
        return make<CalibratingEnvironmentInfoCtm>();
    case Uid::CalibrationInfo:
        return make<CalibrationInfo>();
    default:
        // The abstract bases and the numbers that belong to no class.
        return nullptr;
    }
}

void initializeLibrary()
{
    // Static so that the record of which steps are done outlives the call; a local object would
    // start afresh each time and a second call would register everything again.
    static LibraryRegistrationSteps registrationSteps;
    // The table goes in as a function, not as a vector, so it is not built before the registration
    // asks for it.
    registerLibrary(registrationSteps, &createObject, LibraryNumber, &getTransitionTable);
}

} // namespace kvo::dev::calib
