/*
 * Does arithmetic on three public doubles and rescales vectors to a wanted length. Normalizing is
 * setLength(1.0) with its failure wrapped in a second exception, and Direction3D sends every
 * vector it is given through normalize, so its length-1 rule rests on setLength. DirectedLength3D
 * measures the vector first and then tolerates a failed normalization.
 */
#include "kvo/math/vector3dbase.h"

#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"
#include "kvo/math/math.h"
#include "kvo/math/messages.h"
#include "kvo/stringconverter.h"

#include <cmath>

namespace kvo::math {

namespace {

double squaredLength(double x, double y, double z)
{
    return (x * x + y * y) + z * z;
}

} // namespace

void Vector3DBase::set(double x_, double y_, double z_)
{
    x = x_;
    y = y_;
    z = z_;
}

Vector3DBase& Vector3DBase::operator+=(const Vector3DBase& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vector3DBase& Vector3DBase::operator-=(const Vector3DBase& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

void Vector3DBase::negate()
{
    x = -x;
    y = -y;
    z = -z;
}

// Compares exactly, without a tolerance: 0.0 equals -0.0, and a vector with a NaN coordinate
// differs even from itself.
bool Vector3DBase::operator!=(const Vector3DBase& other) const
{
    return !(x == other.x && y == other.y && z == other.z);
}

double Vector3DBase::getLength() const
{
    return std::sqrt(squaredLength(x, y, z));
}

// Scales, then rescales while each candidate's squared length comes strictly closer to L²,
// so the result is the closest the arithmetic allows and a vector already of length L stays.
double Vector3DBase::setLength(double length)
{
    if (length < 0.0)
        throw makeException(msg::LengthTooSmall, {}, KVO_HERE(FNC_setLength, CLS_Vector3DBase));

    const double target = length * length;
    double current = squaredLength(x, y, z);
    const double oldLength = std::sqrt(current);
    // A zero vector gives an infinite factor, or NaN when length is 0 too; zero times either is
    // NaN, so the finiteness check below throws. A zero vector therefore cannot be given even the
    // length 0.
    double factor = length / oldLength;

    // Results are collected here first, so an exception leaves x, y and z unchanged.
    double candidate[3];
    const double coordinates[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        candidate[i] = coordinates[i] * factor;
        if (!isFinite(candidate[i]))
            throw makeException(msg::CanNotSetLength, {}, KVO_HERE(FNC_setLength, CLS_Vector3DBase));
    }
    double next = squaredLength(candidate[0], candidate[1], candidate[2]);

    // For (3, 4, 0) and length 1, current is 25 and the candidate is about (0.6, 0.8, 0) with next
    // near 1, so it is stored. The strict comparison ends the loop on a tie or a NaN.
    while (std::fabs(target - current) > std::fabs(target - next)) {
        set(candidate[0], candidate[1], candidate[2]);
        current = next;
        factor = length / std::sqrt(next);
        for (double& c : candidate)
            c *= factor;
        next = squaredLength(candidate[0], candidate[1], candidate[2]);
    }
    return oldLength;
}

double Vector3DBase::normalize()
{
    try {
        return setLength(1.0);
    } catch (const Exception& cause) {
        throw makeException(cause, msg::CanNotBeNormalized, {}, KVO_HERE(FNC_normalize, CLS_Vector3DBase));
    }
}

void Vector3DBase::setWithLength(double length, const Vector3DBase& direction)
{
    *this = direction;
    // A failure here leaves this vector holding the unscaled direction, because the assignment is
    // already done.
    setLength(length);
}

void Vector3DBase::writeText(base::TextWriter& writer) const
{
    writer << L"(" << StringConverter::doubleToFixedWString(x, 3, L'.') << L" "
           << StringConverter::doubleToFixedWString(y, 3, L'.') << L" "
           << StringConverter::doubleToFixedWString(z, 3, L'.') << L")";
}

// The order x, y, z is the stored order, and the values are taken as read, without normalizing.
void Vector3DBase::restore(base::BinaryReader& reader)
{
    reader.read(x);
    reader.read(y);
    reader.read(z);
}

Direction3D::Direction3D()
    : Vector3DBase(1.0, 0.0, 0.0)
{
}

Direction3D::Direction3D(double x_, double y_, double z_)
    : Vector3DBase(x_, y_, z_)
{
    normalize();
}

Direction3D::Direction3D(const Vector3DBase& vector)
{
    Vector3DBase copy = vector;
    copy.normalize();
    // The base version is named explicitly, because Direction3D::set would normalize a second
    // time.
    Vector3DBase::set(copy.x, copy.y, copy.z);
}

void Direction3D::set(double x_, double y_, double z_)
{
    Vector3DBase candidate(x_, y_, z_);
    candidate.normalize();                       // a failure leaves this direction as it was
    Vector3DBase::set(candidate.x, candidate.y, candidate.z);
}

// The length is kept even when normalizing fails: (0, 0, 0) gives length 0 with the default
// direction.
DirectedLength3D::DirectedLength3D(const Vector3DBase& vector)
    : length(vector.getLength())
{
    try {
        direction = Direction3D(vector);
    } catch (const Exception&) {
        // a vector without direction keeps the default (1, 0, 0)
    }
}

} // namespace kvo::math
