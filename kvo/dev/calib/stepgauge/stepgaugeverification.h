// kvo/dev/calib/stepgauge/stepgaugeverification.h
#pragma once

#include "kvo/dev/calib/stepgauge/stepgaugebasemeasurement.h"

namespace kvo::dev::calib {

// A distance measured in a verification run: start and end plane, the nominal length at the
// reference temperature ("NominalLengthAtReferenceTemperature"), the nominal length and the
// deviation, in millimetres.
class StepGaugeVerification : public StepGaugeBaseMeasurement
{
public:
    StepGaugeVerification();

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    base::SmartItem<base::Storable> createClone() const override;

    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // Start plane, end plane, nominal length at reference temperature, nominal length, deviation.
    bool readColumns(base::TextReader& reader) override;
    void writeColumns(base::TextWriter& writer) override;
    void writeColumnHeaders(base::TextWriter& writer) override;

    double getNominalLengthAtReferenceTemperature() const { return m_nominalLengthAtReferenceTemperature; }
    void setNominalLengthAtReferenceTemperature(double length) { m_nominalLengthAtReferenceTemperature = length; }

private:
    StepGaugeVerification(const StepGaugeVerification& source) = default;

    double m_nominalLengthAtReferenceTemperature = 0.0;
};

} // namespace kvo::dev::calib
