/*
 * Checks the numeric helpers: scaled powers, decimal rounding, the random generator, a 2x2
 * equation solver and a finiteness test. The power and rounding tests run through tables and
 * compare exactly, so a different order of floating-point operations can fail them. The random
 * tests depend on a seed that is set before drawing and kept separately for each thread.
 */
#include "kvo/math/math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

using kvo::math::Math;

TEST(MathPower, FollowsTheTableOfCases)
{
    // The result is a * b^n: 3 * 2^10 = 3072 and 5 * 2^-1 = 2.5. A zero base with a negative
    // exponent gives 0 instead of infinity, while exponent 0 gives a even for base 0.
    const struct { double a, b; int n; double expected; } cases[] = {
        {3, 2, 10, 3072},
        {5, 2, -1, 2.5},
        {2, 0, -3, 0},
        {2, 0, 0, 2},
        {1, 10, -3, 0.0010000000000000002},
        {7, 3, 1, 21},
        {1, 2, INT32_MIN, 1},      // |n| has no int form: a comes back
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::power(c.a, c.b, c.n), c.expected) << c.a << " " << c.b << " " << c.n;
}

TEST(MathRound, RoundsHalvesUpAndUsesThePowerOfTen)
{
    // A half goes towards positive infinity, so 2.5 becomes 3 but -2.5 becomes -2. A negative n
    // rounds to the left of the decimal point: 1234.5 with n = -2 goes to the hundreds, and
    // scaling by an inexact power leaves 1199.9999999999998.
    const struct { double x; int n; double expected; } cases[] = {
        {2.5, 0, 3},
        {-2.5, 0, -2},
        {123.456, 1, 123.5},
        {1234.5, -2, 1199.9999999999998},
        {0.125, 2, 0.13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::round(c.x, c.n), c.expected) << c.x << " " << c.n;
}

TEST(MathRandom, Random30StaysBelowTwoToThe30)
{
    Math::setRandomSeed(12345);
    for (int i = 0; i < 10000; ++i) {
        const int value = Math::getRandom30();
        ASSERT_GE(value, 0);
        // The upper limit is 2^30 - 1, and the value itself is allowed.
        ASSERT_LE(value, 1073741823);
    }
}

TEST(MathRandom, SameSeedGivesSameSequence)
{
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(i % 2 ? Math::getRandom30() : Math::getRandomBit());
        return values;
    };
    Math::setRandomSeed(42);
    const std::vector<int> first = draw();
    Math::setRandomSeed(42);
    EXPECT_EQ(draw(), first);
}

TEST(MathRandom, FollowsTheWindowsRuntimeGenerator)
{
    // srand(1): the first rand() values of the Windows runtime are 41, 18467, 6334, 26500.
    Math::setRandomSeed(1);
    // One call uses two 15-bit draws, the first as the high half: 41 * 32768 + 18467 = 1361955.
    // Each following bit uses one further draw and keeps its lowest bit.
    EXPECT_EQ(Math::getRandom30(), (41 << 15) | 18467);
    EXPECT_EQ(Math::getRandomBit(), 6334 & 1);
    EXPECT_EQ(Math::getRandomBit(), 26500 & 1);
}

TEST(MathRandom, SeedingOneThreadLeavesAnotherAlone)
{
    Math::setRandomSeed(7);
    const int expectedFirst = Math::getRandom30();
    Math::setRandomSeed(7);
    std::thread other([] { Math::setRandomSeed(99); Math::getRandom30(); });
    // Joining first makes sure that the other thread has seeded and drawn before this one draws,
    // so shared state would be noticed.
    other.join();
    EXPECT_EQ(Math::getRandom30(), expectedFirst);
}

TEST(MathTimeSeed, IsTheCurrentTimeInSeconds)
{
    const int seed = Math::getTimeSeed();
    // The unsigned view keeps the comparison valid when the seconds no longer fit a positive int.
    EXPECT_GT(static_cast<uint32_t>(seed), 1700000000u);
}

TEST(MathSolve2x2, SolvesARegularSystem)
{
    double x = 0, y = 0;
    // The equations are 2x = 2 and 4y = 8.
    EXPECT_TRUE(kvo::math::solve2x2(2, 0, 0, 4, 2, 8, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
}

TEST(MathSolve2x2, ReportsASingularSystem)
{
    double x = 0, y = 0;
    // The determinant is 1 * 4 - 2 * 2 = 0. Only the return value is checked, not x and y.
    EXPECT_FALSE(kvo::math::solve2x2(1, 2, 2, 4, 1, 1, x, y));
}

TEST(MathIsFinite, RejectsInfinityAndNaN)
{
    // 1e308 is close to the largest double but still finite.
    EXPECT_TRUE(kvo::math::isFinite(1e308));
    EXPECT_FALSE(kvo::math::isFinite(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(kvo::math::isFinite(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(kvo::math::isFinite(std::numeric_limits<double>::quiet_NaN()));
}
