// kvo/dev/calib/stepgauge/stepgaugemeasurement.h
#pragma once

#include "kvo/dev/calib/stepgauge/stepgaugebasemeasurement.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

// A face measured in a calibration run: the end plane, the measured position in scale
// coordinates ("PosInScs", a Position3DCtm), the nominal length and the deviation. Its file line
// carries no start plane.
class StepGaugeMeasurement : public StepGaugeBaseMeasurement
{
public:
    StepGaugeMeasurement();

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    base::SmartItem<base::Storable> createClone() const override;

    void fillArray(base::Array& array) override;
    // A "PosInScs" of another class fails with "Corrupt calibration file.".
    void fromArray(const base::Array& array, bool notify) override;

    // End plane, x, y, z, nominal length, deviation; the start plane stays as it is.
    bool readColumns(base::TextReader& reader) override;
    void writeColumns(base::TextWriter& writer) override;
    void writeColumnHeaders(base::TextWriter& writer) override;

    const math::Vector3DBase& getPosInScs() const { return m_posInScs; }
    void setPosInScs(const math::Vector3DBase& position) { m_posInScs = position; }

private:
    StepGaugeMeasurement(const StepGaugeMeasurement& source) = default;

    math::Vector3DBase m_posInScs;
};

} // namespace kvo::dev::calib
