// kvo/dev/calib/tables/calibrationtable2.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/tables/calibrationaxis2.h"
#include "kvo/dev/calib/tables/squarenesscorrection2.h"
#include "kvo/math/vector3dbase.h"

#include <string>

namespace kvo::dev::calib {

// The second-generation calibration of a measuring machine: an axis for each of X, Y and Z, the
// squareness correction, the times and invalid marks of the static and the dynamic calibration,
// the mounting position of the measuring device and the machine's serial number.
class CalibrationTable2 : public base::Storable
{
public:
    // Times of now, empty axes 0, 1 and 2, a default squareness correction.
    CalibrationTable2();
    CalibrationTable2& operator=(const CalibrationTable2&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // A deep copy of every member, the serial number included.
    base::SmartItem<base::Storable> createClone() const override;

    // Array form: "Origin", "StaticTime" (a stored time), "StaticInvalidMark", "DynamicTime",
    // "DynamicInvalidMark", "SquarenessCorrection", "MeasuringDeviceMountingPositionSet",
    // "MeasuringDeviceMountingPosition" (a stored position), "CalibrationAxisX", "CalibrationAxisY",
    // "CalibrationAxisZ", "SerialNumber". Stored objects or records of the wrong class, or
    // elements holding none, fail with "Corrupt calibration file."; a failed read changes nothing.
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // Stored and copied as they are.
    int getOrigin() const { return m_origin; }
    void setOrigin(int origin) { m_origin = origin; }
    // Device type 0 static, 1 dynamic.
    const AnsiTime& getTime(int deviceType) const { return m_time[deviceType]; }
    void setTime(int deviceType, const AnsiTime& time) { m_time[deviceType] = time; }
    bool getInvalidMark(int deviceType) const { return m_invalidMark[deviceType]; }
    void setInvalidMark(int deviceType, bool invalid) { m_invalidMark[deviceType] = invalid; }
    base::SmartItem<SquarenessCorrection2> getSquarenessCorrection() const { return m_squareness; }
    void setSquarenessCorrection(const base::SmartItem<SquarenessCorrection2>& squareness);
    int getMountingPositionSet() const { return m_mountingPositionSet; }
    void setMountingPositionSet(int set) { m_mountingPositionSet = set; }
    const math::Vector3DBase& getMountingPosition() const { return m_mountingPosition; }
    void setMountingPosition(const math::Vector3DBase& position) { m_mountingPosition = position; }
    // Axis 0 X, 1 Y, 2 Z.
    base::SmartItem<CalibrationAxis2> getAxis(int axis) const { return m_axes[axis]; }
    void setAxis(int axis, const base::SmartItem<CalibrationAxis2>& calibrationAxis);
    const std::wstring& getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const std::wstring& serialNumber) { m_serialNumber = serialNumber; }

private:
    // A deep copy; a missing axis or squareness correction is the fatal invalid-pointer error.
    CalibrationTable2(const CalibrationTable2& other);

    int m_origin = 0;
    AnsiTime m_time[2];
    bool m_invalidMark[2] = {false, false};
    base::SmartItem<SquarenessCorrection2> m_squareness;
    int m_mountingPositionSet = 0;
    math::Vector3DBase m_mountingPosition;
    base::SmartItem<CalibrationAxis2> m_axes[3];
    std::wstring m_serialNumber;
};

} // namespace kvo::dev::calib
