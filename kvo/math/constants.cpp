#include "kvo/math/constants.h"

#include "kvo/math/vector3dbase.h"

namespace kvo::math {

// Constant-initialised, so that code running before main in other files reads the values
// and not zeros. They equal sqrt(2^-52), (sqrt(5) + 1) / 2, atan(1) and its multiples.
const double SqrtEpsilon = 0x1p-26;
const double GoldenRatio = 1.618033988749895;
const double QuarterPi = 0.7853981633974483;
const double HalfPi = 2.0 * 0.7853981633974483;
const double Pi = 4.0 * 0.7853981633974483;
const double TwoPi = 8.0 * 0.7853981633974483;

const Vector3DBase ZeroVector3D(0.0, 0.0, 0.0);
const Vector2DBase UnitVector2DY(0.0, 1.0);

} // namespace kvo::math
