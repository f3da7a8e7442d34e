/*
 * Precomputes one absolute bound and tests differences against it: scale 100 and factor 4 give
 * about 8.9e-14. A NaN difference compares as unequal.
 */
#include "kvo/math/tolerance.h"

namespace kvo::math {

namespace {
constexpr double Epsilon = 2.220446049250313e-16; // 2^-52, the spacing of doubles at 1.0
}

Tolerance::Tolerance(double scale, double factor)
    : m_scale(scale)
    , m_factor(factor)
    , m_bound(scale * factor * Epsilon)
{
}

bool Tolerance::isEqual(double a, double b) const
{
    const double difference = a - b;
    return -m_bound <= difference && difference <= m_bound;
}

} // namespace kvo::math
