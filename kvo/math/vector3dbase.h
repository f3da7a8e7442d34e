#pragma once

namespace kvo::base {
class BinaryReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::math {

// A three-dimensional vector; a plain value.
class Vector3DBase
{
public:
    Vector3DBase() = default;
    constexpr Vector3DBase(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void set(double x, double y, double z);

    Vector3DBase& operator+=(const Vector3DBase& other);
    Vector3DBase& operator-=(const Vector3DBase& other);
    void negate();
    bool operator!=(const Vector3DBase& other) const;

    double getLength() const;
    double setLength(double length);
    double normalize();
    void setWithLength(double length, const Vector3DBase& direction);

    // "(x y z)", each coordinate with three decimals.
    void writeText(base::TextWriter& writer) const;
    void restore(base::BinaryReader& reader);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A vector of length 1 (up to rounding) after every constructor and every set.
class Direction3D : public Vector3DBase
{
public:
    Direction3D();
    Direction3D(double x, double y, double z);
    explicit Direction3D(const Vector3DBase& vector);

    void set(double x, double y, double z);
};

// A length with its direction; a vector that cannot be normalised gives direction (1, 0, 0).
class DirectedLength3D
{
public:
    DirectedLength3D() = default;
    explicit DirectedLength3D(const Vector3DBase& vector);

    double length = 0.0;
    Direction3D direction;
};

// A two-dimensional vector; a plain value.
class Vector2DBase
{
public:
    constexpr Vector2DBase(double x_, double y_) : x(x_), y(y_) {}

    double x;
    double y;
};

} // namespace kvo::math
