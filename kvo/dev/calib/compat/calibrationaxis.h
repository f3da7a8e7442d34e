// kvo/dev/calib/compat/calibrationaxis.h
#pragma once

#include "kvo/dev/calib/compat/basetable.h"

namespace kvo::math {
class Vector3DBase;
}

namespace kvo::dev::calib {

// The error model of one machine axis: three rotation tables (about X, Y, Z) and three
// translation tables (deviation in X, Y, Z) over the position on this axis.
class CalibrationAxis
{
public:
    // Bits of the lever-arm mask: which coordinates of the position enter the lever arm.
    enum Mask : int { MaskX = 1, MaskY = 2, MaskZ = 4 };

    CalibrationAxis() = default;

    bool isNegative() const { return m_negative; }
    void setNegative(bool negative) { m_negative = negative; }

    // The deviation of the point at position p, moving with the direction factors h, probed with
    // the offset o; the tables are read at this axis's coordinate (index) of p and h.
    void getDeviation(const math::Vector3DBase& p, const math::Vector3DBase& h, const math::Vector3DBase& o,
                      int mask, math::Vector3DBase& deviation, int index) const;
    void scaleHysteresis(double factor);

    // Index 0 X, 1 Y, 2 Z; another index fails with "Corrupt calibration file.".
    BaseTable& getTable(int index, bool rotation);
    const BaseTable& getTable(int index, bool rotation) const;
    RotationTable& getRotationTable(int index);
    const RotationTable& getRotationTable(int index) const;
    TranslationTable& getTranslationTable(int index);
    const TranslationTable& getTranslationTable(int index) const;

    // The negative flag (1 byte), then the tables: rotation X, translation X, rotation Y,
    // translation Y, rotation Z, translation Z.
    void restore(base::BinaryReader& reader);
    void store(base::BinaryWriter& writer) const;

private:
    bool m_negative = false;
    RotationTable m_rotation[3];
    TranslationTable m_translation[3];
};

} // namespace kvo::dev::calib
