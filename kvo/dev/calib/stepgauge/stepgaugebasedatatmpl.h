// kvo/dev/calib/stepgauge/stepgaugebasedatatmpl.h
#pragma once

#include <vector>

#include "kvo/dev/calib/stepgauge/stepgaugebasedata.h"

namespace kvo::dev::calib {

// A step-gauge run with its measurements of class T, stored in order under "Measurements" and
// listed after the header of the run's text file. A copy shares the measurements.
template <typename T>
class StepGaugeBaseDataTmpl : public StepGaugeBaseData
{
public:
    using Measurements = std::vector<base::SmartItem<T>>;

    StepGaugeBaseDataTmpl() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A null measurement raises the fatal exception of an empty pointer.
    void fillArray(base::Array& array) override;
    // An entry of "Measurements" that is not a T fails with "Corrupt calibration file.".
    void fromArray(const base::Array& array, bool notify) override;

    // Skips the column titles, then appends one measurement per line up to the end of the input
    // or the first empty line; "NrOfMeasurements" is not consulted.
    void readMeasurements(base::TextReader& reader) override;
    void writeMeasurements(base::TextWriter& writer) override;

    Measurements& getMeasurements() { return m_measurements; }
    const Measurements& getMeasurements() const { return m_measurements; }

protected:
    StepGaugeBaseDataTmpl(const StepGaugeBaseDataTmpl& source) = default;

private:
    Measurements m_measurements;
};

class StepGaugeMeasurement;
class StepGaugeVerification;
extern template class StepGaugeBaseDataTmpl<StepGaugeMeasurement>;
extern template class StepGaugeBaseDataTmpl<StepGaugeVerification>;

} // namespace kvo::dev::calib
