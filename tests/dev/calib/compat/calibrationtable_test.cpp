/*
 * Checks how table numbers and names map to selectors, and how a CalibrationTable turns its
 * per-axis tables into a position deviation. A selector holds the kind, the component or rotation
 * axis, and the machine axis, in that order; getAxis reaches the same table by machine axis first.
 * The deviation checks fill at most one table and read the result through deviationOf. Squareness
 * is tested on its own, by its matrix entries and by a round trip between skewed and orthogonal
 * coordinates.
 */
#include "kvo/dev/calib/compat/calibrationtable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/math/vector3dbase.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using kvo::dev::calib::CalibrationTable;
using kvo::dev::calib::OffsetSelector;
using kvo::dev::calib::Squareness;
using kvo::dev::calib::TableSelector;
using kvo::calibtest::expectVector;
using kvo::math::Vector3DBase;

namespace {

constexpr int R = TableSelector::Rotation;
constexpr int T = TableSelector::Translation;

Vector3DBase deviationOf(const CalibrationTable& table, const Vector3DBase& position,
                         const Vector3DBase& direction = Vector3DBase(), const Vector3DBase& offset = Vector3DBase())
{
    // The nonzero start exposes a getDeviation that adds to its output or skips a component: an
    // empty table must turn 9, 9, 9 into zeros.
    Vector3DBase deviation(9, 9, 9);
    table.getDeviation(position, direction, offset, deviation);
    return deviation;
}

} // namespace

TEST(TableSelector, NumbersAndNames)
{
    // The braces give kind, component, machine axis: RotZX is {R, 2, 0}, the rotation about Z
    // driven by the X axis. The numbers do not run in index order, so all 18 are spelled out.
    const struct
    {
        int number;
        const char* name;
        TableSelector selector;
    } cases[] = {
        {1, "RotXX", {R, 0, 0}},   {2, "RotXZ", {R, 0, 2}},    {3, "RotXY", {R, 0, 1}},    {4, "RotYX", {R, 1, 0}},
        {5, "RotYZ", {R, 1, 2}},   {6, "RotYY", {R, 1, 1}},    {7, "TransXZ", {T, 0, 2}},  {8, "RotZZ", {R, 2, 2}},
        {9, "TransYZ", {T, 1, 2}}, {10, "RotZX", {R, 2, 0}},   {11, "TransYX", {T, 1, 0}}, {12, "TransZX", {T, 2, 0}},
        {13, "TransXY", {T, 0, 1}}, {14, "RotZY", {R, 2, 1}},  {15, "TransZY", {T, 2, 1}}, {16, "TransXX", {T, 0, 0}},
        {17, "TransYY", {T, 1, 1}}, {18, "TransZZ", {T, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(TableSelector::fromNumber(c.number) == c.selector) << c.number;
        EXPECT_TRUE(TableSelector::fromName(c.name) == c.selector) << c.name;
        EXPECT_EQ(c.selector.toNumber(), c.number) << c.name;
    }
    for (int number : {0, 19, -1})
        EXPECT_TRUE(TableSelector::fromNumber(number) == TableSelector()) << number;
    // A prefix other than "Rot" ends up as the translation kind, and 3 stands for an axis letter
    // that was not recognised; valid indices are 0 to 2.
    EXPECT_TRUE(TableSelector::fromName("rotzy") == (TableSelector{T, 3, 3}));   // "Rot" is case-sensitive
    EXPECT_TRUE(TableSelector::fromName("Rotzy") == (TableSelector{R, 2, 1}));   // axis letters are not
}

TEST(TableSelector, NamesThatSelectNoTableAreInvalid)
{
    for (const char* name : {"RotWX", "RotXW", "RotX", "Rot", "", "TransXQ", "TransX", "Trans"})
        EXPECT_FALSE(TableSelector::fromName(name).isValid()) << name;
    // fromName does not throw on a bad name. The error comes only when the selector is used on a
    // table, so callers that want it earlier have to ask isValid.
    CalibrationTable table;
    EXPECT_EQ(kvo::test::thrownBy([&] { table.getTable(TableSelector::fromName("RotWX")); }).getMessage(),
              &kvo::dev::calib::msg::CorruptCalibrationFile);
}

TEST(OffsetSelector, NumbersNameOneOffsetOfOneRotationTable)
{
    // Per machine axis: (rotation axis, offset index) of the numbers 1..6, 7..12, 13..18.
    const int rows[6][2] = {{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int number = 1; number <= 18; ++number) {
        // Six numbers belong to each machine axis. Number 8 gives axis 7 / 6 = 1 and row 7 % 6 =
        // 1, so it names offset 0 of the Y axis's rotation about Z.
        const int axis = (number - 1) / 6;
        const int rotation = rows[(number - 1) % 6][0];
        const int index = rows[(number - 1) % 6][1];
        OffsetSelector selector;
        ASSERT_TRUE(OffsetSelector::fromNumber(number, selector));
        EXPECT_EQ(selector.getOffsetIndex(), index) << number;

        // With a fresh table per number, exactly one of the 3 * 3 * 2 = 18 offsets may be 1.5, so
        // a number that also wrote a second offset would fail.
        CalibrationTable table;
        table.setOffset(number, 1.5);
        for (int a = 0; a < 3; ++a)
            for (int r = 0; r < 3; ++r)
                for (int i = 0; i < 2; ++i) {
                    const bool named = a == axis && r == rotation && i == index;
                    EXPECT_EQ(table.getAxis(a).getRotationTable(r).getOffset(i), named ? 1.5 : 0.0)
                        << number << ": axis " << a << " about " << r << " offset " << i;
                }
    }
    OffsetSelector selector;
    EXPECT_FALSE(OffsetSelector::fromNumber(0, selector));
    EXPECT_FALSE(OffsetSelector::fromNumber(19, selector));

    CalibrationTable table;
    table.setOffset(2, 0.25);   // offset 0 of the X axis's rotation about Z
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(0), 0.25);
}

TEST(CalibrationTable, DefaultNegatesTheYAxisOnly)
{
    CalibrationTable table;
    EXPECT_FALSE(table.getAxis(0).isNegative());
    EXPECT_TRUE(table.getAxis(1).isNegative());
    EXPECT_FALSE(table.getAxis(2).isNegative());
    EXPECT_FALSE(table.isUsingYCoordinate());
    for (int axis = 0; axis < 3; ++axis) {
        // Slope 0 and intercept 0.01 give the same value at any position, so only the sign tells
        // the axes apart: the Y axis turns it into -0.01.
        CalibrationTable one;
        one.getTable(TableSelector(T, 0, axis)).setLines(0, 0.01, 0, 0);
        expectVector(deviationOf(one, Vector3DBase(1, 2, 3)), Vector3DBase(axis == 1 ? -0.01 : 0.01, 0, 0),
                     "axis " + std::to_string(axis));
    }
    expectVector(deviationOf(table, Vector3DBase(1, 2, 3), Vector3DBase(1, -1, 1), Vector3DBase(4, 5, 6)),
                 Vector3DBase(0, 0, 0), "default");
}

TEST(CalibrationTable, ATranslationAloneIsTheDeviationEverywhere)
{
    CalibrationTable table;
    table.getTable(TableSelector::fromName("TransYZ")).setLines(0, 0.01, 0, 0);
    const Vector3DBase positions[] = {{0, 0, 0}, {100, -20, 3}, {-5, 7, 250}};
    for (const Vector3DBase& p : positions)
        expectVector(deviationOf(table, p, Vector3DBase(1, -1, 1), Vector3DBase(2, 3, -4)), Vector3DBase(0, 0.01, 0),
                     "at " + std::to_string(p.x));
}

TEST(CalibrationTable, RotationsActOnTheLeverArm)
{
    // Each axis reads its tables at its own coordinate and direction; the lever arm holds the
    // offset plus the position's coordinates the axis's mask lets in.
    const Vector3DBase p(2, 3, 5);
    const Vector3DBase o(0.5, 0.25, 0.125);
    const struct
    {
        const char* table;
        bool useY;
        Vector3DBase deviation;
    } cases[] = {
        // X axis, mask z: rotation about Z of X at 0.001 * 2: dx = R * (0 + o.y), dy = -R * (0 + o.x).
        {"RotZX", false, {0.002 * 0.25, -0.002 * 0.5, 0}},
        // Y axis (negative), mask x, z: rotation about X at 0.001 * 3: dy = R * (p.z + o.z), dz = -R * o.y.
        {"RotXY", false, {0, -0.003 * 5.125, 0.003 * 0.25}},
        // ... with the Y coordinate: dz = -R * (p.y + o.y).
        {"RotXY", true, {0, -0.003 * 5.125, 0.003 * 3.25}},
        // Z axis, mask none: rotation about Y at 0.001 * 5: dx = -R * o.z, dz = R * o.x.
        {"RotYZ", false, {-0.005 * 0.125, 0, 0.005 * 0.5}},
    };
    for (const auto& c : cases) {
        CalibrationTable table;
        table.setUseYCoordinate(c.useY);
        // The first argument is the slope, so the angle grows with the driving axis's coordinate.
        // RotYZ at z = 5 gives 0.005, and the X arm of 0.5 makes that a Z deviation of 0.0025.
        table.getTable(TableSelector::fromName(c.table)).setLines(0.001, 0, 0, 0);
        expectVector(deviationOf(table, p, Vector3DBase(), o), c.deviation, c.table);
    }

    // The offsets of a rotation table lengthen the lever arm, the direction weighs the hysteresis.
    CalibrationTable table;
    auto& rotation = table.getRotationTable(TableSelector::fromName("RotZX"));
    // The X direction is -1, so the angle is 0.001 - 0.002 = -0.001. Offset 0 makes the Y arm 10
    // and offset 1 the X arm 20, which gives dx = -0.01 and dy = 0.02.
    rotation.setLines(0, 0.001, 0, 0.002);
    rotation.setOffset(10, 0);
    rotation.setOffset(20, 1);
    expectVector(deviationOf(table, p, Vector3DBase(-1, 1, 1)), Vector3DBase(-0.001 * 10, 0.001 * 20, 0), "offsets");
}

TEST(CalibrationTable, SingleTableAccessStampsTheTime)
{
    CalibrationTable table;
    const kvo::AnsiTime old(1000);
    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"getTable", [&] { table.getTable(TableSelector()); }},
        {"getRotationTable", [&] { table.getRotationTable(TableSelector(T, 1, 1)); }},
        {"setOffset", [&] { table.setOffset(3, 1); }},
    };
    for (const auto& c : cases) {
        // Set back before each call, so that a stamp left by the previous one cannot satisfy the
        // check.
        table.setTime(old);
        c.call();
        EXPECT_GT(table.getTime().getTime(), 1000) << c.what;
    }
    // Changes made through getSquareness or through an axis leave the time alone. Code that edits
    // this way has to call setTime itself if the change is to be dated.
    table.setTime(old);
    table.getSquareness().setAngle(Squareness::XY, 0.001);
    table.getAxis(0).getTable(0, true);
    EXPECT_EQ(table.getTime().getTime(), 1000);
}

TEST(CalibrationTable, PointsInDescendingOrderAreReversed)
{
    CalibrationTable table;
    const TableSelector selector = TableSelector::fromName("TransXY");
    // The three lists are reversed together, so each position keeps its samples: position 2
    // belongs to 5 and 0.5 before and after. The table then holds a first position and a constant
    // increment, here 0 and 1.
    table.setTableFromPoints(selector, {2, 1, 0}, {5, 4, 3}, {0.5, 0.4, 0.3});
    const auto& translation = table.getAxis(1).getTranslationTable(0);
    EXPECT_EQ(translation.getFirstPosition(), 0.0);
    EXPECT_EQ(translation.getIncrement(), 1.0);
    EXPECT_EQ(translation.getStaticSamples(), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(translation.getHysteresisSamples(), (std::vector<double>{0.3, 0.4, 0.5}));
}

TEST(Squareness, MatrixAndInverse)
{
    Squareness squareness;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(squareness.getMatrix().get(i, i), 1.0);
    Vector3DBase v(1, 2, 3);
    squareness.toOrthogonal(v);
    expectVector(v, Vector3DBase(1, 2, 3), "square axes");

    squareness.setAngle(Squareness::XY, 0.001);
    squareness.setAngle(Squareness::XZ, -0.002);
    squareness.setAngle(Squareness::YZ, 0.0005);
    squareness.setAngle(3, 1.0);   // no such angle
    EXPECT_EQ(squareness.getAngle(3), 0.0);
    EXPECT_EQ(squareness.getMatrix().get(0, 1), std::sin(0.001));
    EXPECT_EQ(squareness.getMatrix().get(1, 1), std::cos(0.001));
    // d makes the dot product of the Y and Z columns sin(0.0005), that is sin(0.001) * sin(-0.002)
    // + cos(0.001) * d. It comes to about 0.0005 + 0.000002 = 0.000502, and the last entry fills
    // the Z column up to length 1.
    const double d = (std::sin(0.0005) - std::sin(0.001) * std::sin(-0.002)) / std::cos(0.001);
    EXPECT_DOUBLE_EQ(squareness.getMatrix().get(1, 2), d);
    EXPECT_DOUBLE_EQ(squareness.getMatrix().get(2, 2), std::sqrt(1 - std::sin(-0.002) * std::sin(-0.002) - d * d));

    const Vector3DBase points[] = {{1, 2, 3}, {-100, 50, 250}};
    for (const Vector3DBase& p : points) {
        Vector3DBase there = p;
        squareness.toOrthogonal(there);
        // Without this, two conversions that do nothing would pass the round trip. For the first
        // point X moves by about 3 * 0.002 - 2 * 0.001 = 0.004.
        EXPECT_GT(std::fabs(there.x - p.x), 1e-6);
        squareness.fromOrthogonal(there);
        expectVector(there, p, "round trip");
    }
}
