/*
 * Evaluates and combines tables of equally spaced samples, where sample i lies at first + i *
 * increment and values between samples are interpolated linearly. Outside the samples the end
 * segments are extended. A table whose samples are all zero within rounding becomes empty and
 * answers 0. Tables are filled by set or resample, changed in place by arithmetic with numbers,
 * lines or other tables, and compared by isEqual. The free list functions and the Tolerance bound
 * are checked at the end.
 */
#include "kvo/math/interpolationtable.h"

#include "kvo/exception.h"
#include "kvo/math/linearfunction.h"
#include "kvo/math/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using kvo::math::InterpolationTable;
using kvo::math::LinearFunction;
using List = std::vector<double>;

namespace {

InterpolationTable makeTable(double first, double increment, const List& samples)
{
    InterpolationTable table;
    table.set(first, increment, samples);
    return table;
}

} // namespace

TEST(InterpolationTable, NewTableAnswersZero)
{
    InterpolationTable table;
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.getFirstPosition(), 0);
    // An increment of 1 rather than 0 keeps the grid of an empty table usable as a divisor.
    EXPECT_EQ(table.getPositionIncrement(), 1);
    EXPECT_EQ(table.getValue(-7), 0);
    EXPECT_EQ(table.getValue(1e9), 0);
}

TEST(InterpolationTable, OneSampleAnswersItEverywhere)
{
    // One sample has no segment and thus no slope, so the value is constant in both directions.
    const InterpolationTable table = makeTable(0, 1, {2});
    EXPECT_EQ(table.getValue(-100), 2);
    EXPECT_EQ(table.getValue(100), 2);
}

TEST(InterpolationTable, InterpolatesAndExtendsTheEndSegments)
{
    const InterpolationTable table = makeTable(0, 10, {0, 10, 20});
    const InterpolationTable unit = makeTable(0, 1, {0, 10, 20});
    // The position is first turned into a fractional index: 0.5 lies halfway between 0 and 10. At
    // -1 the first slope of 10 gives -10, and at 3 the last gives 20 + 10 = 30. In the table with
    // increment 10, position 15 is index 1.5 and gives 15.
    EXPECT_EQ(unit.getValue(0.5), 5);
    EXPECT_EQ(unit.getValue(-1), -10);
    EXPECT_EQ(unit.getValue(3), 30);
    EXPECT_EQ(unit.getValue(1), 10);
    EXPECT_EQ(table.getValue(15), 15);
    EXPECT_EQ(unit.getLastPosition(), 2);
}

TEST(InterpolationTable, FarAndInvalidPositionsDoNotReadOutside)
{
    const InterpolationTable table = makeTable(0, 1, {0, 10, 20});
    // The index must be limited before it becomes an integer, since converting 1e300 is undefined
    // behaviour. The slope 10 still applies to the full distance, hence 1e301.
    EXPECT_EQ(table.getValue(1e300), 1e301);
    EXPECT_EQ(table.getValue(-1e300), -1e301);
    EXPECT_TRUE(std::isnan(table.getValue(std::numeric_limits<double>::quiet_NaN())));
    // A zero increment gives a value that is not finite, never a wild read.
    EXPECT_FALSE(std::isfinite(kvo::math::interpolate({0, 10, 20}, 0, 0, 1)));
}

TEST(InterpolationTable, ZeroSamplesEmptyTheTable)
{
    EXPECT_TRUE(makeTable(0, 1, {0, 0, 0}).isEmpty());
    // Samples up to 2e-16 in size count as zero, while a single one of 3e-16 keeps the table.
    EXPECT_TRUE(makeTable(0, 1, {1e-16, -2e-16}).isEmpty());
    EXPECT_FALSE(makeTable(0, 1, {0, 3e-16}).isEmpty());

    InterpolationTable table = makeTable(5, 2, {1, 2});
    table.negate();
    EXPECT_EQ(table.getSamples(), List({-1, -2}));
    // Multiplying by 0 makes the samples zero and so empties the table, but the grid, first
    // position 5 and increment 2, stays.
    table.multiply(0);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.getFirstPosition(), 5);
    EXPECT_EQ(table.getPositionIncrement(), 2);
}

TEST(InterpolationTable, NegateNeverEmpties)
{
    InterpolationTable table = makeTable(0, 1, {1});
    table.negate();
    EXPECT_FALSE(table.isEmpty());
}

TEST(InterpolationTable, AddsAndSubtractsALine)
{
    InterpolationTable table = makeTable(1, 2, {0, 0, 1});
    table.add(LinearFunction(2, 1));      // positions 1, 3, 5
    EXPECT_EQ(table.getSamples(), List({3, 7, 12}));
    table.subtract(LinearFunction(2, 1));
    EXPECT_EQ(table.getSamples(), List({0, 0, 1}));
    table.subtract(LinearFunction(0, 0));
    table.divide(2);
    EXPECT_EQ(table.getSamples(), List({0, 0, 0.5}));
}

TEST(InterpolationTable, ResampleBuildsTheGridFromThePoints)
{
    InterpolationTable table;
    // The grid is widened to whole increments: 0.3 goes down to 0 and 2.1 up to 3, which makes
    // four samples. Position 1 lies 0.7 into a span of 1.8 between the values 1 and 2.
    table.resample({0.3, 2.1}, {1, 2}, 1, true);
    EXPECT_EQ(table.getFirstPosition(), 0);
    EXPECT_EQ(table.getPositionIncrement(), 1);
    ASSERT_EQ(table.getSamples().size(), 4u);
    EXPECT_NEAR(table.getSamples()[1], 1 + 0.7 / 1.8, 1e-15);
}

TEST(InterpolationTable, ResampleRefusesBadInput)
{
    const InterpolationTable original = makeTable(3, 1, {1, 2});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct { List positions, values; double increment; bool linear; } cases[] = {
        {{0, 1}, {0, 1}, 0, true},         // zero increment
        {{0, 1}, {0, 1}, nan, true},
        {{0, 1}, {0, 1}, inf, false},
        {{}, {}, 1, false},                // no point
        {{1}, {1}, 1, true},               // one point, linear
        {{0, nan}, {0, 1}, 1, true},
        {{0, 1}, {0, inf}, 1, true},
        {{0, 1}, {0}, 1, true},            // lists of different length
        {{0, 1e300}, {0, 1}, 1e-300, true}, // more samples than a 32-bit count
        {{5, 0}, {0, 1}, 1, true},         // decreasing: a negative count
    };
    for (const auto& c : cases) {
        // Each case starts from a new copy, and a refused call must leave it unchanged, so the
        // input has to be checked before the table is written.
        InterpolationTable table = original;
        EXPECT_THROW(table.resample(c.positions, c.values, c.increment, c.linear), kvo::Exception);
        EXPECT_TRUE(table.isEqual(original));
        EXPECT_EQ(table.getFirstPosition(), 3);
    }
}

TEST(InterpolationTable, ResampleOfOnePointAlongTheSplineIsConstant)
{
    InterpolationTable table;
    // The same call with linear true is refused for one point. Here 2.5 widens to the grid 2 to 3,
    // and both samples take the value 4.
    table.resample({2.5}, {4}, 1, false);
    EXPECT_EQ(table.getFirstPosition(), 2);
    EXPECT_EQ(table.getSamples(), List({4, 4}));
}

TEST(InterpolationTable, AddOfAFinerTableCoversBothRanges)
{
    InterpolationTable coarse = makeTable(0, 1, {0, 10, 20});
    const InterpolationTable fine = makeTable(1, 0.5, {1, 1, 1, 1, 1, 1}); // 1 .. 3.5
    // The result takes the finer increment and the union of both ranges, 0 to 3.5, which is 3.5 /
    // 0.5 + 1 = 8 samples.
    coarse.add(fine);
    EXPECT_EQ(coarse.getPositionIncrement(), 0.5);
    EXPECT_EQ(coarse.getFirstPosition(), 0);
    EXPECT_EQ(coarse.getLastPosition(), 3.5);
    ASSERT_EQ(coarse.getSamples().size(), 8u);
    // At 0 the fine table's first segment is extended (constant 1); at 3.5 the coarse one.
    EXPECT_EQ(coarse.getSamples()[0], 1);
    // Sample 3 lies at 1.5, where 15 + 1 = 16. Sample 7 lies at 3.5, where the extended coarse
    // table gives 35, plus 1.
    EXPECT_EQ(coarse.getSamples()[3], 16);
    EXPECT_EQ(coarse.getSamples()[7], 36);
}

TEST(InterpolationTable, AddToAnEmptyTableCopiesTheOther)
{
    InterpolationTable table;
    const InterpolationTable other = makeTable(2, 0.5, {1, 2, 3});
    // An empty table takes over the other's grid too, not just its samples. Subtracting the same
    // table then leaves zeros, which empty it again.
    table.add(other);
    EXPECT_TRUE(table.isEqual(other));
    table.subtract(other);
    EXPECT_TRUE(table.isEmpty());
}

TEST(InterpolationTable, IsEqualComparesWithinRounding)
{
    EXPECT_TRUE(InterpolationTable().isEqual(InterpolationTable()));
    EXPECT_FALSE(InterpolationTable().isEqual(makeTable(0, 1, {1})));
    EXPECT_FALSE(makeTable(0, 1, {1}).isEqual(InterpolationTable()));
    EXPECT_FALSE(makeTable(0, 1, {1, 2}).isEqual(makeTable(0, 1, {1, 2, 3})));
    // 0.1 + 0.2 misses 0.3 by the last bit, which counts as rounding; the differences of 0.000001
    // and 0.001 below do not.
    EXPECT_TRUE(makeTable(0.1 + 0.2, 1, {1, 2}).isEqual(makeTable(0.3, 1, {1, 2})));
    EXPECT_FALSE(makeTable(0, 1, {1, 2}).isEqual(makeTable(0, 1, {1, 2.000001})));
    EXPECT_FALSE(makeTable(0, 1, {1, 2}).isEqual(makeTable(0.001, 1, {1, 2})));
}

TEST(DoubleLists, AlmostEqualAndConstant)
{
    EXPECT_TRUE(kvo::math::isAlmostEqual(0, 0));
    EXPECT_TRUE(kvo::math::isAlmostEqual(0.1 + 0.2, 0.3));
    // Doubles just above 1 are about 2.2e-16 apart, so this value is two steps away and no longer
    // equal.
    EXPECT_FALSE(kvo::math::isAlmostEqual(1, 1 + 4.5e-16));
    EXPECT_FALSE(kvo::math::isAlmostEqual(std::nan(""), std::nan("")));
    // An empty list has no element that could differ, so it counts as constant for any value.
    EXPECT_TRUE(kvo::math::isConstant({}, 5, kvo::math::Tolerance(1, 1)));
    EXPECT_TRUE(kvo::math::isConstant({5, 5}, 5, kvo::math::Tolerance(1, 1)));
    EXPECT_FALSE(kvo::math::isConstant({5, 6}, 5, kvo::math::Tolerance(1, 1)));
    EXPECT_EQ(kvo::math::getMaximumAbsoluteValue({}), 0);
    EXPECT_EQ(kvo::math::getMaximumAbsoluteValue({1, -3, 2}), 3);
}

TEST(DoubleLists, AddRefusesAShorterOther)
{
    List list = {1, 2, 3};
    // A longer second list is accepted and its surplus ignored: the fourth 1 has no partner. A
    // shorter one is refused below.
    kvo::math::add(list, {1, 1, 1, 1});
    EXPECT_EQ(list, List({2, 3, 4}));
    kvo::math::subtract(list, {2, 3, 4});
    EXPECT_EQ(list, List({0, 0, 0}));
    EXPECT_THROW(kvo::math::add(list, {1}), kvo::Exception);
    EXPECT_THROW(kvo::math::subtract(list, {1}), kvo::Exception);
}

TEST(Tolerance, BoundIsScaleTimesFactorTimesEpsilon)
{
    const kvo::math::Tolerance unit(1, 1);
    EXPECT_EQ(unit.getBound(), std::ldexp(1.0, -52));
    // A difference of exactly the bound still counts as equal; twice the bound, 2^-51, does not.
    EXPECT_TRUE(unit.isEqual(1 + std::ldexp(1.0, -52), 1));
    EXPECT_FALSE(unit.isEqual(1 + std::ldexp(1.0, -51), 1));
    // 4 * 2 * 2^-52 = 2^-49, which is exact because the factors are powers of two.
    EXPECT_EQ(kvo::math::Tolerance(4, 2).getBound(), std::ldexp(1.0, -49));
}
