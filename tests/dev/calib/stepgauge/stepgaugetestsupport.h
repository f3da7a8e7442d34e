// tests/dev/calib/stepgauge/stepgaugetestsupport.h: step-gauge runs of the tests.
#pragma once

#include "kvo/ansitime.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::calibtest {

// Makes a measurement type with all four values set in one call. The defaults serve tests that
// need some valid type and care only about the device; a type is required before a run can be
// stored.
inline base::SmartItem<dev::calib::StepGaugeMeasurementType> measurementType(
    dev::MeasurementDeviceType::Enum device,
    dev::calib::StepGaugeMeasurementCategory::Enum category = dev::calib::StepGaugeMeasurementCategory::Normal,
    dev::calib::StepGaugeMeasurementDirection::Enum direction = dev::calib::StepGaugeMeasurementDirection::XX,
    unsigned offsetSteps = 0)
{
    base::SmartItem<dev::calib::StepGaugeMeasurementType> type(new dev::calib::StepGaugeMeasurementType);
    type->setValues(device, category, direction, offsetSteps);
    return type;
}

// A measurement run with every field set and `count` measurements of start plane 7.
inline base::SmartItem<dev::calib::StepGaugeMeasurementData> measurementData(dev::MeasurementDeviceType::Enum device,
                                                                            unsigned count)
{
    using namespace dev::calib;
    base::SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
    // The values from here on differ from those of a blank run, so that a field lost in storing or
    // reading shows up as a default.
    data->setSerialNumber(L"RW400400200-1234");
    data->setCalibrationProbeHead(L"Head 1");
    data->setStepGaugeInfo(StepGaugeInfo(StepGaugeBrand::Select, L"230-0001", L"C-7", true));
    // The device decides whether the probe head set above gets stored: it is written for Touch and
    // left out for Video.
    data->setMeasurementType(
        measurementType(device, StepGaugeMeasurementCategory::Alignment, StepGaugeMeasurementDirection::XYZ1, 3));
    data->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(1400000000), 293.65, L"Ann", L"Hall 2"));
    // The two table times lie 100 apart, and both differ from the measurement time, so a mix-up of
    // the three would be noticed.
    data->setStaticCalibrationTableTime(AnsiTime(1300000000));
    data->setDynamicCalibrationTableTime(AnsiTime(1300000100));
    data->setAlignmentXDirInKcs(math::Direction3D(0.0, 0.0, 1.0));
    // The number of measurements is a field of its own that the list does not update. It has to be
    // set to the same count as the loop below adds.
    data->setNrOfMeasurements(static_cast<int>(count));
    data->setRoundtrip(true);
    data->setNumberOfTrips(2);
    // The values grow with the index to make the measurements distinguishable: index 0 gives end
    // plane 1, x 0 and length 20, index 1 gives end plane 2, x 10 and length 40. With a count of 0
    // the list stays empty.
    for (unsigned i = 0; i < count; ++i) {
        base::SmartItem<StepGaugeMeasurement> measurement(new StepGaugeMeasurement);
        measurement->setStartPlane(7);
        measurement->setEndPlane(static_cast<int>(i + 1));
        measurement->setPosInScs(math::Vector3DBase(10.0 * i, 0.5, -1.25));
        measurement->setNominalLength(20.0 * (i + 1));
        measurement->setDeviation(0.0001 * i);
        data->getMeasurements().push_back(measurement);
    }
    return data;
}

// A verification run of `count` distances from plane 1.
inline base::SmartItem<dev::calib::StepGaugeVerificationData> verificationData(unsigned count)
{
    using namespace dev::calib;
    base::SmartItem<StepGaugeVerificationData> data(new StepGaugeVerificationData);
    // Brand and type are the two things a run cannot be stored without. The serial number,
    // environment and table times are left at their defaults.
    data->setStepGaugeInfo(StepGaugeInfo(StepGaugeBrand::Koba, L"K181", L"", false));
    data->setMeasurementType(measurementType(dev::MeasurementDeviceType::Touch,
                                             StepGaugeMeasurementCategory::Verification,
                                             StepGaugeMeasurementDirection::ZZ, 2));
    // End planes start at 2, one beyond the start plane, so a count of 3 gives the planes 2, 3 and
    // 4.
    for (unsigned i = 0; i < count; ++i) {
        base::SmartItem<StepGaugeVerification> verification(new StepGaugeVerification);
        verification->setStartPlane(1);
        verification->setEndPlane(static_cast<int>(i + 2));
        // The two lengths differ, 100.5 here and 100.25 below, so that a test can tell which of
        // them was read.
        verification->setNominalLengthAtReferenceTemperature(100.5);
        verification->setNominalLength(100.25);
        verification->setDeviation(-0.002);
        data->getMeasurements().push_back(verification);
    }
    return data;
}

} // namespace kvo::calibtest
