/*
 * Checks three-dimensional vectors, unit directions, the split of a vector into length and
 * direction, axis names and mathematical constants. Directions are made by normalising, which in
 * turn sets the length to 1, so a failure in setLength appears as the cause of the normalising
 * error. Failed calls must leave the object as it was. Most expected numbers are compared exactly,
 * including their last rounded digits.
 */
#include "kvo/math/vector3dbase.h"

#include "kvo/exception.h"
#include "kvo/math/axis.h"
#include "kvo/math/constants.h"
#include "kvo/math/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kvo::math::DirectedLength3D;
using kvo::math::Direction3D;
using kvo::math::Vector3DBase;
namespace msg = kvo::math::msg;

namespace {

// The catalogue message the call raises, or null when it raises nothing.
template <typename Call>
const kvo::LogMessage* raisedMessage(Call call, const kvo::LogMessage** cause = nullptr)
{
    // Only kvo::Exception is turned into a result; other exceptions leave the helper and fail the
    // test. Messages are returned as pointers, so the tests compare which catalogue entry was
    // raised, not its text. The cause is written only when something was caught, and is null if
    // the exception has none.
    try {
        call();
    } catch (const kvo::Exception& e) {
        if (cause)
            *cause = e.getCause() ? e.getCause()->getMessage() : nullptr;
        return e.getMessage();
    }
    return nullptr;
}

void expectVector(const Vector3DBase& v, double x, double y, double z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

} // namespace

TEST(Vector3DBaseSetLength, TakesTheFirstCandidateThatComesCloser)
{
    Vector3DBase v(3, 4, 0);
    // The old length sqrt(9 + 16) = 5 is returned, not the new one. The factor is 2 / 5 = 0.4, and
    // 3 * 0.4 is 1.2000000000000002 in double.
    EXPECT_EQ(v.setLength(2), 5);
    expectVector(v, 1.2000000000000002, 1.6, 0);
}

TEST(Vector3DBaseSetLength, LeavesAVectorOfThatLengthUnchanged)
{
    Vector3DBase v(3, 4, 0);
    EXPECT_EQ(v.setLength(5), 5);
    expectVector(v, 3, 4, 0);
}

TEST(Vector3DBaseSetLength, ZeroLengthGivesTheZeroVector)
{
    Vector3DBase v(1, 2, 3);
    EXPECT_EQ(v.setLength(0), std::sqrt(14.0));
    expectVector(v, 0, 0, 0);
}

TEST(Vector3DBaseSetLength, RaisesItsMessagesAndKeepsTheVector)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A zero vector has no direction to scale, so it is refused even for length 0. NaN and
    // infinity get the general message; only the negative length has its own.
    const struct { Vector3DBase start; double length; const kvo::LogMessage* message; } cases[] = {
        {{1, 2, 3}, -1, &msg::LengthTooSmall},
        {{0, 0, 0}, 1, &msg::CanNotSetLength},
        {{0, 0, 0}, 0, &msg::CanNotSetLength},
        {{1, 2, 3}, nan, &msg::CanNotSetLength},
        {{1, 2, 3}, inf, &msg::CanNotSetLength},
        {{inf, 0, 0}, 1, &msg::CanNotSetLength},
    };
    for (const auto& c : cases) {
        Vector3DBase v = c.start;
        EXPECT_EQ(raisedMessage([&] { v.setLength(c.length); }), c.message) << c.length;
        // The vector must be unchanged after the failure. Infinity equals itself, so this
        // comparison also works for the last case.
        EXPECT_FALSE(v != c.start);
    }
}

TEST(Vector3DBaseNormalize, WrapsTheCauseInItsOwnMessage)
{
    Vector3DBase v(0, 0, 0);
    const kvo::LogMessage* cause = nullptr;
    EXPECT_EQ(raisedMessage([&] { v.normalize(); }, &cause), &msg::CanNotBeNormalized);
    // The outer message names the failed normalising, and the inner one comes from setLength.
    EXPECT_EQ(cause, &msg::CanNotSetLength);
}

TEST(Vector3DBase, ArithmeticAndComparison)
{
    Vector3DBase v(1, 2, 3);
    v += Vector3DBase(1, 1, 1);
    expectVector(v, 2, 3, 4);
    v -= Vector3DBase(2, 2, 2);
    expectVector(v, 0, 1, 2);
    v.negate();
    // The expected -0.0 would also match 0, since the two compare equal.
    expectVector(v, -0.0, -1, -2);
    EXPECT_FALSE(Vector3DBase(1, 2, 3) != Vector3DBase(1, 2, 3));
    EXPECT_TRUE(Vector3DBase(1, 2, 3) != Vector3DBase(1, 2, 4));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so a vector containing it is unequal even to an identical one.
    EXPECT_TRUE(Vector3DBase(nan, 0, 0) != Vector3DBase(nan, 0, 0));
    // (0, 3, 4) has length 5, so length 10 doubles it; the previous value of v does not matter.
    v.setWithLength(10, Vector3DBase(0, 3, 4));
    expectVector(v, 0, 6, 8);
}

TEST(Direction3D, NormalisesAndKeepsItselfOnFailure)
{
    const Direction3D fromVector(Vector3DBase(0, 0, 2));
    expectVector(fromVector, 0, 0, 1);
    // Without arguments a direction is the x axis, not a zero vector, so it already has length 1.
    expectVector(Direction3D(), 1, 0, 0);

    Direction3D direction(0, 3, 4);
    expectVector(direction, 0, 0.6000000000000001, 0.8);
    // The zero vector is refused, and the next line shows that the previous direction is still
    // there.
    EXPECT_EQ(raisedMessage([&] { direction.set(0, 0, 0); }), &msg::CanNotBeNormalized);
    expectVector(direction, 0, 0.6000000000000001, 0.8);
    EXPECT_EQ(raisedMessage([] { Direction3D(0, 0, 0); }), &msg::CanNotBeNormalized);
}

TEST(DirectedLength3D, SplitsLengthAndDirection)
{
    // A zero vector is accepted here: the length is 0 and the direction falls back to the x axis,
    // whereas Direction3D throws for the same input.
    const DirectedLength3D zero{Vector3DBase(0, 0, 0)};
    EXPECT_EQ(zero.length, 0);
    expectVector(zero.direction, 1, 0, 0);
    const DirectedLength3D some{Vector3DBase(0, -3, 4)};
    EXPECT_EQ(some.length, 5);
    expectVector(some.direction, 0, -0.6000000000000001, 0.8);
}

TEST(AxisNames, NamesAndIndexes)
{
    EXPECT_EQ(kvo::math::getAxisName(0), L"\uE000X");
    EXPECT_EQ(kvo::math::getAxisName(2), L"\uE000Z");
    EXPECT_EQ(kvo::math::getAxisName(3), L"--unknown--");
    EXPECT_EQ(kvo::math::getAxisName(-1), L"--unknown--");
    EXPECT_EQ(kvo::math::getAxisName2D(1), L"\uE000Y");
    // The 2D names end at index 1, so 2 is already unknown although it is Z in three dimensions.
    EXPECT_EQ(kvo::math::getAxisName2D(2), L"--unknown--");

    // Upper and lower case are both accepted, but the text must be exactly one letter: "Y " with a
    // trailing space fails. 3 is the answer for text that names no axis, so callers must check it
    // before using it as an index.
    const struct { const wchar_t* text; int index; } cases[] = {
        {L"X", 0}, {L"x", 0}, {L"y", 1}, {L"Z", 2}, {L"Y ", 3}, {L"w", 3}, {L"", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::math::toAxisIndex(c.text), c.index) << c.text;
    EXPECT_EQ(kvo::math::AxisLettersLower[2], L"z");
}

TEST(MathConstants, HaveTheirValues)
{
    EXPECT_EQ(kvo::math::SqrtEpsilon, 1.4901161193847656e-08);
    // 2^-52 is the spacing of doubles just above 1, and its root is exactly 2^-26.
    EXPECT_EQ(kvo::math::SqrtEpsilon, std::sqrt(std::ldexp(1.0, -52)));
    EXPECT_EQ(kvo::math::GoldenRatio, (std::sqrt(5.0) + 1) * 0.5);
    // The arc tangent of 1 is a quarter of pi, and doubling a double adds no rounding error, so
    // exact comparison works.
    EXPECT_EQ(kvo::math::QuarterPi, std::atan(1.0));
    EXPECT_EQ(kvo::math::HalfPi, 2 * std::atan(1.0));
    EXPECT_EQ(kvo::math::Pi, M_PI);
    EXPECT_EQ(kvo::math::TwoPi, 2 * M_PI);
    EXPECT_EQ(kvo::math::UnitVector2DY.y, 1);
    expectVector(kvo::math::ZeroVector3D, 0, 0, 0);
}
