/*
 * Fits natural cubic splines, evaluates piecewise polynomials and resamples curves onto an even
 * grid. resampleInto() either interpolates between neighbouring points or has
 * computeNaturalCubicSpline() fill a PiecewisePolynomial, which it then evaluates at each
 * position. Evaluation picks the piece with upperBound() and passes it the absolute position, so
 * pieces must be shifted there beforehand.
 */
#include "kvo/math/pwpolynomial.h"

#include "kvo/exception.h"
#include "kvo/math/messages.h"

#include <algorithm>

namespace kvo::math {

PiecewisePolynomial::PiecewisePolynomial()
    : m_polynomials(1, Polynomial(0.0))
{
}

void PiecewisePolynomial::set(const std::vector<double>& nodes,
                              const std::vector<Polynomial>& polynomials)
{
    m_nodes = nodes;
    m_polynomials = polynomials;
    // One piece more than there are nodes; missing pieces are zero polynomials.
    if (m_polynomials.size() < m_nodes.size() + 1)
        m_polynomials.resize(m_nodes.size() + 1, Polynomial(0.0));
}

double PiecewisePolynomial::evaluate(double x) const
{
    // With nodes {1, 2}, x = 1 gives piece 1 and x = 0.5 gives piece 0, so a node belongs to the
    // piece on its right.
    size_t piece = upperBound(m_nodes, x);
    if (piece >= m_polynomials.size())
        piece = m_polynomials.size() - 1;
    return m_polynomials[piece].evaluate(x);
}

size_t upperBound(const std::vector<double>& sorted, double x)
{
    // lo and hi are kept one above their signed range (-1 .. n) to stay unsigned.
    size_t lo = 0;
    size_t hi = sorted.size() + 1;
    while (hi - lo > 1) {
        // For {1, 2, 4} and x = 2, mid is 2 and then 3, and the result is 2. An empty list skips
        // the loop and gives 0.
        const size_t mid = (lo + hi) / 2;
        if (x >= sorted[mid - 1])
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void computeNaturalCubicSpline(const std::vector<double>& x, const std::vector<double>& y,
                               PiecewisePolynomial& out)
{
    const size_t m = std::min(x.size(), y.size());
    // Too few points for an interior one: the result is a single piece without nodes, a line, a
    // constant, or zero when there is no point.
    if (m < 3) {
        Polynomial line;
        if (m == 1) {
            line.setCoefficients({y[0]});
        } else if (m == 2) {
            const double c1 = (y[1] - y[0]) / (x[1] - x[0]);
            line.setCoefficients({y[0] - c1 * x[0], c1});
        }
        out.set({}, {line});
        return;
    }

    const size_t k = m - 1;
    std::vector<double> h(k), s(k);
    for (size_t i = 0; i < k; ++i) {
        h[i] = x[i + 1] - x[i];
        s[i] = (y[i + 1] - y[i]) / h[i];
    }

    // Tridiagonal system for the second derivatives M_1 .. M_{k-1}; M_0 = M_k = 0.
    std::vector<double> e(k), r(k), M(k + 1, 0.0);
    e[1] = 2.0 * (h[0] + h[1]);
    r[1] = 6.0 * (s[1] - s[0]);
    // Forward elimination: each row removes the previous unknown. With strictly increasing
    // positions e[j] stays positive, so the divisions are defined.
    for (size_t j = 2; j < k; ++j) {
        e[j] = 2.0 * (h[j - 1] + h[j]) - h[j - 1] * h[j - 1] / e[j - 1];
        r[j] = 6.0 * (s[j] - s[j - 1]) - h[j - 1] * r[j - 1] / e[j - 1];
    }
    for (size_t j = k - 1; j >= 1; --j)
        M[j] = (r[j] - h[j] * M[j + 1]) / e[j];

    std::vector<Polynomial> pieces(k);
    for (size_t j = 0; j < k; ++j) {
        // Coefficients in the distance from x[j]. Points (0, 0), (1, 1), (2, 0) give M[1] = -12 /
        // 4 = -3 and the first piece {0, 1.5, 0, -0.5}, which is 1 at distance 1.
        pieces[j].setCoefficients({y[j], s[j] - h[j] * (2.0 * M[j] + M[j + 1]) / 6.0, M[j] / 2.0,
                                   (M[j + 1] - M[j]) / (6.0 * h[j])});
        // Converts from the distance to the absolute position, as evaluate() expects.
        pieces[j].shift(x[j]);
    }
    // Only interior points become nodes, so the end pieces continue beyond the data.
    out.set(std::vector<double>(x.begin() + 1, x.begin() + static_cast<std::ptrdiff_t>(k)), pieces);
}

void resampleInto(const std::vector<double>& positions, const std::vector<double>& values,
                  double first, double increment, std::vector<double>& samples, bool linear)
{
    const size_t m = positions.size();
    if (values.size() != m)
        throw makeException(msg::ListsDiffer, {}, KVO_HERE(FNC_resampleInto, CLS_PiecewisePolynomial));
    if (linear && m < 2)
        throw makeException(msg::TooFewPoints, {}, KVO_HERE(FNC_resampleInto, CLS_PiecewisePolynomial));

    PiecewisePolynomial spline;
    if (!linear)
        computeNaturalCubicSpline(positions, values, spline);

    // Positions are accumulated with compensated summation so long grids do not drift.
    double position = first;
    double correction = 0.0;
    size_t i = 0;
    for (size_t j = 0; j < samples.size(); ++j) {
        if (j > 0) {
            const double y = increment - correction;
            const double t = position + y;
            correction = (t - position) - y;
            position = t;
        }
        if (linear) {
            // i carries over between samples, so a rising grid passes over the points once. It
            // stops at the last segment, which also serves positions beyond the final point.
            while (i + 2 < m && position > positions[i + 1])
                ++i;
            // Measured from the segment's right end: (0, 0) and (2, 4) at position 1 give 4 + 4 *
            // (-1) / 2 = 2.
            samples[j] = values[i + 1] + (values[i + 1] - values[i]) * (position - positions[i + 1]) /
                                             (positions[i + 1] - positions[i]);
        } else {
            samples[j] = spline.evaluate(position);
        }
    }
}

} // namespace kvo::math
