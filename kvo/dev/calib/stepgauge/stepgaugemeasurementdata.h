// kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h
#pragma once

#include "kvo/dev/calib/stepgauge/stepgaugebasedatatmpl.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"

namespace kvo::dev::calib {

// A calibration run on a step gauge: its measurements, whether it was measured there and back
// ("Roundtrip") and how many trips it took ("NumberOfTrips").
class StepGaugeMeasurementData : public StepGaugeBaseDataTmpl<StepGaugeMeasurement>
{
public:
    StepGaugeMeasurementData() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Shares the measurement type and the measurements.
    base::SmartItem<base::Storable> createClone() const override;

    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // The base header, then "Roundtrip" ("1" is true, any other text false) and "NumberOfTrips".
    void readHeader(base::TextReader& reader) override;
    void writeHeader(base::TextWriter& writer) override;

    bool isRoundtrip() const { return m_roundtrip; }
    void setRoundtrip(bool roundtrip) { m_roundtrip = roundtrip; }
    int getNumberOfTrips() const { return m_numberOfTrips; }
    void setNumberOfTrips(int count) { m_numberOfTrips = count; }

private:
    StepGaugeMeasurementData(const StepGaugeMeasurementData& source) = default;

    bool m_roundtrip = false;
    int m_numberOfTrips = 0;
};

} // namespace kvo::dev::calib
