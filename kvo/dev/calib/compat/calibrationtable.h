// kvo/dev/calib/compat/calibrationtable.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/dev/calib/compat/calibrationaxis.h"
#include "kvo/dev/calib/compat/squareness.h"
#include "kvo/dev/calib/compat/tableselector.h"

#include <vector>

namespace kvo::base {
class BinaryReader;
class BinaryWriter;
class TextReader;
} // namespace kvo::base

namespace kvo::math {
class Vector3DBase;
}

namespace kvo::dev::calib {

// The first-generation error model of a three-axis machine: per axis three rotation and three
// translation tables, the squareness of the axes, the calibration time and whether the Y
// coordinate enters the lever arm of the Y axis. A plain value; callers that share one serialise.
class CalibrationTable
{
public:
    // The time of construction, square axes, empty tables; the Y axis is negative.
    CalibrationTable();

    const AnsiTime& getTime() const { return m_time; }
    void setTime(const AnsiTime& time) { m_time = time; }
    Squareness& getSquareness() { return m_squareness; }
    const Squareness& getSquareness() const { return m_squareness; }
    bool isUsingYCoordinate() const { return m_useYCoordinate; }
    void setUseYCoordinate(bool use) { m_useYCoordinate = use; }
    // Index 0 X, 1 Y, 2 Z; another index fails with "Corrupt calibration file.".
    CalibrationAxis& getAxis(int index);
    const CalibrationAxis& getAxis(int index) const;

    // The deviation of the point at the machine position, moving with the direction factors,
    // probed with the offset: the sum of the three axes' deviations.
    void getDeviation(const math::Vector3DBase& position, const math::Vector3DBase& direction,
                      const math::Vector3DBase& offset, math::Vector3DBase& deviation) const;

    // The selected table (rotation for kind 0, translation otherwise); stamps the time with now.
    // A selector that names no table fails with "Corrupt calibration file.".
    BaseTable& getTable(const TableSelector& selector);
    // The rotation table of the selector's table index and axis, whatever its kind; stamps the time.
    RotationTable& getRotationTable(const TableSelector& selector);
    // The offset with that number 1..18 (other numbers change nothing); stamps the time.
    void setOffset(int number, double value);
    // The points in either order: descending lists are reversed first.
    void setTableFromPoints(const TableSelector& selector, std::vector<double> positions,
                            std::vector<double> staticValues, std::vector<double> hysteresisValues);
    // The hysteresis of axis i is scaled by factors[i].
    void scaleHysteresis(const double factors[3]);

    // The binary calibration file, any format version from before 4.1 to 4.2.
    void read(base::BinaryReader& reader);
    // The text calibration file: 7-bit lines ended by CR LF, separators stripped. Tables the
    // file does not mention keep what they held.
    void read(base::TextReader& reader);
    // The binary calibration file of format version 4.2.
    void write(base::BinaryWriter& writer) const;

private:
    void readBinary(base::BinaryReader& reader);

    AnsiTime m_time;
    Squareness m_squareness;
    CalibrationAxis m_axes[3];
    bool m_useYCoordinate = false;
};

} // namespace kvo::dev::calib
