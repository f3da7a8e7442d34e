// kvo/dev/calib/bars/granitebarmeasurement.h
#pragma once

#include <vector>

#include "kvo/base/storage/storable.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

// One measurement position of a granite-bar run: the machine position ("PosInScs") and the
// reading of each digital probe ("Probes").
class GraniteBarMeasurement : public base::Storable
{
public:
    GraniteBarMeasurement() = default;
    GraniteBarMeasurement(const GraniteBarMeasurement& source) = default;

    base::SmartItem<base::Storable> createClone() const override;
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void fillArray(base::Array& array) override;
    // A position record of another class, or none, fails with "Corrupt calibration file.".
    void fromArray(const base::Array& array, bool notify) override;

    const math::Vector3DBase& getPosition() const { return m_position; }
    void setPosition(const math::Vector3DBase& position) { m_position = position; }
    const std::vector<double>& getProbeValues() const { return m_probeValues; }
    void setProbeValues(const std::vector<double>& values) { m_probeValues = values; }

private:
    math::Vector3DBase m_position;
    std::vector<double> m_probeValues;
};

} // namespace kvo::dev::calib
