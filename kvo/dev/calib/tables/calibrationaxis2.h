// kvo/dev/calib/tables/calibrationaxis2.h
#pragma once

#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"

namespace kvo::dev::calib {

// The six error tables of one machine axis: the rotations about X, Y and Z and the deviations in
// X, Y and Z; the deviation in the axis's own direction is a MixedTranslationTable2.
class CalibrationAxis2 : public base::Storable
{
public:
    // Axis 0 X, 1 Y, 2 Z; new empty tables.
    explicit CalibrationAxis2(int axis = 0);
    CalibrationAxis2& operator=(const CalibrationAxis2&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Deep copies of the tables, each of its own class.
    base::SmartItem<base::Storable> createClone() const override;

    // Array form: "CalibrationAxis", "IsNegative", "IsFixedX", "IsFixedY", "IsFixedZ",
    // "CalibrationCenterPositionOffset" (a length), then the stored tables "RotX", "TransX", "RotY",
    // "TransY", "RotZ", "TransZ". Stored tables of the wrong class, or elements holding none, fail
    // with "Corrupt calibration file."; a failed read changes nothing.
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    int getAxis() const { return m_axis; }
    bool isNegative() const { return m_negative; }
    void setNegative(bool negative) { m_negative = negative; }
    // Coordinate 0 X, 1 Y, 2 Z.
    bool isFixed(int coordinate) const { return m_fixed[coordinate]; }
    void setFixed(int coordinate, bool fixed) { m_fixed[coordinate] = fixed; }
    double getCalibrationCenterPositionOffset() const { return m_centerPositionOffset; }
    void setCalibrationCenterPositionOffset(double offset) { m_centerPositionOffset = offset; }
    // The rotation about, and the deviation in, a coordinate 0 X, 1 Y, 2 Z.
    base::SmartItem<RotationTable2> getRotationTable(int coordinate) const { return m_rotation[coordinate]; }
    void setRotationTable(int coordinate, const base::SmartItem<RotationTable2>& table);
    base::SmartItem<TranslationTable2> getTranslationTable(int coordinate) const { return m_translation[coordinate]; }
    void setTranslationTable(int coordinate, const base::SmartItem<TranslationTable2>& table);

private:
    // A deep copy; a missing table is the fatal error of an invalid smart pointer.
    CalibrationAxis2(const CalibrationAxis2& other);

    int m_axis;
    bool m_negative = false;
    bool m_fixed[3] = {false, false, false};
    double m_centerPositionOffset = 0.0;
    base::SmartItem<RotationTable2> m_rotation[3];
    base::SmartItem<TranslationTable2> m_translation[3];
};

} // namespace kvo::dev::calib
