// kvo/dev/calib/compat/squareness.h
#pragma once

#include "kvo/math/matrix.h"

namespace kvo::base {
class BinaryReader;
class BinaryWriter;
} // namespace kvo::base

namespace kvo::math {
class Vector3DBase;
}

namespace kvo::dev::calib {

// The squareness errors of the machine axes: the angles XY, XZ and YZ (radians) and the matrix
// that turns machine coordinates into orthogonal ones, with its inverse.
class Squareness
{
public:
    enum Angle : int { XY = 0, XZ = 1, YZ = 2 };

    Squareness();

    // Index XY, XZ or YZ; any other index gives 0 or changes nothing. Setting recomputes the matrices.
    double getAngle(int index) const;
    void setAngle(int index, double value);

    // (x + M01 y + M02 z, M11 y + M12 z, M22 z), in place.
    void toOrthogonal(math::Vector3DBase& vector) const;
    // The same with the inverse matrix.
    void fromOrthogonal(math::Vector3DBase& vector) const;

    const math::UpperTriangle& getMatrix() const { return m_matrix; }
    const math::UpperTriangle& getInverse() const { return m_inverse; }

    // The three angles in the order XY, XZ, YZ.
    void restore(base::BinaryReader& reader);
    void store(base::BinaryWriter& writer) const;

private:
    void recompute();

    double m_angles[3] = {0.0, 0.0, 0.0};
    math::UpperTriangle m_matrix;
    math::UpperTriangle m_inverse;
};

} // namespace kvo::dev::calib
