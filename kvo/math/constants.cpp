#include "kvo/math/constants.h"

#include "kvo/math/vector3dbase.h"

#include <cmath>

namespace kvo::math {

const double SqrtEpsilon = std::sqrt(2.220446049250313e-16);
const double GoldenRatio = (std::sqrt(5.0) + 1.0) * 0.5;
const double QuarterPi = std::atan(1.0);
const double HalfPi = 2.0 * QuarterPi;
const double Pi = 2.0 * HalfPi;
const double TwoPi = 2.0 * Pi;

const Vector3DBase ZeroVector3D(0.0, 0.0, 0.0);
const Vector2DBase UnitVector2DY(0.0, 1.0);

} // namespace kvo::math
