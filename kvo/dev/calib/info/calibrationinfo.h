// kvo/dev/calib/info/calibrationinfo.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::dev {
class MovementParameters;
}

namespace kvo::dev::calib {

class CalibratingEnvironmentInfo;
class StepGaugeMeasurementType;

// The parameters the calibration procedures work with: the thresholds by which basic-calibration
// measurements are judged, the safety margins, the verification offset steps, the movements of
// the four kinds of moves, a Z offset, the back-light intensity, the optional step-gauge
// measuring type and the environment of the calibration. Its elements come from stored data.
class CalibrationInfo : public base::Structured
{
public:
    CalibrationInfo() = default;
    CalibrationInfo(const CalibrationInfo& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The stored sub-records are outside input: one of another class, or an element holding
    // none, fails with "Corrupt calibration file."; a missing element with the Array's error.
    CalibratingEnvironmentInfo getCalibratingEnvironmentInfo() const;
    // Empty when "Step Gauge Measuring Type" holds no record.
    base::SmartItem<StepGaugeMeasurementType> getStepGaugeMeasurementType() const;
    // The movement parameters under the key ("Touch Movement", "Backoff Movement", "Link
    // Movement", "Video Movement").
    MovementParameters getMovementParameters(const std::wstring& key) const;

    // Describes a sub-record as one nested parameter set bound to it and adds it to the target.
    static void addPSetParameter(const base::ParameterOptions& options, base::ParameterSet& target,
                                 const kvo::Iid& originator, const std::wstring& identifier, const std::wstring& name,
                                 const std::wstring& description, base::Customizable& record);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // The 27 rows of the calibration parameters (26 without a step-gauge measuring type). The
    // caller's options apply to the measuring type, the back-light intensity and the environment;
    // the troubleshooting rows are always editable and visible. The environment and the four
    // movements are described through detached copies.
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
    // "Temperature %1", shared by every record.
    base::SmartItem<base::SummaryFormat> getSummaryFormat_L() const override;
};

} // namespace kvo::dev::calib
