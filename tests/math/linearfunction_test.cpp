/*
 * Checks the least-squares line through samples on an even grid, given as start, step and values,
 * together with the small line type it fills and a compensated sum. The fit reports success as a
 * bool and writes the line through its last argument, so the tests look at both, including what
 * happens to the line when the fit fails.
 */
#include "kvo/math/linearfunction.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::math::LinearFunction;

TEST(FitLinearFunction, FitsEquallySpacedSamples)
{
    LinearFunction line;
    // The points are (0, 1), (1, 3) and (2, 5), which lie on 2x + 1.
    ASSERT_TRUE(kvo::math::fitLinearFunction(0, 1, {1, 3, 5}, line));
    EXPECT_DOUBLE_EQ(line.getSlope(), 2);
    EXPECT_DOUBLE_EQ(line.getIntercept(), 1);
}

TEST(FitLinearFunction, FitsAShiftedGridInTheLeastSquaresSense)
{
    // Points (10, 0), (12, 1), (14, 5): slope 1.25, intercept -12.916666...
    LinearFunction line;
    ASSERT_TRUE(kvo::math::fitLinearFunction(10, 2, {0, 1, 5}, line));
    EXPECT_NEAR(line.getSlope(), 1.25, 1e-12);
    // The fitted line passes through the mean point (12, 2), so the intercept is 2 - 15 = -13.
    EXPECT_NEAR(line.getIntercept(), 2.0 - 1.25 * 12, 1e-11);
}

TEST(FitLinearFunction, OneOrNoSampleGivesAConstant)
{
    // The line starts with other values to show that both are overwritten. With one sample the
    // slope is 0 and the start 3 has no influence; with none the result is the zero function,
    // still reported as success.
    LinearFunction line(9, 9);
    ASSERT_TRUE(kvo::math::fitLinearFunction(3, 1, {7}, line));
    EXPECT_EQ(line.getSlope(), 0);
    EXPECT_EQ(line.getIntercept(), 7);
    ASSERT_TRUE(kvo::math::fitLinearFunction(3, 1, {}, line));
    EXPECT_TRUE(line.isZero());
}

TEST(FitLinearFunction, DegenerateGridLeavesTheOutputAlone)
{
    LinearFunction line(4, 6);
    // With step 0 the three samples share one x, so no slope exists.
    EXPECT_FALSE(kvo::math::fitLinearFunction(0, 0, {1, 2, 3}, line));
    EXPECT_EQ(line.getSlope(), 4);
    EXPECT_EQ(line.getIntercept(), 6);
}

TEST(LinearFunction, DivideAndIsZero)
{
    LinearFunction line(4, 6);
    line.divide(2);
    EXPECT_EQ(line.getSlope(), 2);
    EXPECT_EQ(line.getIntercept(), 3);
    // After the division the line is 2x + 3, so x = 10 gives 23.
    EXPECT_EQ(line.getValue(10), 23);
    // Negative zero counts as zero, but there is no tolerance: even 1e-300 makes the line
    // non-zero.
    EXPECT_TRUE(LinearFunction(0.0, -0.0).isZero());
    EXPECT_FALSE(LinearFunction(0.0, 1e-300).isZero());
}

TEST(CompensatedSum, KeepsSmallTermsAgainstALargeOne)
{
    EXPECT_EQ(kvo::math::getCompensatedSum({}), 0);
    // Each 1e-16 is less than half the spacing of doubles just above 1, so plain addition would
    // drop all ten and return 1. The compensated sum carries them along and reaches 1 + 1e-15.
    std::vector<double> values = {1.0};
    for (int i = 0; i < 10; ++i)
        values.push_back(1e-16);
    EXPECT_EQ(kvo::math::getCompensatedSum(values), 1.000000000000001);
}
