/*
 * Checks piecewise polynomials, the natural cubic spline that fills them, and resampling of points
 * onto an even grid. The spline writes its inner nodes and one polynomial per piece into the
 * object it is given. Resampling takes a start and a step, gets the number of values from the size
 * of the output vector, and follows either straight segments or the spline, depending on its last
 * argument.
 */
#include "kvo/math/pwpolynomial.h"

#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::math::PiecewisePolynomial;
using List = std::vector<double>;

TEST(UpperBound, CountsElementsNotGreater)
{
    const List sorted = {1, 2, 3};
    // The element equal to the value is counted, so 2 gives 2 and not 1.
    EXPECT_EQ(kvo::math::upperBound(sorted, 2), 2u);
    EXPECT_EQ(kvo::math::upperBound(sorted, 0.5), 0u);
    EXPECT_EQ(kvo::math::upperBound(sorted, 3), 3u);
    EXPECT_EQ(kvo::math::upperBound(sorted, 2.5), 2u);
    EXPECT_EQ(kvo::math::upperBound({}, 7), 0u);
}

TEST(PiecewisePolynomial, NewOneIsZeroEverywhere)
{
    PiecewisePolynomial p;
    EXPECT_EQ(p.evaluate(-5), 0);
    EXPECT_EQ(p.evaluate(1e9), 0);
    // Even a new object holds one polynomial.
    EXPECT_EQ(p.getPolynomials().size(), 1u);
}

TEST(NaturalCubicSpline, ThroughThreePointsHasTheExpectedCurvature)
{
    PiecewisePolynomial spline;
    kvo::math::computeNaturalCubicSpline({0, 1, 2}, {0, 1, 0}, spline);
    // Only the inner point becomes a node; the outer points 0 and 2 do not limit the two pieces.
    ASSERT_EQ(spline.getNodes(), List({1}));
    EXPECT_DOUBLE_EQ(spline.evaluate(1), 1);
    // With end curvatures 0 and M_1 = -3 the first piece is 1.5x - 0.5x^3, which gives 0.75 -
    // 0.0625 = 0.6875 at 0.5. The second piece mirrors it.
    EXPECT_DOUBLE_EQ(spline.evaluate(0.5), 0.6875);
    EXPECT_DOUBLE_EQ(spline.evaluate(1.5), 0.6875);
    EXPECT_NEAR(spline.evaluate(0), 0, 1e-15);
    EXPECT_NEAR(spline.evaluate(2), 0, 1e-15);

    // The second derivative at the middle node is M_1 = -3, in both neighbouring pieces.
    for (size_t piece = 0; piece < 2; ++piece) {
        // A copy is taken because differentiate works in place and the spline is still evaluated
        // below.
        kvo::math::Polynomial second = spline.getPolynomials()[piece];
        second.differentiate(2);
        EXPECT_DOUBLE_EQ(second.evaluate(1), -3) << piece;
    }
    // Beyond the last point the last cubic piece continues.
    EXPECT_DOUBLE_EQ(spline.evaluate(3), spline.getPolynomials()[1].evaluate(3));
}

TEST(NaturalCubicSpline, FewPointsGiveLineConstantOrZero)
{
    // One object is reused for all three calls, so each call must also replace the earlier nodes
    // and pieces.
    PiecewisePolynomial spline;
    kvo::math::computeNaturalCubicSpline({1, 3}, {2, 6}, spline);
    // The line through (1, 2) and (3, 6) is 2x, that is, the coefficients {0, 2}.
    EXPECT_EQ(spline.getPolynomials().at(0).getCoefficients(), List({0, 2}));
    EXPECT_TRUE(spline.getNodes().empty());

    kvo::math::computeNaturalCubicSpline({4}, {9}, spline);
    EXPECT_EQ(spline.evaluate(-100), 9);

    kvo::math::computeNaturalCubicSpline({}, {}, spline);
    EXPECT_EQ(spline.evaluate(3), 0);
}

TEST(ResampleInto, LinearFillsTheGrid)
{
    List samples(5);
    kvo::math::resampleInto({0, 10}, {0, 10}, 0, 2.5, samples, true);
    EXPECT_EQ(samples, List({0, 2.5, 5, 7.5, 10}));
}

TEST(ResampleInto, LinearMovesThroughSegments)
{
    List samples(5);
    // The grid is 0, 0.5, 1, 1.5, 2, so samples fall both on the points and halfway between them.
    kvo::math::resampleInto({0, 1, 2}, {0, 10, 0}, 0, 0.5, samples, true);
    EXPECT_EQ(samples, List({0, 5, 10, 5, 0}));
}

TEST(ResampleInto, LinearExtendsOutsideThePoints)
{
    List samples(4);
    kvo::math::resampleInto({1, 2}, {10, 20}, 0, 1, samples, true);
    EXPECT_EQ(samples, List({0, 10, 20, 30}));
}

TEST(ResampleInto, SplineFollowsTheNaturalSpline)
{
    List samples(5);
    kvo::math::resampleInto({0, 1, 2}, {0, 1, 0}, 0, 0.5, samples, false);
    EXPECT_NEAR(samples[0], 0, 1e-15);
    EXPECT_DOUBLE_EQ(samples[1], 0.6875);
    EXPECT_DOUBLE_EQ(samples[2], 1);
    EXPECT_DOUBLE_EQ(samples[3], 0.6875);
}

TEST(ResampleInto, LinearWithFewerThanTwoPointsIsAnError)
{
    // The value 42 marks the output: one point, no point and lists of unequal length must all
    // throw before anything is written.
    List samples(3, 42);
    EXPECT_THROW(kvo::math::resampleInto({1}, {1}, 0, 1, samples, true), kvo::Exception);
    EXPECT_THROW(kvo::math::resampleInto({}, {}, 0, 1, samples, true), kvo::Exception);
    EXPECT_THROW(kvo::math::resampleInto({0, 1}, {1}, 0, 1, samples, true), kvo::Exception);
    EXPECT_EQ(samples, List(3, 42));
}

TEST(ResampleInto, NoSamplesWritesNothing)
{
    List samples;
    kvo::math::resampleInto({0, 1}, {0, 1}, 0, 1, samples, true);
    EXPECT_TRUE(samples.empty());
}
