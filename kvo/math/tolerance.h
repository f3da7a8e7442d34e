#pragma once

namespace kvo::math {

// A comparison bound scale · factor · 2^-52: two doubles are equal within it when
// -bound <= a - b <= bound.
class Tolerance
{
public:
    Tolerance(double scale, double factor);

    double getScale() const { return m_scale; }
    double getFactor() const { return m_factor; }
    double getBound() const { return m_bound; }

    bool isEqual(double a, double b) const;

private:
    double m_scale;
    double m_factor;
    double m_bound;
};

} // namespace kvo::math
