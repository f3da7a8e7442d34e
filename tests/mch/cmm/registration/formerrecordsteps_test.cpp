/*
 * Checks how records written by older program versions are brought to their later form. The tests
 * build a record by hand with its former class uid and keys, give it to a StepTree and then look
 * at the same handles, since the steps change records in place. Calling run applies one step
 * function, while upgradeFrom takes the chain of steps that follows a given version and is used
 * with the registered libraries. The last test goes through stored bytes instead, where a refused
 * step shows up as the cause of a failed read.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/mch/cmm/registration/formerrecordsteps.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/registeredlibraries.h"
#include "tests/dev/registration/steptree.h"
#include "tests/dev/registration/storedfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::mch::cmm;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

const kvo::Iid none = kvo::Iid::none();
using FormerRecords = kvo::test::RegisteredLibraries;

} // namespace

TEST(FormerCalibrationInfo, PlaceholderTextIsClearedExactly)
{
    // The step compares the whole text, case and blanks included: "Not set" is replaced, while
    // "not set" and "Not set " with its trailing blank are kept as they are.
    const struct
    {
        const wchar_t* stored;
        const wchar_t* expected;
    } cases[] = {{L"Not set", L""}, {L"not set", L"not set"}, {L"Not set ", L"Not set "}, {L"Lab 3", L"Lab 3"}};
    for (const auto& c : cases) {
        // Both keys get the same text, so a step that handled just one of them would fail on the
        // first row.
        SmartItem<Array> info = record(0x8004A);
        info->addWString(L"Location", c.stored, none);
        info->addWString(L"Inspector", c.stored, none);
        StepTree tree(info);
        tree.run(&v1_3_0_50_1_CalibrationInfo);
        EXPECT_EQ(info->getWString(L"Location"), c.expected) << c.stored;
        EXPECT_EQ(info->getWString(L"Inspector"), c.expected) << c.stored;
    }
}

TEST_F(FormerRecords, CalibrationInfoPassesItsStepsInVersionOrder)
{
    SmartItem<Array> info = record(0x8004A);
    info->addWString(L"Location", L"", none);
    info->addWString(L"Inspector", L"Smith", none);
    StepTree tree(info);
    tree.upgradeFrom(VersionNumber(1, 3, 0, 60));

    // It left the CMM library for the calibration library at 1.6.1.21.
    EXPECT_EQ(info->getStorableUid(), 0x1D0034u);
    EXPECT_FALSE(info->contains(L"Inspector"));
    EXPECT_EQ(info->getWString(L"Operator"), L"Smith");
    // With position 0, rfind can match at the start alone, so this is a test for a prefix: no key
    // beginning with "Fork Accepted" may be left.
    for (const std::wstring& key : keysOf(*info))
        EXPECT_NE(key.rfind(L"Fork Accepted", 0), 0u) << key;
    const std::vector<std::wstring> added = {
        L"Software Limit Margin",          L"Video Table Limit Margin",      L"Verification ZZ Offset Steps",
        L"Use Machine Default Z Offset",   L"Z Offset",                      L"Additional Deviation Axial",
        L"Additional Deviation Perpendicular", L"Maximal Deviation Axial (0.1mm)", L"Maximal Deviation Axial (1mm)",
        L"Maximal Distance Axial",         L"Maximal Distance Perpendicular", L"Maximum Probe Value",
        L"Minimum Probe Value",            L"Probe Value Tolerance",         L"Locked Axis Limit",
    };
    // The two stored keys come first and the fifteen added ones follow in the order listed.
    // Comparing the full lists also shows that no other key was left behind.
    std::vector<std::wstring> expected = {L"Location", L"Operator"};
    expected.insert(expected.end(), added.begin(), added.end());
    std::vector<std::wstring> keys = keysOf(*info);
    // "Operator" keeps the place of "Inspector".
    EXPECT_EQ(keys, expected);

    // Lengths given in micrometres and millimetres are stored in millimetres.
    EXPECT_DOUBLE_EQ(info->getDouble(L"Maximal Distance Perpendicular"), 0.5);
    // 0.00025 mm is 0.25 micrometres; without the conversion the number would be too large by a
    // factor of 1000.
    EXPECT_DOUBLE_EQ(info->getDouble(L"Additional Deviation Axial"), 0.00025);
    EXPECT_DOUBLE_EQ(info->getDouble(L"Minimum Probe Value"), -0.4);
    EXPECT_DOUBLE_EQ(info->getDouble(L"Video Table Limit Margin"), 1.0);
    EXPECT_EQ(info->getQuantityId(info->getIndex(L"Maximal Distance Axial")), 8);
    EXPECT_EQ(info->getQuantityId(info->getIndex(L"Maximum Probe Value")), 1);
    // The offset may be negative: Length, not Positive Length.
    EXPECT_EQ(info->getQuantityId(info->getIndex(L"Z Offset")), 1);
    EXPECT_EQ(info->getUInt(L"Verification ZZ Offset Steps"), 3u);
    EXPECT_TRUE(info->getBool(L"Use Machine Default Z Offset"));
}

TEST_F(FormerRecords, MovementParametersBecomeTheDeviceRecord)
{
    // Three different values tell the fields apart: if the two misspelt keys were mixed up in the
    // renaming, Deceleration would read 20 instead of 30.
    SmartItem<Array> movement = record(0x80003);
    movement->addDouble(L"Velocity", 10.0, none);
    movement->addDouble(L"Accelleration", 20.0, none);
    movement->addDouble(L"Decelleration", 30.0, none);
    StepTree tree(movement);
    tree.upgradeFrom(VersionNumber(1, 2, 0, 20));
    EXPECT_EQ(movement->getStorableUid(), 0x120006u);
    EXPECT_EQ(keysOf(*movement), (std::vector<std::wstring>{L"Velocity", L"Acceleration", L"Deceleration"}));
    EXPECT_EQ(movement->getDouble(L"Deceleration"), 30.0);
}

TEST_F(FormerRecords, MovedClassesAreRefusedBetweenTheMoveAndItsMarker)
{
    const struct
    {
        uint32_t classUid;
        VersionNumber written;
        uint32_t movedTo;   // 0: refused
    } cases[] = {
        {0x80047, {1, 6, 0, 204}, 0x1D002B}, {0x80047, {1, 6, 0, 206}, 0},
        {0x80044, {1, 6, 0, 210}, 0x1D002C}, {0x80044, {1, 6, 0, 212}, 0},
        {0x80048, {1, 6, 0, 216}, 0x1D002E}, {0x80048, {1, 6, 0, 218}, 0},
        {0x8004D, {1, 6, 0, 222}, 0x1D0030}, {0x8004D, {1, 6, 0, 224}, 0},
        {0x8005D, {1, 6, 0, 228}, 0x1D0031}, {0x8005D, {1, 6, 0, 230}, 0},
        {0x8004A, {1, 6, 1, 20}, 0x1D0034},  {0x8004A, {1, 6, 1, 22}, 0},
    };
    for (const auto& c : cases) {
        SmartItem<Array> root = record(c.classUid);
        StepTree tree(root);
        // The exception is caught as a value, so that converted and refused rows can share one
        // loop.
        const auto failure = kvo::test::catchException([&] { tree.upgradeFrom(c.written); });
        if (c.movedTo == 0) {
            ASSERT_TRUE(failure) << std::hex << c.classUid;
            // Messages are compared by address: it must be this very message object, not just one
            // with a similar text.
            EXPECT_EQ(failure->getMessage(), &kvo::base::msg::ImpossibleConversion);
        } else {
            EXPECT_FALSE(failure) << std::hex << c.classUid;
            EXPECT_EQ(root->getStorableUid(), c.movedTo);
        }
    }
}

TEST(FormerStepGauges, AlignmentsAreWrappedIntoAlignmentRecords)
{
    // The nesting is root, "Koba", "XX", then "1" and "2", which hold an "Alignment" pose each.
    // The step has to go down through these levels to find the poses.
    SmartItem<Array> root = record(0x8004D);
    SmartItem<Array> gauge = record();
    SmartItem<Array> direction = record();
    SmartItem<Array> first = record();
    SmartItem<Array> second = record();
    SmartItem<Array> firstPose = record(0x50005);
    SmartItem<Array> secondPose = record(0x50005);
    first->addArray(L"Alignment", firstPose, none);
    first->addInt(L"Steps", 4, none);
    second->addArray(L"Alignment", secondPose, none);
    direction->addArray(L"1", first, none);
    direction->addArray(L"2", second, none);
    direction->addInt(L"count", 2, none);   // not an Array: passed over
    gauge->addArray(L"XX", direction, none);
    root->addArray(L"Koba", gauge, none);
    StepTree tree(root);
    tree.run(&v1_3_2_29_2_StepGaugeAlignment);

    for (const auto& [holder, pose] : {std::make_pair(first, firstPose), std::make_pair(second, secondPose)}) {
        const SmartItem<Array> wrapped = holder->getArray(L"Alignment");
        EXPECT_EQ(wrapped->getStorableUid(), 0x8005Du);
        EXPECT_EQ(keysOf(*wrapped), (std::vector<std::wstring>{L"Offset Orientation", L"Alignment Pose"}));
        EXPECT_EQ(wrapped->getUInt(L"Offset Orientation"), 0u);
        // Comparing pointers shows that the pose object itself was moved into the wrapper, not a
        // copy of it.
        EXPECT_EQ(wrapped->getArray(L"Alignment Pose").get(), pose.get());
        EXPECT_FALSE(holder->contains(L"Dummy"));
    }
    // "Alignment" was added before "Steps" but now stands after it, so it was taken out and added
    // again. A step that replaced it in its place would change this order.
    EXPECT_EQ(keysOf(*first), (std::vector<std::wstring>{L"Steps", L"Alignment"}));
}

TEST_F(FormerRecords, StoredFileOfAMovedClassIsRefusedAfterItsMarker)
{
    const SmartItem<Array> gauges(new kvo::test::StoredRecord(0x80047));
    gauges->addInt(L"count", 0, none);
    const std::string bytes = kvo::test::storedAsVersion(gauges, VersionNumber(1, 6, 0, 206));
    // The bytes are checked as XML first, so that the failure below can't come from a malformed
    // file.
    ASSERT_EQ(xmltest::xmllintComplaint(bytes), "");
    const auto failure = kvo::test::catchException([&] { kvo::test::readStored(bytes); });
    ASSERT_TRUE(failure);
    // The reader reports its own message and keeps the refusal as the cause, so both levels are
    // checked. The cause must exist before its message is read.
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::ImpossibleConversion);
}
