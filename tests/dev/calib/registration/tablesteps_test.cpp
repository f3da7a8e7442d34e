/*
 * Runs single version steps over small calibration records built by hand and checks the elements
 * they leave behind. A test makes a root with record(uid), fills in the elements of the older
 * layout, wraps the root in a StepTree and hands run() a step as a member pointer. Steps change
 * the root in place, so the results are read from the same object afterwards. Where several steps
 * run on one tree, a later one works on what the earlier ones left, so their order counts.
 */
#include "kvo/base/array/array.h"
#include "kvo/dev/calib/registration/arraytransitions.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/steptree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::dev::calib::ArrayTransitions;
using kvo::test::keysOf;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

// Binding to a const reference works whether none() returns a reference or a temporary, whose life
// it would extend.
const kvo::Iid& none = kvo::Iid::none();
using Keys = std::vector<std::wstring>;

} // namespace

TEST(CalibrationTableSteps, SquarenessAnglesGetTheirPlanesAndStates)
{
    struct Plane
    {
        double staticAngle, dynamicOffset;
        int32_t state;
    };
    // Input angles are optional because an absent angle and a stored zero are different inputs. In
    // the first row static 0.002 and dynamic 0.005 give the offset 0.005 - 0.002 = 0.003. In the
    // second the lone dynamic 0.004 becomes the static angle with offset 0. A plane with at least
    // one stored angle gets state 2, a plane with none gets zeros and state 0.
    const struct
    {
        std::optional<double> xyStatic, xyDynamic, xzDynamic, yzDynamic;
        Plane xy, xz, yz;
    } cases[] = {
        {0.002, 0.005, std::nullopt, std::nullopt, {0.002, 0.003, 2}, {0.0, 0.0, 0}, {0.0, 0.0, 0}},
        {std::nullopt, 0.004, std::nullopt, std::nullopt, {0.004, 0.0, 2}, {0.0, 0.0, 0}, {0.0, 0.0, 0}},
        {0.001, std::nullopt, -0.003, 0.006, {0.001, 0.0, 2}, {-0.003, 0.0, 2}, {0.006, 0.0, 2}},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {0.0, 0.0, 0}, {0.0, 0.0, 0}, {0.0, 0.0, 0}},
    };
    for (const auto& c : cases) {
        SmartItem<Array> root = record(0x1D0012);
        const std::pair<const wchar_t*, std::optional<double>> stored[] = {
            {L"XyStatic", c.xyStatic}, {L"XyDynamic", c.xyDynamic}, {L"XzDynamic", c.xzDynamic},
            {L"YzDynamic", c.yzDynamic}};
        // Absent angles are left out of the record altogether, so the step has to cope with
        // missing identifiers.
        for (const auto& [identifier, value] : stored)
            if (value)
                root->addDouble(identifier, *value, none);
        StepTree tree(root);
        tree.run(&ArrayTransitions::v1_3_0_111_1_SquarenessCorrection2);
        // Twelve is three planes times the four elements read below, so none of the old angle
        // names may remain.
        EXPECT_EQ(root->getSize(), 12u);
        for (const auto& [plane, expected] : {std::make_pair(L"XY", c.xy), std::make_pair(L"XZ", c.xz),
                                              std::make_pair(L"YZ", c.yz)}) {
            // The pointer becomes a string so that the prefixes below can be joined to it with +.
            const std::wstring suffix = plane;
            SCOPED_TRACE(testing::Message() << "plane " << std::string(suffix.begin(), suffix.end()));
            EXPECT_EQ(root->getDouble(L"Static" + suffix), expected.staticAngle);
            // The offset is a difference of two doubles and need not match the literal bit for
            // bit, hence the tolerance.
            EXPECT_NEAR(root->getDouble(L"DynamicOffset" + suffix), expected.dynamicOffset, 1e-15);
            EXPECT_EQ(root->getInt(L"InitializationStatic" + suffix), expected.state);
            EXPECT_EQ(root->getInt(L"InitializationDynamic" + suffix), expected.state);
        }
    }
}

TEST(CalibrationTableSteps, TimesAndMarksSplitIntoStaticAndDynamicParts)
{
    SmartItem<Array> table = record(0x1D000B);
    SmartItem<Array> time = record(0x2005C);
    time->addUInt(L"Time", 77, none);
    table->addArray(L"Time", time, none);
    table->addBool(L"InvalidMark", true, none);
    StepTree tree(table);
    tree.run(&ArrayTransitions::v1_3_0_105_1_CalibrationTable2);
    tree.run(&ArrayTransitions::v1_3_0_149_1_CalibrationTable2);
    EXPECT_EQ(keysOf(*table), (Keys{L"StaticTime", L"StaticInvalidMark", L"DynamicTime", L"DynamicInvalidMark"}));
    // Both names must lead to the very array stored as Time, not to copies of it, so a change made
    // through one is seen through the other.
    EXPECT_EQ(table->getArray(L"StaticTime").get(), time.get());
    EXPECT_EQ(table->getArray(L"DynamicTime").get(), time.get());
    EXPECT_TRUE(table->getBool(L"DynamicInvalidMark"));
}

TEST(CalibrationTableSteps, RotationAndTranslationTablesGainAnEmptyHysteresis)
{
    // One step serves both table kinds, so it is run on a record of either uid.
    for (uint32_t uid : {0x1D000Eu, 0x1D000Fu}) {
        SmartItem<Array> table = record(uid);
        table->addInt(L"Axis", 1, none);
        StepTree tree(table);
        tree.run(&ArrayTransitions::v1_3_0_222_1_RotationTable2);
        ASSERT_EQ(keysOf(*table), (Keys{L"Axis", L"Hysteresis"}));
        const SmartItem<Array> hysteresis = table->getArray(L"Hysteresis");
        EXPECT_EQ(hysteresis->getStorableUid(), 0u);
        EXPECT_EQ(keysOf(*hysteresis), (Keys{L"FirstPosition", L"PositionIncrement", L"Samples", L"BaseLine"}));
        EXPECT_EQ(hysteresis->getDouble(L"FirstPosition"), 0.0);
        // The increment starts at 1.0 while the other numbers of the empty hysteresis start at
        // 0.0.
        EXPECT_EQ(hysteresis->getDouble(L"PositionIncrement"), 1.0);
        const SmartItem<Array> samples = hysteresis->getArray(L"Samples");
        EXPECT_EQ(keysOf(*samples), Keys{L"Values"});
        EXPECT_EQ(samples->getArray(L"Values")->getSize(), 0u);
        const SmartItem<Array> baseLine = hysteresis->getArray(L"BaseLine");
        EXPECT_EQ(keysOf(*baseLine), (Keys{L"Slope", L"Intercept"}));
        EXPECT_EQ(baseLine->getDouble(L"Slope"), 0.0);
        EXPECT_EQ(baseLine->getDouble(L"Intercept"), 0.0);
    }
}

TEST(CalibrationTableSteps, OlderTablesGainTheirLaterElements)
{
    SmartItem<Array> table = record(0x1D000B);
    table->addBool(L"PrimaryMeasuringDevicePositionSet", true, none);
    table->addInt(L"PrimaryMeasuringDevicePosition", 3, none);
    StepTree tree(table);
    // The steps run in ascending order of the numbers in their names. The key list below is
    // compared in order, so running them in another order may change it.
    for (auto step : {&ArrayTransitions::v1_3_0_47_2_CalibrationTable2, &ArrayTransitions::v1_3_0_85_1_CalibrationTable2,
                      &ArrayTransitions::v1_3_0_89_2_CalibrationTable2, &ArrayTransitions::v1_3_0_133_1_CalibrationTable2,
                      &ArrayTransitions::v1_6_1_49_1_CalibrationTable2})
        EXPECT_FALSE(tree.run(step));
    EXPECT_EQ(keysOf(*table), (Keys{L"MeasuringDeviceMountingPositionSet", L"MeasuringDeviceMountingPosition",
                                    L"CenterSet", L"Center", L"Origin", L"InvalidMark", L"SerialNumber"}));
    // The first two elements are the old pair under new names: the values true and 3 put in above
    // must survive the renaming.
    EXPECT_TRUE(table->getBool(L"MeasuringDeviceMountingPositionSet"));
    EXPECT_EQ(table->getInt(L"MeasuringDeviceMountingPosition"), 3);
    EXPECT_FALSE(table->getBool(L"CenterSet"));
    const SmartItem<Array> center = table->getArray(L"Center");
    EXPECT_EQ(center->getStorableUid(), 0x50003u);
    EXPECT_EQ(keysOf(*center), (Keys{L"x", L"y", L"z"}));
    // Access by index relies on the order x, y, z checked just before. The coordinates carry
    // quantity 1, as the plain zeros alone would not show.
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(center->getDouble(i), 0.0);
        EXPECT_EQ(center->getQuantityId(i), 1);
    }
    EXPECT_EQ(table->getInt(L"Origin"), 1);
    EXPECT_FALSE(table->getBool(L"InvalidMark"));
    EXPECT_EQ(table->getWString(L"SerialNumber"), L"RW400400200-XXXX");

    // A second run finds the elements it adds already there; the renames miss their old names.
    for (auto step : {&ArrayTransitions::v1_3_0_89_2_CalibrationTable2, &ArrayTransitions::v1_6_1_49_1_CalibrationTable2,
                      &ArrayTransitions::v1_3_0_105_1_CalibrationTable2})
        EXPECT_THROW(tree.run(step), kvo::Exception);
}
