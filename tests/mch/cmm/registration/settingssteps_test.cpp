/*
 * Checks the upgrade of settings records: touch elements, point distribution patterns, lens data,
 * probe data and focus settings. Old forms are built by small helpers or by hand, then either one
 * step is run on them or the chain from a given version. Steps reach nested records too, and a
 * record created by one step goes on through the later steps of its own class. Two tests write the
 * old form to bytes and read it back, which also shows whether objects of the right C++ classes
 * can be made from the upgraded tree. Elsewhere the class uids, key order and values are compared
 * directly on the arrays.
 */
#include "kvo/base/array/array.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/mch/cmm/clearancesettings.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/messages.h"
#include "kvo/messages.h"
#include "kvo/mch/cmm/distribution.h"
#include "kvo/mch/cmm/lensdata.h"
#include "kvo/mch/cmm/patternofdistribution.h"
#include "kvo/mch/cmm/registration/settingssteps.h"
#include "kvo/mch/cmm/touchsettingselement.h"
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
using UpgradedSettings = kvo::test::RegisteredLibraries;

using Keys = std::vector<std::wstring>;

SmartItem<Array> lengthRecord(uint32_t uid, std::initializer_list<std::pair<const wchar_t*, double>> lengths)
{
    // The values carry their quantity id from the start, so records built here look like those
    // whose lengths are already marked as such.
    SmartItem<Array> array = record(uid);
    for (const auto& [key, value] : lengths) {
        array->addDouble(key, value, none);
        array->setQuantityId(key, 8, none);
    }
    return array;
}

// Movement parameters as the CMM library stored them at first.
SmartItem<Array> oldMovement(SmartItem<Array> movement = record(0x80003))
{
    // The misspelt keys are part of the old stored form and must stay, as the steps look for them.
    // The default argument is evaluated at each call, so two calls without an argument give two
    // separate records.
    movement->addDouble(L"Velocity", 10.0, none);
    movement->addDouble(L"Accelleration", 100.0, none);
    movement->addDouble(L"Decelleration", 100.0, none);
    return movement;
}

// A pattern of point distributions in its first form.
SmartItem<Array> oldPattern(uint32_t type, uint32_t number, double spacing, double margin)
{
    // This form is flat: one set of values directly in the pattern, with no records for shapes.
    // The doubles get no quantity id here, so an id found after the upgrade comes from the steps.
    SmartItem<Array> pattern = record(0x80025);
    pattern->addUInt(L"Type", type, none);
    pattern->addUInt(L"Number", number, none);
    pattern->addDouble(L"Spacing", spacing, none);
    pattern->addDouble(L"Margin", margin, none);
    return pattern;
}

} // namespace

TEST_F(UpgradedSettings, TouchElementOfTheFirstVersionGetsItsCurrentForm)
{
    // The two distances show different things: 2.0 passes through the renaming unchanged, while
    // 0.3 lies below the later minimum and must come out as 0.5.
    SmartItem<Array> touch = lengthRecord(0x80009, {{L"safety", 2.0}, {L"material", 0.3}});
    touch->addBool(L"pre", true, none);
    touch->addUInt(L"number", 2, none);
    touch->addArray(L"TouchMovementSettings", oldMovement(), none);
    touch->addArray(L"BackOffMovementSettings", oldMovement(), none);
    StepTree tree(touch);
    tree.upgradeFrom(VersionNumber(0, 81, 0, 0));

    // The six stored keys keep their order under their new names, and the two records made by the
    // steps are appended.
    EXPECT_EQ(keysOf(*touch), (Keys{L"SafetyDistance", L"MaterialDistance", L"PreTouch", L"Number", L"TouchMovement",
                                    L"BackOffMovement", L"ClearanceMovement", L"Distribution"}));
    EXPECT_EQ(touch->getDouble(L"SafetyDistance"), 2.0);
    EXPECT_EQ(touch->getDouble(L"MaterialDistance"), 0.5);   // raised to the minimum at 1.0.0.17
    EXPECT_EQ(touch->getQuantityId(touch->getIndex(L"MaterialDistance")), 8);

    // The nested movement records are upgraded along with the touch element: they get the device
    // class uid and the corrected spelling, although the chain was started at the touch element.
    const SmartItem<Array> movement = touch->getArray(L"TouchMovement");
    EXPECT_EQ(movement->getStorableUid(), 0x120006u);
    EXPECT_TRUE(movement->contains(L"Acceleration"));

    // Nothing in the input describes a clearance movement, so the selection 0 and the distance 5.0
    // are defaults set by the upgrade.
    const SmartItem<Array> clearance = touch->getArray(L"ClearanceMovement");
    EXPECT_EQ(clearance->getStorableUid(), 0x80024u);
    EXPECT_EQ(clearance->getUInt(L"Selection"), 0u);
    EXPECT_EQ(clearance->getDouble(L"Distance"), 5.0);
    EXPECT_EQ(clearance->getQuantityId(clearance->getIndex(L"Distance")), 8);

    // The new pattern went on along its own class's steps.
    const SmartItem<Array> pattern = touch->getArray(L"Distribution");
    EXPECT_EQ(pattern->getStorableUid(), 0x80025u);
    EXPECT_EQ(keysOf(*pattern), (Keys{L"Circle", L"Plane", L"Sphere", L"Line", L"Cylinder", L"Cone"}));
    // The stored element had no pattern, so these are the defaults of the new one: one point and a
    // margin of 1.0. They must survive the later split into shapes.
    EXPECT_EQ(pattern->getArray(L"Circle")->getUInt(L"Number"), 1u);
    EXPECT_EQ(pattern->getArray(L"Circle")->getDouble(L"NoTouchMargin"), 1.0);
}

TEST_F(UpgradedSettings, StoredTouchElementOfTheFirstVersionIsReadAsCurrentRecords)
{
    // The root is an object of the real class, filled with the old keys. The old movement records
    // are written through StoredRecord, which is given just the former uid.
    SmartItem<Array> touch(new TouchSettingsElement());
    touch->addDouble(L"safety", 2.0, none);
    touch->addDouble(L"material", 1.0, none);
    touch->addBool(L"pre", false, none);
    touch->addUInt(L"number", 1, none);
    for (const wchar_t* movement : {L"TouchMovementSettings", L"BackOffMovementSettings"}) {
        touch->addArray(movement, oldMovement(SmartItem<Array>(new kvo::test::StoredRecord(0x80003))), none);
    }
    const std::string bytes = kvo::test::storedAsVersion(touch, VersionNumber(0, 81, 0, 0));
    ASSERT_EQ(xmltest::xmllintComplaint(bytes), "");

    const SmartItem<Array> read = kvo::test::readStored(bytes);
    // The casts check which C++ classes were made, which a comparison of uids couldn't show. The
    // two casts that are asserted stop the test, as it makes no sense to go on with a wrong
    // object.
    ASSERT_NE(dynamic_cast<TouchSettingsElement*>(read.get()), nullptr);
    EXPECT_NE(dynamic_cast<kvo::dev::MovementParametersCtm*>(read->getArray(L"TouchMovement").get()), nullptr);
    EXPECT_NE(dynamic_cast<kvo::dev::MovementParametersCtm*>(read->getArray(L"BackOffMovement").get()), nullptr);
    EXPECT_NE(dynamic_cast<ClearanceSettings*>(read->getArray(L"ClearanceMovement").get()), nullptr);
    const SmartItem<Array> pattern = read->getArray(L"Distribution");
    ASSERT_NE(dynamic_cast<PatternOfDistribution*>(pattern.get()), nullptr);
    // The shapes exist in no stored byte; they were created during the upgrade and must still
    // become objects of their own classes.
    EXPECT_NE(dynamic_cast<CircleDistribution*>(pattern->getArray(L"Circle").get()), nullptr);
    EXPECT_NE(dynamic_cast<ConeDistribution*>(pattern->getArray(L"Cone").get()), nullptr);
    EXPECT_EQ(read->getDouble(L"SafetyDistance"), 2.0);
}

TEST(TouchSettingsUpgrade, TouchDistancesAreRaisedToHalfAMillimetre)
{
    // The result is the larger of the stored value and 0.5. Zero and negative distances are raised
    // as well, 0.5 itself stays, and 0.51 shows that values just above the limit aren't rounded.
    const struct
    {
        double stored, expected;
    } cases[] = {{0.3, 0.5}, {0.0, 0.5}, {-1.0, 0.5}, {0.5, 0.5}, {0.51, 0.51}, {7.0, 7.0}};
    for (const auto& c : cases) {
        SmartItem<Array> touch = lengthRecord(0x80009, {{L"SafetyDistance", c.stored}, {L"MaterialDistance", c.stored}});
        StepTree tree(touch);
        tree.run(&v1_0_0_17_1_TouchSettingsElement);
        EXPECT_EQ(touch->getDouble(L"SafetyDistance"), c.expected) << c.stored;
        EXPECT_EQ(touch->getDouble(L"MaterialDistance"), c.expected) << c.stored;
    }
}

TEST_F(UpgradedSettings, PatternOfTheFirstFormEndsWithSixShapes)
{
    // Type 1, number 7, spacing 2.5 and margin 0.2 all differ from the defaults seen in the touch
    // element test or from each other, so a copied value can be told from a default one.
    SmartItem<Array> pattern = oldPattern(1, 7, 2.5, 0.2);
    StepTree tree(pattern);
    tree.upgradeFrom(VersionNumber(0, 82, 0, 1));

    EXPECT_EQ(keysOf(*pattern), (Keys{L"Circle", L"Plane", L"Sphere", L"Line", L"Cylinder", L"Cone"}));
    // The key order is part of the check and isn't the same for all shapes: Cone starts with
    // Circles and Number, whereas the others start with Type.
    const struct
    {
        const wchar_t* shape;
        uint32_t uid;
        Keys keys;
    } shapes[] = {
        {L"Circle", 0x80026, {L"Type", L"Number", L"Spacing", L"NoTouchMargin"}},
        {L"Plane", 0x80027, {L"Type", L"Rows", L"Columns", L"Spacing", L"NoTouchMargin"}},
        {L"Sphere", 0x80028, {L"Type", L"Number", L"Circles", L"Spacing", L"NoTouchMargin"}},
        {L"Line", 0x8003A, {L"Type", L"Number", L"Spacing", L"NoTouchMargin"}},
        {L"Cylinder", 0x8003B, {L"Type", L"Number", L"Circles", L"Spacing", L"NoTouchMargin"}},
        {L"Cone", 0x8003E, {L"Circles", L"Number", L"Type", L"Spacing", L"NoTouchMargin"}},
    };
    for (const auto& s : shapes) {
        const SmartItem<Array> shape = pattern->getArray(s.shape);
        EXPECT_EQ(shape->getStorableUid(), s.uid) << s.shape;
        EXPECT_EQ(keysOf(*shape), s.keys) << s.shape;
        // The single old margin of 0.2 is handed on to all six shapes under a new name, and gets
        // its quantity id on the way.
        EXPECT_EQ(shape->getDouble(L"NoTouchMargin"), 0.2) << s.shape;
        EXPECT_EQ(shape->getQuantityId(shape->getIndex(L"NoTouchMargin")), 8) << s.shape;
    }
    // Circle and Line both take over the flat values unchanged. They are compared separately from
    // the other shapes, which needn't have the same fields; Plane, for example, has Rows and
    // Columns instead of Number.
    for (const wchar_t* shape : {L"Circle", L"Line"}) {
        const SmartItem<Array> copy = pattern->getArray(shape);
        EXPECT_EQ(copy->getUInt(L"Type"), 1u) << shape;
        EXPECT_EQ(copy->getUInt(L"Number"), 7u) << shape;
        EXPECT_EQ(copy->getDouble(L"Spacing"), 2.5) << shape;
    }
    // The flat pattern has no count of circles, so the 2 for the cylinder and the 3 points for the
    // cone come from the steps.
    EXPECT_EQ(pattern->getArray(L"Cylinder")->getUInt(L"Circles"), 2u);
    EXPECT_EQ(pattern->getArray(L"Cone")->getUInt(L"Number"), 3u);
}

TEST(PatternUpgrade, CylinderTakesTheSphereCirclesButAtLeastTwo)
{
    // The cylinder takes the larger of the sphere's circles and 2: 0 and 1 give 2, while 3 stays
    // 3.
    for (const auto& [circles, expected] : {std::pair<uint32_t, uint32_t>{0, 2}, {1, 2}, {2, 2}, {3, 3}}) {
        SmartItem<Array> pattern = record(0x80025);
        // Linear and spherical get different numbers and spacings. The cylinder must show 5 and
        // 3.0, which can come from the spherical record alone, not 4 and 1.0 from the linear one.
        SmartItem<Array> linear = lengthRecord(0x80026, {{L"Spacing", 1.0}});
        linear->addUInt(L"Type", 0, none);
        linear->addUInt(L"Number", 4, none);
        SmartItem<Array> spherical = lengthRecord(0x80028, {{L"Spacing", 3.0}});
        spherical->addUInt(L"Type", 1, none);
        spherical->addUInt(L"Number", 5, none);
        spherical->addUInt(L"Circles", circles, none);
        pattern->addArray(L"Linear", linear, none);
        pattern->addArray(L"Planar", record(0x80027), none);
        pattern->addArray(L"Spherical", spherical, none);
        StepTree tree(pattern);
        tree.run(&v1_1_0_3_1_PatternOfDistribution);
        const SmartItem<Array> cylinder = pattern->getArray(L"Cylinder");
        EXPECT_EQ(cylinder->getUInt(L"Circles"), expected) << circles;
        EXPECT_EQ(cylinder->getUInt(L"Number"), 5u);
        EXPECT_EQ(cylinder->getDouble(L"Spacing"), 3.0);
        // The minimum applies to the new cylinder alone: a sphere stored with 0 circles still has
        // 0 afterwards.
        EXPECT_EQ(spherical->getUInt(L"Circles"), circles);
        // The three old keys give way to Circle, Plane and Sphere, followed by Line and Cylinder.
        // Cone is missing because this single step doesn't add it; the full chain does.
        EXPECT_EQ(keysOf(*pattern), (Keys{L"Circle", L"Plane", L"Sphere", L"Line", L"Cylinder"}));
    }
}

TEST_F(UpgradedSettings, LensCollectionMovesIntoTheNewLensRecord)
{
    // The default lens is optional in the old form, so the move is checked with and without it.
    for (const bool withDefault : {true, false}) {
        SmartItem<Array> lens = record(0x8001C);
        SmartItem<Array> data = record();
        SmartItem<Array> collection = record(0x20037);
        SmartItem<Array> elements = record();
        SmartItem<Array> entry = record(0x80099);
        SmartItem<Array> generator = record(0x2003B);
        generator->addWString(L"Prefix", L"Lens ", none);
        // The key of the entry is also the text stored under "default" below; this name is the
        // link that the step has to resolve.
        elements->addArray(L"Lens 1.5x", entry, none);
        collection->addArray(L"elements", elements, none);
        collection->addArray(L"Name generator", generator, none);
        data->addArray(L"collection", collection, none);
        if (withDefault)
            data->addWString(L"default", L"Lens 1.5x", none);
        lens->addArray(L"Data", data, none);
        StepTree tree(lens);
        tree.upgradeFrom(VersionNumber(0, 82, 0, 1));

        ASSERT_EQ(keysOf(*lens), Keys{L"Data"}) << withDefault;
        const SmartItem<Array> moved = lens->getArray(L"Data");
        EXPECT_EQ(moved->getStorableUid(), 0x110001u);
        // The same elements object must be found in the new record, so the lenses are moved, not
        // rebuilt.
        EXPECT_EQ(moved->getArray(L"elements").get(), elements.get());
        EXPECT_EQ(moved->getArray(L"Name generator")->getWString(L"Prefix"), L"");
        if (withDefault) {
            EXPECT_EQ(keysOf(*moved), (Keys{L"elements", L"Name generator", L"Default"}));
            // The old default was a name, the new one is the lens entry itself. It is shared: the
            // same object stays in elements and is also reachable as Default.
            EXPECT_EQ(moved->getArray(L"Default").get(), entry.get());
            EXPECT_EQ(elements->getArray(L"Lens 1.5x").get(), entry.get());
        } else {
            // Without a stored default no key is created at all, so code that reads the record has
            // to expect Default to be absent.
            EXPECT_EQ(keysOf(*moved), (Keys{L"elements", L"Name generator"}));
        }
    }
}

TEST_F(UpgradedSettings, StoredLensDataOfTheOldFormIsRefusedAsDamaged)
{
    // Its new record belongs to a library this program lacks: the read fails, nothing crashes.
    SmartItem<Array> lens(new LensData());
    SmartItem<Array> data = record();
    // A class without object stands for the old collection's: it leaves the tree before objects
    // are made.
    SmartItem<Array> collection(new kvo::test::StoredRecord(0x8004C));
    collection->addArray(L"elements", record(), none);
    collection->addStorable(L"Name generator",
                            SmartItem<kvo::base::Storable>(new kvo::base::SimpleNameGenerator()), none);
    // The collection sits in Data just as in the test above, so the same move takes place, this
    // time on the way from bytes to objects.
    data->addArray(L"collection", collection, none);
    lens->addArray(L"Data", data, none);
    const std::string bytes = kvo::test::storedAsVersion(lens, VersionNumber(0, 83, 0, 0));
    const auto failure = kvo::test::catchException([&] { kvo::test::readStored(bytes); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    // The cause tells this case from a refused conversion: the steps ran through, but no object
    // could be made for the uid they produced.
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::msg::UnableToMakeTheSpecifiedObject);
}

TEST(ProbeDataUpgrade, OldProbesMakeWayForFiveEmptyCollections)
{
    // The old collection isn't carried over; the step replaces the whole Data record.
    SmartItem<Array> probe = record(0x80023);
    SmartItem<Array> data = record();
    data->addArray(L"collection", record(0x20037), none);
    probe->addArray(L"Data", data, none);
    StepTree tree(probe);
    tree.run(&v0_82_0_8_1_ProbeData);

    const SmartItem<Array> made = probe->getArray(L"Data");
    // The old record is still held by the data handle, so its address can't be used again and
    // different pointers do mean a new object.
    EXPECT_NE(made.get(), data.get());
    EXPECT_EQ(made->getStorableUid(), 0xE0028u);
    const struct
    {
        const wchar_t* name;
        uint32_t uid;
    } collections[] = {{L"TopCollection", 0xE0021},
                       {L"MiddleCollection", 0xE0022},
                       {L"BottomCollection", 0xE0023},
                       {L"SystemCollection", 0xE0027},
                       {L"OrientedCollection", 0xE0025}};
    // The names are gathered in table order and compared at the end, which checks the order of the
    // five collections and that there are no others.
    Keys names;
    for (const auto& c : collections) {
        names.push_back(c.name);
        const SmartItem<Array> collection = made->getArray(c.name);
        EXPECT_EQ(collection->getStorableUid(), c.uid) << c.name;
        EXPECT_EQ(keysOf(*collection), (Keys{L"elements", L"Name generator"})) << c.name;
        // The collections start without elements, but both keys must be present, as they are in
        // the moved lens record.
        EXPECT_EQ(collection->getArray(L"elements")->getSize(), 0u);
        EXPECT_EQ(collection->getArray(L"Name generator")->getStorableUid(), 0x2003Bu);
        EXPECT_EQ(collection->getArray(L"Name generator")->getWString(L"Prefix"), L"");
    }
    EXPECT_EQ(keysOf(*made), names);
}

TEST(FocusSettingsUpgrade, GrabIsRemoved)
{
    SmartItem<Array> focus = lengthRecord(0x80007, {{L"Range", 1.0}});
    focus->addBool(L"Grab", true, none);
    StepTree tree(focus);
    tree.run(&v1_4_0_163_1_FocusMoveSettings);
    EXPECT_EQ(keysOf(*focus), Keys{L"Range"});
    // The step requires Grab and throws if it is missing. It therefore can't be run twice on the
    // same record, since the first run removes the key.
    SmartItem<Array> without = record(0x80007);
    StepTree withoutTree(without);
    EXPECT_THROW(withoutTree.run(&v1_4_0_163_1_FocusMoveSettings), kvo::Exception);
}
