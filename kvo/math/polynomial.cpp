/*
 * Evaluates, differentiates and shifts a polynomial held as a list of coefficients. Changes to the
 * list end in trim() or leave a single zero, so evaluate() can read the last coefficient without
 * testing for an empty list. shift() builds on the other two by evaluating successive derivatives
 * of a working copy.
 */
#include "kvo/math/polynomial.h"

#include <cstddef>

namespace kvo::math {

Polynomial::Polynomial(double constant)
    : m_coefficients(1, constant)
{
}

void Polynomial::setCoefficients(const std::vector<double>& coefficients)
{
    m_coefficients = coefficients;
    trim();
}

void Polynomial::trim()
{
    if (m_coefficients.empty())
        m_coefficients.push_back(0.0);
    while (m_coefficients.size() >= 2 && m_coefficients.back() == 0.0)
        m_coefficients.pop_back();
}

// Horner's scheme with a running correction of each addition's rounding error.
double Polynomial::evaluate(double x) const
{
    const size_t n = m_coefficients.size();
    double s = m_coefficients[n - 1];
    double c = 0.0;
    for (size_t i = n - 1; i-- > 0;) {
        const double xs = x * s;
        // c is the amount by which the last sum came out too large. It is multiplied by x because
        // that sum was too.
        const double y = m_coefficients[i] - x * c;
        const double t = xs + y;
        c = (t - xs) - y;
        s = t;
    }
    return s;
}

void Polynomial::differentiate(int order)
{
    size_t n = m_coefficients.size();
    // Differentiating more often than the degree leaves zero. A negative order skips this and the
    // loop, changing nothing.
    if (order >= 0 && static_cast<size_t>(order) >= n) {
        m_coefficients.assign(1, 0.0);
        return;
    }
    for (int pass = 0; pass < order; ++pass) {
        // Going upwards reads each coefficient before it is overwritten: {5, 3, 2} becomes {3, 4}.
        for (size_t j = 1; j < n; ++j)
            m_coefficients[j - 1] = static_cast<double>(j) * m_coefficients[j];
        --n;
    }
    m_coefficients.resize(n);
    trim();
}

// The Taylor coefficients of p at -x0 are the coefficients of q(t) = p(t - x0).
void Polynomial::shift(double x0)
{
    const size_t n = m_coefficients.size();
    std::vector<double> shifted(n);
    Polynomial derivative = *this;
    double factorial = 1.0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            factorial *= static_cast<double>(i);
        // For x^2 and x0 = 1 this yields 1, -2, 1, which is (t - 1)^2.
        shifted[i] = derivative.evaluate(-x0) / factorial;
        derivative.differentiate(1);
    }
    m_coefficients = shifted;
    trim();
}

} // namespace kvo::math
