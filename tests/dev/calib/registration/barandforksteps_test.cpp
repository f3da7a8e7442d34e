/*
 * Runs the steps that bring stored calibration records from older versions up to newer ones. A
 * test builds a bare record for a class uid, puts it into a step tree and runs member functions of
 * ArrayTransitions on it; the steps change the record in place, so the test reads the results from
 * the same object it built. Order matters, since a later step may use what an earlier one added,
 * as the second granite bar flag step does. Elements that a step needs but does not find make it
 * throw.
 */
#include "kvo/base/array/array.h"
#include "kvo/dev/calib/registration/arraytransitions.h"
#include "kvo/dev/registration/stepsupport.h"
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

const kvo::Iid& none = kvo::Iid::none();
using Keys = std::vector<std::wstring>;

// Builds a position record of the class with uid 0x50003 in the form the fork steps read: x, y and
// z added in that order, given in millimetres and marked as lengths.
SmartItem<Array> displacement(double x, double y, double z)
{
    SmartItem<Array> position = record(0x50003);
    kvo::dev::steps::addDoubleIn(*position, L"x", x, kvo::dev::steps::Millimetre, kvo::dev::steps::Length);
    kvo::dev::steps::addDoubleIn(*position, L"y", y, kvo::dev::steps::Millimetre, kvo::dev::steps::Length);
    kvo::dev::steps::addDoubleIn(*position, L"z", z, kvo::dev::steps::Millimetre, kvo::dev::steps::Length);
    return position;
}

} // namespace

TEST(GraniteBarSteps, SecondAxisFlagFollowsSerialNumberAndAxis)
{
    // Only the RW400400200-0002 row with axis 2 gives false; the same serial number with axis 1
    // gives true. RWB and the empty serial number stay true even with axis 2, so the axis alone
    // does not decide. Rows without an axis check that these serial numbers are settled without
    // it.
    const struct
    {
        const wchar_t* serialNumber;
        std::optional<uint32_t> axis;   // none: the step must not read it
        bool second;
    } cases[] = {
        {L"RWA500700400-0001", std::nullopt, true},
        {L"RW2201501", std::nullopt, true},
        {L"RW400400200-0002", 2u, false},
        {L"RW400400200-0002", 1u, true},
        {L"RWB", 2u, true},
        {L"", 2u, true},
        {L"RWAX", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SmartItem<Array> data = record(0x1D001B);
        data->addWString(L"SerialNumber", c.serialNumber, none);
        if (c.axis)
            data->addUInt(L"Axis", *c.axis, none);
        StepTree tree(data);
        tree.run(&ArrayTransitions::v1_6_2_183_1_GraniteBarMeasurementData);
        EXPECT_TRUE(data->getBool(L"GraniteBarTouchingMovingAxis"));
        // Takes the single flag of the step before and replaces it with an array of two flags, one
        // for each perpendicular axis. The steps must run in this order, as the call without the
        // first flag at the end shows.
        tree.run(&ArrayTransitions::v1_6_2_185_1_GraniteBarMeasurementData);
        EXPECT_FALSE(data->contains(L"GraniteBarTouchingMovingAxis"));
        const SmartItem<Array> affected = data->getArray(L"MachineMovementAffectsProbe");
        EXPECT_EQ(affected->getStorableUid(), 0u);
        EXPECT_EQ(keysOf(*affected), (Keys{L"FirstPerpendicularAxis", L"SecondPerpendicularAxis"}));
        EXPECT_TRUE(affected->getBool(L"FirstPerpendicularAxis"));
        EXPECT_EQ(affected->getBool(L"SecondPerpendicularAxis"), c.second) << std::wstring(c.serialNumber).size();
    }

    // The flag of 1.6.2.183 must be there.
    SmartItem<Array> data = record(0x1D001B);
    data->addWString(L"SerialNumber", L"RWA", none);
    StepTree tree(data);
    EXPECT_THROW(tree.run(&ArrayTransitions::v1_6_2_185_1_GraniteBarMeasurementData), kvo::Exception);
}

TEST(GraniteBarSteps, OlderDataGainsADefaultProbeSet)
{
    SmartItem<Array> data = record(0x1D001B);
    StepTree tree(data);
    tree.run(&ArrayTransitions::v1_6_1_47_2_GraniteBarMeasurementData);
    ASSERT_EQ(keysOf(*data), Keys{L"UsedProbeSet"});
    const SmartItem<Array> probes = data->getArray(L"UsedProbeSet");
    EXPECT_EQ(probes->getStorableUid(), 0x1D0009u);
    EXPECT_EQ(keysOf(*probes), (Keys{L"Network", L"Number of Probes", L"DigitalProbe 1", L"DigitalProbe 2",
                                     L"DigitalProbe 3", L"DigitalProbe 4", L"DigitalProbe 5", L"DigitalProbe 6"}));
    EXPECT_EQ(probes->getUInt(L"Network"), 0u);
    EXPECT_EQ(probes->getUInt(L"Number of Probes"), 6u);
    // Indexes 0 and 1 are the network and the count; the six texts take 2 to 7 and start as
    // Unknown, not empty as in a new set.
    for (unsigned i = 2; i < probes->getSize(); ++i)
        EXPECT_EQ(probes->getWString(i), L"Unknown");
}

TEST(GraniteBarSteps, FlagsAndOffsetsAreAddedInVersionOrder)
{
    SmartItem<Array> data = record(0x1D001B);
    data->addWString(L"Inspector", L"B", none);
    StepTree tree(data);
    for (auto step : {&ArrayTransitions::v1_3_0_85_2_GraniteBarMeasurementData,
                      &ArrayTransitions::v1_3_0_103_1_GraniteBarMeasurementData,
                      &ArrayTransitions::v1_3_0_145_1_GraniteBarMeasurementData,
                      &ArrayTransitions::v1_3_0_163_1_GraniteBarMeasurementData,
                      &ArrayTransitions::v1_3_0_213_1_StepGaugeMeasurementData,
                      &ArrayTransitions::v1_3_2_21_1_GraniteBarMeasurementData})
        EXPECT_FALSE(tree.run(step));
    // Inspector is gone and Operator stands first in its place, which shows a rename that keeps
    // the position. The other eight elements follow behind it as the steps add them.
    EXPECT_EQ(keysOf(*data), (Keys{L"Operator", L"IsImported", L"IsPositionCorrected", L"IsCalibrationCorrected",
                                   L"DistanceForkEdgeToProbeMidpoint", L"AxialOffsetForkEdgeToBarBegin",
                                   L"AxialOffsetPosition", L"IsCalibrationBarCorrected", L"IsFiltered"}));
    EXPECT_EQ(data->getDouble(L"DistanceForkEdgeToProbeMidpoint"), 1.0);
    EXPECT_EQ(data->getDouble(L"AxialOffsetForkEdgeToBarBegin"), 1.0);
    EXPECT_EQ(data->getDouble(L"AxialOffsetPosition"), 0.0);
    EXPECT_EQ(data->getQuantityId(data->getIndex(L"AxialOffsetPosition")), 1);
}

TEST(BarAndMountingSteps, BarLineKeepsItsNumbersAsPositiveLengths)
{
    SmartItem<Array> line = record(0x1D001E);
    line->addDouble(L"StartPosition", 12.5, none);
    line->addDouble(L"PositionIncrement", 40.0, none);
    StepTree tree(line);
    tree.run(&ArrayTransitions::v1_3_0_147_1_BarLine);
    // The step attaches a quantity without converting: 12.5 stays 12.5, and only the quantity id
    // becomes 8.
    EXPECT_EQ(line->getDouble(L"StartPosition"), 12.5);
    EXPECT_EQ(line->getDouble(L"PositionIncrement"), 40.0);
    EXPECT_EQ(line->getQuantityId(0), 8);
    EXPECT_EQ(line->getQuantityId(1), 8);

    SmartItem<Array> mounting = record(0x1D001C);
    mounting->addInt(L"PrimaryMeasuringDevicePosition", 2, none);
    StepTree mountingTree(mounting);
    mountingTree.run(&ArrayTransitions::v1_3_0_89_1_MountingPositionMeasurement);
    mountingTree.run(&ArrayTransitions::v1_3_5_7_1_MountingPositionMeasurement);
    // The old integer position 2 is not carried over. After both steps the record has a mounting
    // position under a new key and an empty serial number.
    EXPECT_EQ(keysOf(*mounting), (Keys{L"MeasuringDeviceMountingPosition", L"SerialNumber"}));
    EXPECT_EQ(mounting->getWString(L"SerialNumber"), L"");
}

TEST(ForkSteps, KnownGeometriesGetTheirEdgeDistanceAndProduct)
{
    // A geometry counts as known only when the probe distance and both shank displacements fit.
    // 105 with its shanks gives 63 and product 1, 220 gives 118 and product 2. A shank off by
    // 0.001 in z or by 0.5 in y, or a distance of 106, gives 0.0 and product 0.
    const struct
    {
        double probeDistance;
        double shank1[3];
        double shank2[3];
        double edgeMidpointDistance;
        uint32_t product;
    } cases[] = {
        {105, {10, 10, -50}, {-45, 0, -54}, 63, 1},
        {105, {10, 10, -49.999}, {-45, 0, -54}, 0.0, 0},
        {220, {0, 0, -50}, {-78, 0, -54}, 118, 2},
        {220, {0, 0, -50}, {-78, 0.5, -54}, 0.0, 0},
        {0, {0, 0, 0}, {0, 0, 0}, 0.0, 0},
        {106, {10, 10, -50}, {-45, 0, -54}, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probeDistance << " " << c.shank1[2] << " " << c.shank2[1]);
        SmartItem<Array> fork = record(0x1D0006);
        fork->addDouble(L"ProbeDistance", c.probeDistance, none);
        fork->addArray(L"DisplacementShank1", displacement(c.shank1[0], c.shank1[1], c.shank1[2]), none);
        fork->addArray(L"DisplacementShank2", displacement(c.shank2[0], c.shank2[1], c.shank2[2]), none);
        fork->addWString(L"ProbeSetX", L"Set 1", none);
        StepTree tree(fork);
        tree.run(&ArrayTransitions::v1_3_0_143_1_Fork);
        EXPECT_EQ(fork->getQuantityId(0), 8);
        EXPECT_EQ(fork->getDouble(L"EdgeMidpointDistance"), c.edgeMidpointDistance);
        EXPECT_EQ(fork->getQuantityId(fork->getIndex(L"EdgeMidpointDistance")), 8);
        tree.run(&ArrayTransitions::v1_6_2_193_1_Fork);
        EXPECT_EQ(fork->getUInt(L"product"), c.product);
        tree.run(&ArrayTransitions::v1_6_2_217_1_Fork);
        EXPECT_EQ(keysOf(*fork), (Keys{L"ProbeDistance", L"DisplacementShank1", L"DisplacementShank2", L"ProbeSet",
                                       L"EdgeMidpointDistance", L"product"}));
    }

    // A fork that matches a row's distance needs its shanks; the product step needs everything.
    SmartItem<Array> shankless = record(0x1D0006);
    shankless->addDouble(L"ProbeDistance", 105, none);
    StepTree shanklessTree(shankless);
    EXPECT_THROW(shanklessTree.run(&ArrayTransitions::v1_3_0_143_1_Fork), kvo::Exception);
    SmartItem<Array> other = record(0x1D0006);
    other->addDouble(L"ProbeDistance", 50, none);
    StepTree otherTree(other);
    // A distance of 50 fits no known geometry, so this step ends with 0.0 although the shanks are
    // missing. The product step has no such way out and throws on the same record.
    otherTree.run(&ArrayTransitions::v1_3_0_143_1_Fork);
    EXPECT_EQ(other->getDouble(L"EdgeMidpointDistance"), 0.0);
    EXPECT_THROW(otherTree.run(&ArrayTransitions::v1_6_2_193_1_Fork), kvo::Exception);
}

TEST(ProbeSetAndInfoSteps, ElementsComeAndGoInVersionOrder)
{
    SmartItem<Array> probes = record(0x1D0009);
    StepTree probeTree(probes);
    probeTree.run(&ArrayTransitions::v1_4_1_49_1_ProbeSet);
    probeTree.run(&ArrayTransitions::v1_6_2_187_1_ProbeSet);
    EXPECT_EQ(keysOf(*probes), (Keys{L"Number of Probes", L"Use high resolution"}));
    EXPECT_EQ(probes->getUInt(L"Number of Probes"), 6u);
    EXPECT_FALSE(probes->getBool(L"Use high resolution"));

    SmartItem<Array> info = record(0x1D0034);
    StepTree infoTree(info);
    for (auto step : {&ArrayTransitions::v1_6_1_43_2_CalibrationInfo, &ArrayTransitions::v1_6_1_45_2_CalibrationInfo,
                      &ArrayTransitions::v1_6_2_205_1_CalibrationInfo, &ArrayTransitions::v1_6_2_211_1_CalibrationInfo,
                      &ArrayTransitions::v1_6_2_233_1_CalibrationInfo})
        EXPECT_FALSE(infoTree.run(step));
    EXPECT_EQ(keysOf(*info),
              (Keys{L"Touch Movement", L"Backoff Movement", L"Link Movement", L"Video Movement", L"Auto Continue"}));
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(info->getArray(i)->getStorableUid(), 0x120006u);
    // The probe head is removed without asking.
    EXPECT_THROW(infoTree.run(&ArrayTransitions::v1_6_2_211_1_CalibrationInfo), kvo::Exception);
}
