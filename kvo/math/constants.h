#pragma once

namespace kvo::math {

class Vector2DBase;
class Vector3DBase;

// Library constants, computed once before main.
extern const double SqrtEpsilon;
extern const double GoldenRatio;
extern const double QuarterPi;
extern const double HalfPi;
extern const double Pi;
extern const double TwoPi;

extern const Vector3DBase ZeroVector3D;
extern const Vector2DBase UnitVector2DY;

} // namespace kvo::math
