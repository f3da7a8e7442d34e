// kvo/dev/calib/compat/squareness.cpp
#include "kvo/dev/calib/compat/squareness.h"

#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/math/vector3dbase.h"

#include <cmath>

namespace kvo::dev::calib {

namespace {

// Turns three axis angles into an upper triangular matrix and its inverse, and applies either one
// to a vector in place. Each change of the angles ends in a recomputation, so the conversions only
// multiply and need no trigonometry. The multiplication takes the first diagonal element as 1,
// which the recomputation guarantees, and finishes all three sums before it overwrites the vector.
void apply(const math::UpperTriangle& m, math::Vector3DBase& v)
{
    const double x = v.x + m.get(0, 1) * v.y + m.get(0, 2) * v.z;
    const double y = m.get(1, 1) * v.y + m.get(1, 2) * v.z;
    const double z = m.get(2, 2) * v.z;
    v.set(x, y, z);
}

} // namespace

Squareness::Squareness()
    : m_matrix(3)
    , m_inverse(3)
{
    // With all angles 0 this gives two identity matrices, so a new object leaves vectors
    // unchanged.
    recompute();
}

double Squareness::getAngle(int index) const
{
    return index >= XY && index <= YZ ? m_angles[index] : 0.0;
}

void Squareness::setAngle(int index, double value)
{
    if (index < XY || index > YZ)
        return;
    m_angles[index] = value;
    recompute();
}

void Squareness::recompute()
{
    // Angles whose cosine is 0 give infinite coefficients; they are not checked.
    const double sinXY = std::sin(m_angles[XY]);
    const double cosXY = std::cos(m_angles[XY]);
    const double sinXZ = std::sin(m_angles[XZ]);
    const double sinYZ = std::sin(m_angles[YZ]);
    // The matrix columns are the axis directions as unit vectors: d makes the product of the
    // second and third column equal sinYZ, and h brings the third to length 1.
    const double d = (sinYZ - sinXY * sinXZ) / cosXY;
    const double h = std::sqrt(1.0 - sinXZ * sinXZ - d * d);

    m_matrix.set(0, 0, 1.0);
    m_matrix.set(0, 1, sinXY);
    m_matrix.set(0, 2, sinXZ);
    m_matrix.set(1, 1, cosXY);
    m_matrix.set(1, 2, d);
    m_matrix.set(2, 2, h);

    // Solved in closed form for the triangle. With sinXY 0.6, cosXY 0.8 and the other angles 0,
    // (0, 10, 0) becomes (6, 8, 0), and back x is 6 - 0.75 * 8 = 0 and y is 1.25 * 8 = 10.
    m_inverse.set(0, 0, 1.0);
    m_inverse.set(0, 1, -sinXY / cosXY);
    m_inverse.set(0, 2, (sinXY * d - sinXZ * cosXY) / (cosXY * h));
    m_inverse.set(1, 1, 1.0 / cosXY);
    m_inverse.set(1, 2, -d / (cosXY * h));
    m_inverse.set(2, 2, 1.0 / h);
}

void Squareness::toOrthogonal(math::Vector3DBase& vector) const
{
    apply(m_matrix, vector);
}

void Squareness::fromOrthogonal(math::Vector3DBase& vector) const
{
    apply(m_inverse, vector);
}

void Squareness::restore(base::BinaryReader& reader)
{
    // Taken together, so that angles and matrices never disagree.
    double angles[3] = {};
    for (double& angle : angles)
        reader.read(angle);
    for (int i = XY; i <= YZ; ++i)
        m_angles[i] = angles[i];
    recompute();
}

void Squareness::store(base::BinaryWriter& writer) const
{
    writer << m_angles[XY] << m_angles[XZ] << m_angles[YZ];
}

} // namespace kvo::dev::calib
