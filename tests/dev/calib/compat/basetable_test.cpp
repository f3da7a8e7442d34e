/*
 * Tests the correction tables, whose value at position x for direction h is a static part plus h
 * times a hysteresis part, each part being a line plus interpolated samples. The cases fill tables
 * through setLines, setFromPoints and update, then read them back with getValue or through the
 * samples and line coefficients. Several steps act on a table left by the step before, so their
 * order within a test matters.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/calib/compat/basetable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/math/linearfunction.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kvo::dev::calib::RotationTable;
using kvo::dev::calib::TranslationTable;
using List = std::vector<double>;

namespace {

// Values at positions, for direction h.
List valuesAt(const kvo::dev::calib::BaseTable& table, const List& positions, double h)
{
    List values;
    for (double x : positions)
        values.push_back(table.getValue(x, h));
    return values;
}

void expectNear(const List& actual, const List& expected, const char* what)
{
    // ASSERT leaves this helper on a size mismatch, before the loop could index past the end of
    // the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " at " << i;
}

} // namespace

TEST(BaseTable, ValueIsStaticPlusDirectionTimesHysteresis)
{
    TranslationTable table;
    EXPECT_EQ(table.getValue(10, -1), 0.0);
    table.setLines(1, 2, 0.5, 0);
    EXPECT_EQ(table.getValue(10, -1), 7.0);   // 12 - 5
    EXPECT_EQ(table.getValue(10, 0), 12.0);
    EXPECT_EQ(table.getValue(10, 1), 17.0);

    // Samples add their interpolation, extended beyond the ends.
    table.setLines(0, 0, 0, 0);
    table.setFromPoints({0, 1, 2}, {0, 10, 0}, {1, 1, 3});
    EXPECT_DOUBLE_EQ(table.getValue(0.5, 0), 5.0);
    EXPECT_DOUBLE_EQ(table.getValue(1.5, 1), 5.0 + 2.0);
    // The last segment falls from 10 to 0 between 1 and 2, so its slope of -10 carries on to -10
    // at 3.
    EXPECT_DOUBLE_EQ(table.getValue(3, 0), -10.0);
}

TEST(BaseTable, SetFromPointsMakesEquallySpacedSamples)
{
    // The increment is the mean spacing, rounded, and the samples are read off the given points by
    // linear interpolation. For 0, 0.9, 2.1 the mean 1.05 becomes 1; three samples would stop at
    // 2, short of 2.1, so a fourth at 3 extends the last segment to 30. For 10, 10.25, 10.6 the
    // middle sample sits at 10.3, where 1 + 0.05 / 0.35 equals the 2 - 0.3 / 0.35 expected here.
    const struct
    {
        List positions;
        List values;
        double first;
        double increment;
        List samples;
    } cases[] = {
        {{0, 1, 2}, {3, 5, 4}, 0, 1, {3, 5, 4}},                  // kept as given
        {{0, 1.1, 2}, {0, 11, 0}, 0, 1, {0, 10, 0}},             // increment 1, resampled linearly
        {{0, 0.9, 2.1}, {0, 9, 21}, 0, 1, {0, 10, 20, 30}},      // increment 1, one sample more
        {{10, 10.25, 10.6}, {0, 1, 2}, 10, 0.3, {0, 2 - 0.3 / 0.35, 2}},   // 0.3 rounded stays 0.3
        {{-2, -1, 0}, {1, 2, 3}, -2, 1, {1, 2, 3}},              // 0/0 at position 0 passes
        {{5}, {7}, 5, 1, {7}},                                   // one point: increment 1
        {{5, 5}, {1, 2}, 5, 0, {1, 2}},                          // no span: kept, not rounded forever
        {{5, 6, 5}, {1, 2, 3}, 5, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        TranslationTable table;
        // A constant hysteresis has to stay 0.5 in each sample, even where resampling changes
        // their number.
        List hysteresis(c.values.size(), 0.5);
        table.setFromPoints(c.positions, c.values, hysteresis);
        EXPECT_DOUBLE_EQ(table.getFirstPosition(), c.first) << c.positions.size();
        EXPECT_DOUBLE_EQ(table.getIncrement(), c.increment) << c.positions.size();
        expectNear(table.getStaticSamples(), c.samples, "static");
        expectNear(table.getHysteresisSamples(), List(c.samples.size(), 0.5), "hysteresis");
    }
}

TEST(BaseTable, SetFromPointsWithoutPointsEmptiesTheSamplesOnly)
{
    RotationTable table;
    table.setFromPoints({2, 4}, {1, 1}, {0, 0});
    table.setLines(1, 2, 3, 4);
    // Empty lists clear both sample lists but leave first position, increment and lines as the
    // earlier calls set them.
    table.setFromPoints({}, {}, {});
    EXPECT_FALSE(table.hasSamples());
    EXPECT_EQ(table.getHysteresisSamples().size(), 0u);
    EXPECT_EQ(table.getFirstPosition(), 2.0);
    EXPECT_EQ(table.getIncrement(), 2.0);
    EXPECT_EQ(table.getStaticSlope(), 1.0);
}

TEST(BaseTable, UpdateSplitsForwardAndBackwardIntoStaticAndHysteresis)
{
    TranslationTable table;
    // After the two flags come positions and values of the forward run, then those of the backward
    // run. Static is their mean, (2 + 0) / 2 = 1, and hysteresis half their difference, (2 - 0) /
    // 2 = 1, so h = 1 gives back the forward run and h = -1 the backward one.
    table.update(false, false, {0, 1}, {2, 2}, {0, 1}, {0, 0});
    for (double x : {0.0, 1.0}) {
        EXPECT_NEAR(table.getValue(x, 0), 1.0, 1e-12) << x;
        EXPECT_NEAR(table.getValue(x, 1), 2.0, 1e-12) << x;
        EXPECT_NEAR(table.getValue(x, -1), 0.0, 1e-12) << x;
    }
    // Normalised: the constant is in the lines, the samples are zero.
    EXPECT_NEAR(table.getStaticIntercept(), 1.0, 1e-12);
    EXPECT_NEAR(table.getHysteresisIntercept(), 1.0, 1e-12);
    expectNear(table.getStaticSamples(), {0, 0}, "static");
}

TEST(BaseTable, UpdateMeasuresAgainstTheTableAndResamplesOffGridPoints)
{
    // Without extend the measured deviations are residuals of the table in use.
    TranslationTable table;
    table.setLines(0, 1, 0, 0);
    table.update(false, false, {0.5, 2.5}, {1, 3}, {0.5, 2.5}, {1, 3});
    EXPECT_EQ(table.getFirstPosition(), 0.0);   // floor and ceiling of the measured range
    EXPECT_EQ(table.getIncrement(), 1.0);
    EXPECT_EQ(table.getStaticSamples().size(), 4u);
    // The measured deviation is x + 0.5 and the table in use adds its constant 1, so the new table
    // holds x + 1.5: 2 at 0.5 and 4 at 2.5.
    expectNear(valuesAt(table, {0.5, 1.5, 2.5}, 0), {2, 3, 4}, "absolute");

    // With extend they correct it, on its own grid.
    table.update(true, false, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 1, 2, 3}, {1, 1, 1, 1});
    expectNear(valuesAt(table, {0.5, 1.5, 2.5}, 0), {3, 4, 5}, "extended");

    // Lines only: the fitted lines are added, the samples stay.
    const List samples = table.getStaticSamples();
    // Forward 2 and backward 0 add 1 to the static line and 1 to the hysteresis line, hence the
    // two extra ones at h = 1.
    table.update(true, true, {0, 3}, {2, 2}, {0, 3}, {0, 0});
    EXPECT_EQ(table.getStaticSamples(), samples);
    expectNear(valuesAt(table, {0.5, 2.5}, 1), {3 + 1 + 1, 5 + 1 + 1}, "lines");
}

TEST(BaseTable, UpdateRefusesAnEmptyMeasurement)
{
    TranslationTable table;
    // The third case has two forward positions but one value: lists of unequal length are refused
    // like empty ones.
    const struct
    {
        List p1, v1, p2, v2;
    } cases[] = {
        {{}, {}, {0}, {0}},
        {{0}, {0}, {}, {}},
        {{0, 1}, {0}, {0}, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::test::thrownBy([&] { table.update(false, false, c.p1, c.v1, c.p2, c.v2); }).getMessage(),
                  &kvo::dev::calib::msg::InvalidMeasurement);
}

TEST(BaseTable, NormalizeKeepsTheValues)
{
    TranslationTable table;
    table.setFromPoints({1, 2, 3, 4}, {0.5, 2, 0, 3}, {1, -1, 2, 0});
    table.setLines(0.25, -1, 0.5, 2);
    // 1.5 and 2.25 fall between samples and 6 lies beyond the last one at 4, so interpolation and
    // extension must both survive the move of the fitted line out of the samples.
    const List positions{1, 1.5, 2.25, 4, 6};
    const List before = valuesAt(table, positions, 1);
    table.normalize();
    expectNear(valuesAt(table, positions, 1), before, "after normalize");
    // The samples no longer hold a line of their own.
    kvo::math::LinearFunction rest;
    kvo::math::fitLinearFunction(1, 1, table.getStaticSamples(), rest);
    EXPECT_NEAR(rest.getSlope(), 0.0, 1e-12);
    EXPECT_NEAR(rest.getIntercept(), 0.0, 1e-12);

    // Without samples the lines are kept.
    TranslationTable lines;
    lines.setLines(1, 2, 3, 4);
    lines.normalize();
    // With x and h both 1 the four coefficients simply add up: 1 + 2 + 3 + 4.
    EXPECT_EQ(lines.getValue(1, 1), 10.0);
}

TEST(BaseTable, ScalesHysteresisAndSetsTheZero)
{
    TranslationTable table;
    table.setFromPoints({0, 1}, {1, 1}, {2, 4});
    table.setLines(2, 1, 0.5, 1);
    table.scaleHysteresis(2);
    EXPECT_EQ(table.getHysteresisSamples(), (List{4, 8}));
    EXPECT_EQ(table.getHysteresisSlope(), 1.0);
    EXPECT_EQ(table.getHysteresisIntercept(), 2.0);
    EXPECT_EQ(table.getStaticSamples(), (List{1, 1}));

    // Only the static line is made zero at 3: slope 2 needs intercept -2 * 3 = -6. The static
    // samples of 1 still add to getValue, so the coefficients are checked instead.
    table.setZeroAt(3);
    EXPECT_EQ(table.getStaticIntercept(), -6.0);
    EXPECT_EQ(table.getStaticSlope() * 3 + table.getStaticIntercept(), 0.0);

    TranslationTable measured;
    // The measurement is x + 1 in both directions, and update moves such a line out of the samples
    // into the line coefficients. Zeroing the line at 1 therefore zeroes the whole value there and
    // leaves x - 1, which is 1 at 2.
    measured.updateAndSetZero(false, false, 1, {0, 2}, {1, 3}, {0, 2}, {1, 3});
    EXPECT_NEAR(measured.getValue(1, 0), 0.0, 1e-12);
    EXPECT_NEAR(measured.getValue(2, 0), 1.0, 1e-12);
}
