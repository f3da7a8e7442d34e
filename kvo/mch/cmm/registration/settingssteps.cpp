// kvo/mch/cmm/registration/settingssteps.cpp
#include "kvo/mch/cmm/registration/settingssteps.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

using namespace dev::steps;

// Classes of the probe and lens libraries (14 and 17), which this system does not contain: the
// steps only mark the new items with them.
constexpr uint32_t ProbeDataUid = 0xE0028;
// Only the number is stored: the steps pass it to newRecord, so no lens class has to be linked in
// here.
constexpr uint32_t LensDataUid = 0x110001;
// The base library's SimpleNameGenerator.
constexpr uint32_t SimpleNameGeneratorUid = 0x2003B;

// These spellings are stored data and must match it exactly, including case: "collection" and
// "elements" are lower-case, and KeyDefault is not the lower-case "default" that
// v0_82_0_7_DefaultElement reads and removes.
const wchar_t* const KeyData = L"Data";
const wchar_t* const KeyCollection = L"collection";
const wchar_t* const KeyElements = L"elements";
const wchar_t* const KeyNameGenerator = L"Name generator";
const wchar_t* const KeyPrefix = L"Prefix";
const wchar_t* const KeyDefault = L"Default";
const wchar_t* const KeyType = L"Type";
const wchar_t* const KeyNumber = L"Number";
const wchar_t* const KeySpacing = L"Spacing";
const wchar_t* const KeyCircles = L"Circles";
const wchar_t* const KeyMargin = L"Margin";

// The minimum of the touch distances, in the stored default length unit.
constexpr double MinimumTouchDistance = 0.5;
constexpr uint32_t MinimumCylinderCircles = 2;

// Only ever raises a value: 0.3 becomes 0.5, while 0.5 and 2.5 stay untouched.
void raiseToMinimum(base::Array& array, const std::wstring& identifier)
{
    if (array.getDouble(identifier) < MinimumTouchDistance)
        setDoubleKeepingQuantity(array, identifier, MinimumTouchDistance);
}

// Copies a UInt element into another record.
void copyUInt(base::Array& from, base::Array& to, const std::wstring& identifier)
{
    to.addUInt(identifier, from.getUInt(identifier), kvo::Iid::none());
}

} // namespace

void v0_82_0_1_1_TouchSettingsElement(base::TransitionData& data)
{
    // The later steps depend on these names: v1_0_0_17_1_TouchSettingsElement looks up
    // "SafetyDistance" and "MaterialDistance", not the old "safety" and "material".
    base::Array& touch = *data.getArray();
    renameElement(touch, L"safety", L"SafetyDistance");
    renameElement(touch, L"material", L"MaterialDistance");
    renameElement(touch, L"pre", L"PreTouch");
    renameElement(touch, L"number", KeyNumber);
    renameElement(touch, L"TouchMovementSettings", L"TouchMovement");
    renameElement(touch, L"BackOffMovementSettings", L"BackOffMovement");

    base::SmartItem<base::Array> clearance = newRecord(Uid::ClearanceSettings);
    clearance->addUInt(L"Selection", 0, kvo::Iid::none());
    addMillimetres(*clearance, L"Distance", 5.0);
    data.setCustomizable(pathOf({L"ClearanceMovement"}), clearance);

    // This is the flat early layout, with all four values directly in the pattern.
    // v1_0_0_1_1_PatternOfDistribution takes the type, number and spacing out of it, and
    // v1_4_0_67_7_PatternOfDistribution reads the margin, so the shapes added later do not belong
    // here.
    base::SmartItem<base::Array> pattern = newRecord(Uid::PatternOfDistribution);
    pattern->addUInt(KeyType, 0, kvo::Iid::none());
    pattern->addUInt(KeyNumber, 1, kvo::Iid::none());
    addMillimetres(*pattern, KeySpacing, 1.0);
    addMillimetres(*pattern, KeyMargin, 1.0);
    data.setCustomizable(pathOf({L"Distribution"}), pattern);
}

void v1_0_0_17_1_TouchSettingsElement(base::TransitionData& data)
{
    base::Array& touch = *data.getArray();
    raiseToMinimum(touch, L"SafetyDistance");
    raiseToMinimum(touch, L"MaterialDistance");
}

void v1_4_0_163_1_FocusMoveSettings(base::TransitionData& data)
{
    removeElement(*data.getArray(), L"Grab");
}

void v0_82_0_3_CollectionPrefix(base::TransitionData& data)
{
    const base::SmartItem<base::Array> generator =
        data.getArray()->getArray(KeyData)->getArray(KeyCollection)->getArray(KeyNameGenerator);
    // Nothing is written back afterwards, so the step relies on getArray handing out the stored
    // record itself and not a copy.
    generator->setWString(KeyPrefix, std::wstring(), kvo::Iid::none());
}

void v0_82_0_7_DefaultElement(base::TransitionData& data)
{
    const base::SmartItem<base::Array> old = data.getArray()->getArray(KeyData);
    // Without a default there is nothing to convert, and no "Default" entry is created.
    // v0_84_0_4_1_LensData therefore has to test for it.
    if (!old->contains(L"default"))
        return;
    // The old data held only the name of the default entry. It must be read before the element
    // goes, because it is the last component of the path to share: the name "A" leads to
    // Data/collection/elements/A.
    const std::wstring name = old->getWString(L"default");
    removeElement(*old, L"default");
    // The default entry now belongs to the collection's elements and to "Default".
    data.shareCustomizable(pathOf({KeyData, KeyCollection, KeyElements, name}),
                           pathOf({KeyData, KeyCollection, KeyDefault}));
}

void v0_82_0_8_1_ProbeData(base::TransitionData& data)
{
    // Each row ties a stored identifier to the class that marks its record. The uids do not follow
    // the order of the rows, so the pairs must be kept together.
    static const struct
    {
        const wchar_t* identifier;
        uint32_t classUid;
    } collections[] = {
        {L"TopCollection", 0xE0021},    {L"MiddleCollection", 0xE0022}, {L"BottomCollection", 0xE0023},
        {L"SystemCollection", 0xE0027}, {L"OrientedCollection", 0xE0025},
    };
    // The old probe entries are not carried over.
    data.removeArray(pathOf({KeyData}));
    // The new parent has to be in place before the loop sets the collections below it, and each
    // collection before its own elements and name generator.
    data.setCustomizable(pathOf({KeyData}), newRecord(ProbeDataUid));
    for (const auto& collection : collections) {
        data.setCustomizable(pathOf({KeyData, collection.identifier}), newRecord(collection.classUid));
        // The elements start empty in a plain record with uid 0, which is why they are set as an
        // array and not as a customizable.
        data.setArray(pathOf({KeyData, collection.identifier, KeyElements}), newRecord(0));
        // Created anew on each pass, so that no two collections share one generator and its
        // prefix.
        base::SmartItem<base::Array> generator = newRecord(SimpleNameGeneratorUid);
        generator->addWString(KeyPrefix, std::wstring(), kvo::Iid::none());
        data.setStorable(pathOf({KeyData, collection.identifier, KeyNameGenerator}), generator);
    }
}

void v0_84_0_4_1_LensData(base::TransitionData& data)
{
    const std::wstring oldData = L"Data old";
    // The rename frees the name "Data" for the new record while the old content stays reachable.
    // Setting the new record first would collide with the old one.
    renameElement(*data.getArray(), KeyData, oldData);
    data.setCustomizable(pathOf({KeyData}), newRecord(LensDataUid));
    // The contents move up one level, since the "collection" record between is dropped: "Data
    // old/collection/elements" becomes "Data/elements".
    data.moveArray(pathOf({oldData, KeyCollection, KeyElements}), pathOf({KeyData, KeyElements}));
    data.moveStorable(pathOf({oldData, KeyCollection, KeyNameGenerator}), pathOf({KeyData, KeyNameGenerator}));
    // The default is optional, as v0_82_0_7_DefaultElement adds none when the old data named none.
    if (data.getArray()->getArray(oldData)->getArray(KeyCollection)->contains(KeyDefault))
        data.moveCustomizable(pathOf({oldData, KeyCollection, KeyDefault}), pathOf({KeyData, KeyDefault}));
    // Must come last, because it also discards whatever the moves above did not take out.
    data.removeArray(pathOf({oldData}));
}

void v1_0_0_1_1_PatternOfDistribution(base::TransitionData& data)
{
    base::Array& pattern = *data.getArray();
    base::SmartItem<base::Array> linear = newRecord(Uid::CircleDistribution);
    // Each element changes owner: takeElement removes it from the pattern and release passes it to
    // the new record. The index is looked up afresh on each pass, because taking one element can
    // shift the others. The margin stays in the pattern.
    for (const wchar_t* identifier : {KeyType, KeyNumber, KeySpacing})
        linear->appendElement(pattern.takeElement(pattern.getIndex(identifier)).release());
    data.setCustomizable(pathOf({L"Linear"}), linear);

    // The plane and the sphere have no older values to take over, so they start with fixed ones,
    // here 2 rows by 2 columns.
    base::SmartItem<base::Array> planar = newRecord(Uid::PlaneDistribution);
    planar->addUInt(KeyType, 0, kvo::Iid::none());
    planar->addUInt(L"Rows", 2, kvo::Iid::none());
    planar->addUInt(L"Columns", 2, kvo::Iid::none());
    addMillimetres(*planar, KeySpacing, 1.0);
    data.setCustomizable(pathOf({L"Planar"}), planar);

    base::SmartItem<base::Array> spherical = newRecord(Uid::SphereDistribution);
    spherical->addUInt(KeyType, 0, kvo::Iid::none());
    spherical->addUInt(KeyNumber, 3, kvo::Iid::none());
    spherical->addUInt(KeyCircles, 1, kvo::Iid::none());
    addMillimetres(*spherical, KeySpacing, 1.0);
    data.setCustomizable(pathOf({L"Spherical"}), spherical);
}

void v1_1_0_3_1_PatternOfDistribution(base::TransitionData& data)
{
    base::Array& pattern = *data.getArray();
    const base::SmartItem<base::Array> linear = pattern.getArray(L"Linear");
    // The line starts with the values of the linear record. They are copied and not moved, because
    // that record lives on as "Circle".
    base::SmartItem<base::Array> line = newRecord(Uid::LineDistribution);
    copyUInt(*linear, *line, KeyType);
    copyUInt(*linear, *line, KeyNumber);
    addMillimetres(*line, KeySpacing, linear->getDouble(KeySpacing));
    data.setCustomizable(pathOf({L"Line"}), line);

    const base::SmartItem<base::Array> spherical = pattern.getArray(L"Spherical");
    base::SmartItem<base::Array> cylinder = newRecord(Uid::CylinderDistribution);
    copyUInt(*spherical, *cylinder, KeyType);
    copyUInt(*spherical, *cylinder, KeyNumber);
    copyUInt(*spherical, *cylinder, KeyCircles);
    addMillimetres(*cylinder, KeySpacing, spherical->getDouble(KeySpacing));
    // The sphere may have a single circle, which is also what v1_0_0_1_1_PatternOfDistribution
    // gives it, but the cylinder starts at two: a copied 1 becomes 2, a 4 stays 4. The sphere's
    // own count is unchanged.
    if (cylinder->getUInt(KeyCircles) < MinimumCylinderCircles)
        cylinder->setUInt(KeyCircles, MinimumCylinderCircles, kvo::Iid::none());
    data.setCustomizable(pathOf({L"Cylinder"}), cylinder);

    // Renamed only now, since the reads above still use the old names. The shape names listed in
    // v1_4_0_67_7_PatternOfDistribution are the new ones.
    renameElement(pattern, L"Linear", L"Circle");
    renameElement(pattern, L"Planar", L"Plane");
    renameElement(pattern, L"Spherical", L"Sphere");
}

void v1_2_0_1_1_PatternOfDistribution(base::TransitionData& data)
{
    // Unlike the line and the cylinder, the cone copies nothing from another shape. It must exist
    // before v1_4_0_67_7_PatternOfDistribution, which writes a margin into it.
    base::SmartItem<base::Array> cone = newRecord(Uid::ConeDistribution);
    cone->addUInt(KeyCircles, 2, kvo::Iid::none());
    cone->addUInt(KeyNumber, 3, kvo::Iid::none());
    cone->addUInt(KeyType, 0, kvo::Iid::none());
    addMillimetres(*cone, KeySpacing, 1.0);
    data.setCustomizable(pathOf({L"Cone"}), cone);
}

void v1_4_0_67_7_PatternOfDistribution(base::TransitionData& data)
{
    base::Array& pattern = *data.getArray();
    // Read before the removal, as it is the only copy of the value.
    const double margin = pattern.getDouble(KeyMargin);
    removeElement(pattern, KeyMargin);
    // The one common margin becomes six separate ones with the same value, so a margin of 1.0
    // gives each shape a "NoTouchMargin" of 1.0. All six records must already be there under these
    // names.
    for (const wchar_t* shape : {L"Circle", L"Cone", L"Cylinder", L"Line", L"Plane", L"Sphere"})
        addMillimetres(*pattern.getArray(shape), L"NoTouchMargin", margin);
}

} // namespace kvo::mch::cmm
