#pragma once

#include "kvo/math/polynomial.h"

#include <cstddef>
#include <vector>

namespace kvo::math {

// Polynomials between breakpoints, each in the absolute position. Piece k covers
// [node k-1, node k); the first and the last piece extend to minus and plus infinity.
class PiecewisePolynomial
{
public:
    PiecewisePolynomial();

    void set(const std::vector<double>& nodes, const std::vector<Polynomial>& polynomials);
    double evaluate(double x) const;

    const std::vector<double>& getNodes() const { return m_nodes; }
    const std::vector<Polynomial>& getPolynomials() const { return m_polynomials; }

private:
    std::vector<double> m_nodes;
    std::vector<Polynomial> m_polynomials;
};

// The count of elements of the sorted list that are not greater than x.
size_t upperBound(const std::vector<double>& sorted, double x);

// The natural cubic spline through the points; positions strictly increasing.
void computeNaturalCubicSpline(const std::vector<double>& x, const std::vector<double>& y,
                               PiecewisePolynomial& out);

// Fills every element of samples with the value at first + increment · i, piecewise linear
// through the points or along their natural cubic spline. Throws std::invalid_argument when
// the points cannot define a curve (no point, fewer than two for linear, lists of unequal length).
void resampleInto(const std::vector<double>& positions, const std::vector<double>& values,
                  double first, double increment, std::vector<double>& samples, bool linear);

} // namespace kvo::math
