/*
 * Checks the step gauge conversions one step at a time: numbers become names, elements move into
 * nested records, and some are renamed or shared. StepTree holds the array and a conversion log; a
 * step edits the array in place, returns true when it met a value it doesn't know, and may add
 * error items to that log. The tests therefore look at the result, the keys and the log together.
 * The last test runs the registered conversion instead, where such a value makes the upgrade fail.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/registration/arraytransitions.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/steptree.h"

#include <gtest/gtest.h>

#include <memory>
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
using RegisteredForSteps = kvo::test::RegisteredCalibration;

// Every item of the conversion log is the unexpected-value error of a step.
void expectUnexpectedValueItems(StepTree& tree, uint32_t count)
{
    // A failed count leaves only this helper, and the calling test goes on. With a count of 0 the
    // loop has nothing to visit, so the call simply proves that the log is empty.
    ASSERT_EQ(tree.log().getCount(), count);
    for (auto items = tree.log().makeIterator(false); !items->isAtEnd(); items->advance()) {
        const kvo::LogItemBase& item = items->getCurrent();
        EXPECT_EQ(item.getMessage(), &kvo::dev::calib::msg::UnexpectedValueInCalibrationFile);
        EXPECT_EQ(item.getText(), L"Unexpected value in calibration file.");
        EXPECT_EQ(item.getType(), kvo::LogType::Error);
        EXPECT_EQ(item.getImportance(), 50);
        EXPECT_EQ(item.getClass(), &kvo::dev::calib::CLS_ArrayTransitions);
    }
}

} // namespace

TEST(StepGaugeSteps, MeasurementTypeNumbersBecomeNames)
{
    // Each number is translated on its own, and an unknown one gets a fallback name. In the row 3,
    // 13, 5 the device 3 is known as None, while direction 13 falls back to XX and type 5 to
    // Normal, which makes two unexpected values. Direction 0 also gives XX but is a known number,
    // so the row 7, 0, 0 counts only its device.
    const struct
    {
        uint32_t device, direction, type;
        const wchar_t *deviceName, *directionName, *category;
        uint32_t unexpected;
    } cases[] = {
        {1, 9, 3, L"Touch", L"XYZ1", L"Alignment", 0},
        {0, 12, 4, L"Video", L"XYZ4", L"Diagnostic", 0},
        {7, 0, 0, L"Touch", L"XX", L"BaseLine", 1},
        {3, 13, 5, L"None", L"XX", L"Normal", 2},
        {4, 13, 99, L"Touch", L"XX", L"Normal", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.direction << " " << c.type);
        SmartItem<Array> type = record(0x1D0005);
        type->addUInt(L"Device", c.device, none);
        type->addInt(L"Offset steps", 2, none);
        type->addUInt(L"Direction", c.direction, none);
        type->addUInt(L"Type", c.type, none);
        StepTree tree(type);
        // One unknown number is enough for true, yet the record is still converted completely, as
        // the checks below show.
        EXPECT_EQ(tree.run(&ArrayTransitions::v1_6_0_253_1_StepGaugeMeasurementType), c.unexpected > 0);
        // The numbers are removed and the names appended, so Offset steps moves to the front
        // although it stood second. Type also changes its key to Category.
        EXPECT_EQ(keysOf(*type), (Keys{L"Offset steps", L"Device", L"Direction", L"Category"}));
        EXPECT_EQ(type->getWString(L"Device"), c.deviceName);
        EXPECT_EQ(type->getWString(L"Direction"), c.directionName);
        EXPECT_EQ(type->getWString(L"Category"), c.category);
        expectUnexpectedValueItems(tree, c.unexpected);
    }
}

TEST(StepGaugeSteps, AlignmentElementsAreNamedAfterTheirMachineTypes)
{
    // The first two elements are kept in variables so that the test can later tell a renamed
    // element from a copied one.
    SmartItem<Array> alignment = record(0x1D0030);
    SmartItem<Array> first = record(0x1D0031);
    SmartItem<Array> second = record(0x1D0031);
    alignment->addArray(L"0", first, none);
    alignment->addArray(L"10", second, none);
    alignment->addArray(L"12", record(0x1D0031), none);
    StepTree tree(alignment);
    EXPECT_FALSE(tree.run(&ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment));
    // The old keys are numbers written as text: 0 becomes NotSet, 10 becomes Rw400_A_B and 12
    // becomes RwA7_B__, with the order unchanged.
    EXPECT_EQ(keysOf(*alignment), (Keys{L"NotSet", L"Rw400_A_B", L"RwA7_B__"}));
    EXPECT_EQ(alignment->getArray(L"NotSet").get(), first.get());
    EXPECT_EQ(alignment->getArray(L"Rw400_A_B").get(), second.get());
    // The elements stay the same objects, but their storable uid changes from 0x1D0031 to
    // 0x120008.
    for (unsigned i = 0; i < alignment->getSize(); ++i)
        EXPECT_EQ(alignment->getArray(i)->getStorableUid(), 0x120008u);
    expectUnexpectedValueItems(tree, 0);

    // A number past the table is logged and taken for the 220.
    SmartItem<Array> unknown = record(0x1D0030);
    unknown->addArray(L"13", record(0x1D0031), none);
    StepTree unknownTree(unknown);
    EXPECT_TRUE(unknownTree.run(&ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment));
    EXPECT_EQ(keysOf(*unknown), Keys{L"Rw220"});
    expectUnexpectedValueItems(unknownTree, 1);

    // A key that is no number at all throws, even if it reads like a machine name; the fallback is
    // only for numbers.
    SmartItem<Array> named = record(0x1D0030);
    named->addArray(L"Rw705", record(0x1D0031), none);
    StepTree namedTree(named);
    EXPECT_THROW(namedTree.run(&ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment), kvo::Exception);
}

TEST(StepGaugeSteps, OffsetOrientationBecomesAName)
{
    // Only 1 means the opposite direction. Any other number tried here, even 5, gives AlongAxis,
    // and the step still returns false, so no unexpected value is reported.
    const struct
    {
        uint32_t stored;
        const wchar_t* name;
    } cases[] = {{1, L"OppositeToAxis"}, {0, L"AlongAxis"}, {5, L"AlongAxis"}};
    for (const auto& c : cases) {
        SmartItem<Array> alignment = record(0x1D0031);
        alignment->addUInt(L"Offset Orientation", c.stored, none);
        alignment->addInt(L"Steps", 4, none);
        StepTree tree(alignment);
        EXPECT_FALSE(tree.run(&ArrayTransitions::v1_6_0_233_1_StepGaugeAlignmentCtm));
        // Offset Orientation stood first and now comes after Steps, because the number is removed
        // and the name is added at the end.
        EXPECT_EQ(keysOf(*alignment), (Keys{L"Steps", L"Offset Orientation"})) << c.stored;
        EXPECT_EQ(alignment->getWString(L"Offset Orientation"), c.name) << c.stored;
    }
}

TEST(StepGaugeSteps, StepGaugeIdentityMovesIntoItsInfoRecord)
{
    // Brand 9 ends up as Koba just like 1. Unlike an unknown device number, it neither changes the
    // step's result nor adds an item to the log.
    const struct
    {
        uint32_t brand;
        const wchar_t* name;
    } cases[] = {{2, L"Select"}, {9, L"Koba"}, {0, L"Custom"}, {1, L"Koba"}};
    for (const auto& c : cases) {
        SmartItem<Array> gauge = record(0x1D002C);
        gauge->addWString(L"Serial Number", L"S-17", none);
        gauge->addInt(L"Steps", 11, none);
        gauge->addWString(L"Calibration certificate number", L"C-4", none);
        gauge->addUInt(L"Brand", c.brand, none);
        StepTree tree(gauge);
        EXPECT_FALSE(tree.run(&ArrayTransitions::v1_6_1_5_2_StepGauge)) << c.brand;
        EXPECT_EQ(tree.log().getCount(), 0u);
        EXPECT_EQ(keysOf(*gauge), (Keys{L"Steps", L"StepGauge Info"}));
        const SmartItem<Array> info = gauge->getArray(L"StepGauge Info");
        EXPECT_EQ(info->getStorableUid(), 0x1D0032u);
        // The order inside the new record is fixed by the step and not by the gauge: Brand comes
        // first although it was added last. The certificate number also gets a shorter key.
        EXPECT_EQ(keysOf(*info), (Keys{L"Brand", L"Serial Number", L"Certificate Number"}));
        EXPECT_EQ(info->getWString(L"Brand"), c.name) << c.brand;
        EXPECT_EQ(info->getWString(L"Serial Number"), L"S-17");
        EXPECT_EQ(info->getWString(L"Certificate Number"), L"C-4");
    }

    // Measurement data keeps the same identity under other keys and stores no brand, so the step
    // has to supply one, which is Koba.
    SmartItem<Array> data = record(0x1D0018);
    data->addWString(L"StepGaugeSerialNumber", L"S-3", none);
    data->addWString(L"StepGaugeCertificateNumber", L"C-9", none);
    StepTree tree(data);
    tree.run(&ArrayTransitions::v1_6_1_3_2_StepGaugeMeasurementData);
    ASSERT_EQ(keysOf(*data), Keys{L"StepGauge Info"});
    const SmartItem<Array> info = data->getArray(L"StepGauge Info");
    EXPECT_EQ(info->getWString(L"Brand"), L"Koba");
    EXPECT_EQ(info->getWString(L"Serial Number"), L"S-3");
    EXPECT_EQ(info->getWString(L"Certificate Number"), L"C-9");
}

TEST(StepGaugeSteps, CasingPointsMoveIntoTheAlignment)
{
    // The alignment decides what happens to the casing points: with it they move inside, without
    // it they are dropped and only Steps remains.
    for (bool withAlignment : {true, false}) {
        SmartItem<Array> direction = record(0x1D002F);
        SmartItem<Array> point0 = record(0x50003);
        SmartItem<Array> point1 = record(0x50003);
        direction->addArray(L"Casing Point0", point0, none);
        direction->addInt(L"Steps", 5, none);
        direction->addArray(L"Casing Point1", point1, none);
        if (withAlignment)
            direction->addArray(L"Alignment", record(0x1D0031), none);
        StepTree tree(direction);
        tree.run(&ArrayTransitions::v1_6_0_249_3_StepGaugeMeasurementDirectionCtm);
        if (!withAlignment) {
            EXPECT_EQ(keysOf(*direction), Keys{L"Steps"});
            continue;
        }
        EXPECT_EQ(keysOf(*direction), (Keys{L"Steps", L"Alignment"}));
        const SmartItem<Array> alignment = direction->getArray(L"Alignment");
        EXPECT_EQ(keysOf(*alignment), (Keys{L"Video Casing Point 0", L"Video Casing Point 1"}));
        // The points must be the very objects that were added to the direction, now under their
        // new keys.
        EXPECT_EQ(alignment->getArray(L"Video Casing Point 0").get(), point0.get());
        EXPECT_EQ(alignment->getArray(L"Video Casing Point 1").get(), point1.get());
    }
}

TEST(StepGaugeSteps, TouchMeasurementsNameTheirProbeHead)
{
    for (const wchar_t* device : {L"Touch", L"Video"}) {
        SmartItem<Array> data = record(0x1D0018);
        SmartItem<Array> type = record(0x1D0005);
        type->addWString(L"Device", device, none);
        data->addArray(L"MeasurementType", type, none);
        StepTree tree(data);
        tree.run(&ArrayTransitions::v1_6_2_209_2_StepGaugeMeasurementData);
        if (std::wstring(device) == L"Touch") {
            EXPECT_EQ(keysOf(*data), (Keys{L"MeasurementType", L"Calibration Probe Head"}));
            EXPECT_EQ(data->getWString(L"Calibration Probe Head"), L"Kremb Calibration Head");
        } else {
            EXPECT_EQ(keysOf(*data), Keys{L"MeasurementType"});
        }
    }
    // Without a MeasurementType the device can't be known, and the step throws instead of leaving
    // out the probe head.
    SmartItem<Array> without = record(0x1D0018);
    StepTree tree(without);
    EXPECT_THROW(tree.run(&ArrayTransitions::v1_6_2_209_2_StepGaugeMeasurementData), kvo::Exception);
}

TEST(StepGaugeSteps, CalibrationTableTimeIsSharedByBothParts)
{
    SmartItem<Array> data = record(0x1D0019);
    SmartItem<Array> time = record(0x2005C);
    data->addArray(L"CalibrationTableTime", time, none);
    data->addWString(L"Offset", L"1", none);
    StepTree tree(data);
    tree.run(&ArrayTransitions::v1_3_0_119_1_StepGaugeMeasurementData);
    // The old element is renamed where it stands, ahead of Offset, and the dynamic entry is
    // appended after it.
    EXPECT_EQ(keysOf(*data), (Keys{L"StaticCalibrationTableTime", L"Offset", L"DynamicCalibrationTableTime"}));
    // The dynamic entry refers to the original time object, not to a copy, so a change made
    // through it would also be seen by other holders of that object.
    EXPECT_EQ(data->getArray(L"DynamicCalibrationTableTime").get(), time.get());
}

TEST_F(RegisteredForSteps, UnknownDeviceFailsTheConversionAndStaysInItsLog)
{
    SmartItem<Array> type = record(0x1D0005);
    type->addUInt(L"Device", 7, none);
    type->addUInt(L"Direction", 9, none);
    type->addUInt(L"Type", 3, none);
    StepTree tree(type);
    const auto failure = kvo::test::catchException([&] { tree.upgradeFrom(kvo::VersionNumber(1, 6, 0, 252)); });
    ASSERT_TRUE(failure);
    bool impossible = false;
    for (const kvo::LogItemBase* item = &*failure; item != nullptr; item = item->getCause())
        impossible = impossible || item->getMessage() == &kvo::base::msg::ImpossibleConversion;
    EXPECT_TRUE(impossible);
    // The item written by the step has to outlast the exception, since it tells which kind of
    // value stopped the conversion.
    expectUnexpectedValueItems(tree, 1);
}
