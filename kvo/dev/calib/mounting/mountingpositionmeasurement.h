// kvo/dev/calib/mounting/mountingpositionmeasurement.h
#pragma once

#include <string>

#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

// Where a measuring device is mounted on the machine, as measured during calibration: the
// machine's serial number ("SerialNumber"), the environment of the measurement and the mounting
// position ("MeasuringDeviceMountingPosition").
class MountingPositionMeasurement : public base::Storable
{
public:
    MountingPositionMeasurement() = default;
    MountingPositionMeasurement(const MountingPositionMeasurement& source) = default;
    ~MountingPositionMeasurement() override;

    base::SmartItem<base::Storable> createClone() const override;
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void fillArray(base::Array& array) override;
    // Stored data is outside input: a sub-record of another class, or an element holding none,
    // fails with "Corrupt calibration file."; members read before a failure keep their new values.
    void fromArray(const base::Array& array, bool notify) override;

    const std::wstring& getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const std::wstring& serialNumber) { m_serialNumber = serialNumber; }
    const CalibratingEnvironmentInfo& getEnvironmentInfo() const { return m_environmentInfo; }
    void setEnvironmentInfo(const CalibratingEnvironmentInfo& info) { m_environmentInfo = info; }
    const math::Vector3DBase& getMountingPosition() const { return m_mountingPosition; }
    void setMountingPosition(const math::Vector3DBase& position) { m_mountingPosition = position; }

private:
    std::wstring m_serialNumber;
    CalibratingEnvironmentInfo m_environmentInfo;
    math::Vector3DBase m_mountingPosition;
};

} // namespace kvo::dev::calib
