/*
 * Runs single conversion steps on small hand-built arrays and checks which keys are left, in which
 * order, and with which values. Most cases call a step directly through StepTree::run, so they
 * need no registered libraries; the one TEST_F also goes through upgradeFrom, which relies on the
 * registration done by its fixture. A step changes the array it is given, so each case builds its
 * own and looks at that same array afterwards. Input that a step can't convert has to end in
 * kvo::Exception.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/dev/calib/registration/arraytransitions.h"
#include "kvo/base/versioning/basetransitions.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/steptree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::dev::calib::ArrayTransitions;
using kvo::test::keysOf;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

const kvo::Iid& none = kvo::Iid::none();
using Keys = std::vector<std::wstring>;
using Registered = kvo::test::RegisteredCalibration;

// A measurement record of the layout before the environment was one record.
SmartItem<Array> looseEnvironment(uint32_t uid)
{
    // Count is a bystander that the environment step must leave at the root. The 5 given with the
    // temperature is its quantity id, which has to survive the move into the new record.
    SmartItem<Array> root = record(uid);
    root->addInt(L"Count", 3, none);
    kvo::dev::steps::addDoubleOf(*root, L"Temperature", 293.15, 5);
    root->addWString(L"Operator", L"A", none);
    root->addWString(L"Location", L"", none);
    return root;
}

} // namespace

TEST(CalibrationSharedSteps, InspectorBecomesOperatorInPlace)
{
    // Inspector stands between two other elements on purpose: a step that removed it and appended
    // Operator would give Lines, Valid, Operator and fail the key comparison.
    SmartItem<Array> bar = record(0x1D001F);
    bar->addInt(L"Lines", 2, none);
    bar->addWString(L"Inspector", L"Hall", none);
    bar->addBool(L"Valid", true, none);
    StepTree tree(bar);
    EXPECT_FALSE(tree.run(&ArrayTransitions::v1_3_0_213_1_StepGaugeMeasurementData));
    EXPECT_EQ(keysOf(*bar), (Keys{L"Lines", L"Operator", L"Valid"}));
    EXPECT_EQ(bar->getWString(L"Operator"), L"Hall");

    // An array that already holds Operator but no Inspector is not taken as converted; the step
    // throws.
    SmartItem<Array> without = record(0x1D001F);
    without->addWString(L"Operator", L"Hall", none);
    StepTree withoutTree(without);
    EXPECT_THROW(withoutTree.run(&ArrayTransitions::v1_3_0_213_1_StepGaugeMeasurementData), kvo::Exception);
}

TEST(CalibrationSharedSteps, LooseEnvironmentBecomesOneRecord)
{
    // The measurement time is optional, unlike the other three elements, so both forms must give
    // the same four keys in the same order.
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "with a measurement time" : "without a measurement time");
        SmartItem<Array> root = looseEnvironment(0x1D0018);
        SmartItem<Array> time = record(0x2005C);
        time->addUInt(L"Time", 1234567, none);
        if (timed)
            root->addArray(L"MeasurementTime", time, none);
        StepTree tree(root);
        EXPECT_FALSE(tree.run(&ArrayTransitions::v1_6_1_9_3_StepGaugeMeasurementData));

        EXPECT_EQ(keysOf(*root), (Keys{L"Count", L"Calibrating Environment Info"}));
        const SmartItem<Array> info = root->getArray(L"Calibrating Environment Info");
        EXPECT_EQ(info->getStorableUid(), 0x1D0033u);
        EXPECT_EQ(keysOf(*info), (Keys{L"Temperature", L"Operator", L"Location", L"MeasurementTime"}));
        EXPECT_EQ(info->getDouble(L"Temperature"), 293.15);
        // Index 0 is Temperature, as the key order just checked shows; its quantity id must still
        // be the 5 set by looseEnvironment.
        EXPECT_EQ(info->getQuantityId(0), 5);
        EXPECT_EQ(info->getWString(L"Operator"), L"A");
        EXPECT_EQ(info->getWString(L"Location"), L"");
        const SmartItem<Array> stored = info->getArray(L"MeasurementTime");
        if (timed) {
            // The stored time itself, unchanged.
            EXPECT_EQ(stored.get(), time.get());
            EXPECT_EQ(stored->getUInt(L"Time"), 1234567u);
        } else {
            // Without a time at the root, the step puts in a time record of the same uid with Time
            // at 0 and marked unused, so that a missing time can be told from a stored one.
            EXPECT_EQ(stored->getStorableUid(), 0x2005Cu);
            EXPECT_EQ(stored->getUInt(L"Time"), 0u);
            EXPECT_FALSE(stored->isUsed(L"Time"));
        }
    }
}

TEST(CalibrationSharedSteps, EnvironmentStepNeedsAllThreeElements)
{
    // Each pass takes away one element and leaves the other two, so a step that was content with a
    // partial environment would be noticed.
    for (const wchar_t* missing : {L"Temperature", L"Operator", L"Location"}) {
        SmartItem<Array> root = looseEnvironment(0x1D0034);
        root->remove(missing, none);
        StepTree tree(root);
        EXPECT_THROW(tree.run(&ArrayTransitions::v1_6_1_9_3_StepGaugeMeasurementData), kvo::Exception) << missing;
    }
}

TEST_F(Registered, TablesOlderThanTheirFirstReleasedLayoutAreRefused)
{
    // All three table uids go through the same step function. It reports true and leaves the Axis
    // element as it was, so the refusal shows only in the result, not in the data.
    for (uint32_t uid : {0x1D000Bu, 0x1D0011u, 0x1D000Eu}) {
        SmartItem<Array> table = record(uid);
        table->addInt(L"Axis", 0, none);
        StepTree direct(table);
        EXPECT_TRUE(direct.run(&ArrayTransitions::v1_3_0_77_1_CalibrationTable2));
        EXPECT_EQ(keysOf(*table), Keys{L"Axis"});

        // Through the registered table: the conversion of a 1.3.0.60 tree fails.
        SmartItem<Array> old = record(uid);
        // Run directly, the step merely returns true; within the registered conversion that result
        // has to become an exception.
        StepTree tree(old);
        const auto failure = kvo::test::catchException([&] { tree.upgradeFrom(VersionNumber(1, 3, 0, 60)); });
        ASSERT_TRUE(failure) << std::hex << uid;
        // The ImpossibleConversion message may sit at any depth, so the whole chain of causes is
        // searched, starting with the caught exception itself.
        bool impossible = false;
        for (const kvo::LogItemBase* item = &*failure; item != nullptr; item = item->getCause())
            impossible = impossible || item->getMessage() == &kvo::base::msg::ImpossibleConversion;
        EXPECT_TRUE(impossible) << std::hex << uid;
    }
}

TEST(CalibrationSharedSteps, ElementsOfAnotherKindFailTheStep)
{
    using Step = void (*)(kvo::base::TransitionData&);
    // Each row spoils one thing in an otherwise plausible array. The arrays come from functions,
    // so each is built only when its row runs.
    const struct
    {
        const char* what;
        Step step;
        std::function<SmartItem<Array>()> make;
    } cases[] = {
        {"measurement type as text", &ArrayTransitions::v1_6_2_209_2_StepGaugeMeasurementData,
         [] {
             SmartItem<Array> root = record(0x1D0018);
             root->addWString(L"MeasurementType", L"Touch", none);
             return root;
         }},
        {"shank as a number", &ArrayTransitions::v1_3_0_143_1_Fork,
         [] {
             SmartItem<Array> root = record(0x1D0006);
             root->addDouble(L"ProbeDistance", 105, none);
             root->addDouble(L"DisplacementShank1", 10, none);
             return root;
         }},
        {"measurement time as a number", &ArrayTransitions::v1_6_1_9_3_StepGaugeMeasurementData,
         [] {
             // Temperature, Operator and Location are all there, which leaves the kind of
             // MeasurementTime, a number instead of an array, as the reason to fail.
             SmartItem<Array> root = looseEnvironment(0x1D001C);
             root->addUInt(L"MeasurementTime", 5, none);
             return root;
         }},
        {"temperature as text", &ArrayTransitions::v1_6_1_9_3_StepGaugeMeasurementData,
         [] {
             // The three required keys exist here, so finding them is not enough: the temperature
             // must also be a number.
             SmartItem<Array> root = record(0x1D001C);
             root->addWString(L"Temperature", L"warm", none);
             root->addWString(L"Operator", L"A", none);
             root->addWString(L"Location", L"", none);
             return root;
         }},
        {"casing point as a number", &ArrayTransitions::v1_6_0_249_3_StepGaugeMeasurementDirectionCtm,
         [] {
             SmartItem<Array> root = record(0x1D002F);
             root->addInt(L"Casing Point0", 1, none);
             root->addArray(L"Alignment", record(0x1D0031), none);
             return root;
         }},
        {"machine type holding a number", &ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment,
         [] {
             SmartItem<Array> root = record(0x1D0030);
             root->addInt(L"3", 1, none);
             return root;
         }},
        {"machine type without identifier", &ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment,
         [] {
             SmartItem<Array> root = record(0x1D0030);
             root->addArray(record(0x1D0031), none);
             return root;
         }},
        {"two machine types of one name", &ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment,
         [] {
             // The keys 1 and 14 are distinct before the step but lead to one machine name. The
             // step must fail rather than lose one of the two elements.
             SmartItem<Array> root = record(0x1D0030);
             root->addArray(L"1", record(0x1D0031), none);
             root->addArray(L"14", record(0x1D0031), none);
             return root;
         }},
        {"device as text", &ArrayTransitions::v1_6_0_253_1_StepGaugeMeasurementType,
         [] {
             // Text is what Device holds after this step, so an element that looks converted
             // already is refused too.
             SmartItem<Array> root = record(0x1D0005);
             root->addWString(L"Device", L"Touch", none);
             root->addUInt(L"Direction", 1, none);
             root->addUInt(L"Type", 1, none);
             return root;
         }},
    };
    for (const auto& c : cases) {
        StepTree tree(c.make());
        EXPECT_THROW(tree.run(c.step), kvo::Exception) << c.what;
    }
}
