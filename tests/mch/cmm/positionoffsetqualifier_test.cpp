/*
 * Tests the position offset qualifier, the qualification sphere and their collections, above all
 * how geometry of a custom product is kept. Geometry read from a tree arrives as an extra element;
 * initialise takes it out of the elements and the object holds it from then on. beginTransaction
 * puts it back as an element and endTransaction removes it again, so it can be seen among the
 * elements just in between. The tests follow this path through reading, repeated transactions,
 * copying and damaged input.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/qualif/positionoffsetqualificationspheredata.h"
#include "kvo/dev/qualif/positionoffsetqualifierdata.h"
#include "kvo/mch/cmm/poqmountingposition.h"
#include "kvo/mch/cmm/poqproduct.h"
#include "kvo/mch/cmm/positionoffsetcollections.h"
#include "kvo/mch/cmm/positionoffsetqualificationsphere.h"
#include "kvo/mch/cmm/positionoffsetqualifier.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/devtestsupport.h"
#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using kvo::dev::qualif::PositionOffsetQualificationSphereData;
using kvo::dev::qualif::PositionOffsetQualifierData;
using namespace kvo::mch::cmm;

namespace {

const kvo::Iid none = kvo::Iid::none();

// The three values differ from one another and can be held exactly in binary, so the tests can
// compare them with EXPECT_EQ.
PositionOffsetQualifierData someGeometry()
{
    PositionOffsetQualifierData data;
    data.height = 12.5;
    data.qcDiameter = 4.0;
    data.fovOffsetZ = -1.25;
    return data;
}

// A qualifier as the reader rebuilds it: its stored elements appended, then initialised.
SmartItem<PositionOffsetQualifier> readQualifier(const std::wstring& product, const SmartItem<Array>& custom)
{
    SmartItem<PositionOffsetQualifier> qualifier(new PositionOffsetQualifier);
    qualifier->addWString(L"product", product, none);
    qualifier->addWString(L"mounting", L"RightBack", none);
    qualifier->addWString(L"fovqPlacement", L"Right", none);
    // The values given here differ from those of a new qualifier, which has "LeftFront", "Up" and
    // 0.0.
    qualifier->addLength(L"extraClearanceHeight", 80.0, none);
    // An empty item leaves the element out, which stands for a custom product whose geometry was
    // not given yet.
    if (custom)
        qualifier->addArray(L"customProduct", custom, none);
    // Has to come after the elements were appended: initialise checks the product name and takes
    // the geometry from what is there at that moment.
    qualifier->initialise();
    return qualifier;
}

// Tells whether the tool has the element while a transaction is open. The answer is taken before
// endTransaction, because the custom geometry is removed again there and a later look would give
// false in every case.
bool holdsInTransaction(kvo::base::Customizable& tool, const wchar_t* key)
{
    tool.beginTransaction();
    const bool held = tool.contains(key);
    tool.endTransaction(false);
    return held;
}

} // namespace

TEST(PositionOffsetQualifier, ANewQualifierFromItsCollection)
{
    SmartItem<PositionOffsetQualifierCollection> collection(new PositionOffsetQualifierCollection);
    EXPECT_EQ(collection->getUid(), 0x80052u);
    EXPECT_EQ(collection->getClassName(), L"PositionOffsetQualifierCollection");
    EXPECT_TRUE(collection->isSubclassOf(0x380002));   // QualificationToolCollection
    EXPECT_TRUE(collection->canBeEmpty());
    // The collection names the type of its elements by uid; the element created below has to
    // report the same number.
    EXPECT_EQ(collection->getElementUid(), 0x80051);

    const SmartItem<kvo::base::Element> element = collection->createElement();
    // The plain pointer does not own the qualifier; the SmartItem above keeps it alive for the
    // rest of the test.
    auto* qualifier = dynamic_cast<PositionOffsetQualifier*>(element.get());
    ASSERT_NE(qualifier, nullptr);
    EXPECT_EQ(qualifier->getUid(), 0x80051u);
    EXPECT_EQ(qualifier->getClassName(), L"PositionOffsetQualifier");
    EXPECT_TRUE(qualifier->isSubclassOf(0x380000));   // QualificationTool
    EXPECT_FALSE(qualifier->getKindFlag());
    EXPECT_TRUE(qualifier->isActive());
    EXPECT_EQ(qualifier->getDefaultElementName(), L"Position Offset Qualifier");
    // The order counts as well as the names: the quantity check below reaches
    // "extraClearanceHeight" by its index 3.
    EXPECT_EQ(keysOf(*qualifier),
              (std::vector<std::wstring>{L"product", L"mounting", L"fovqPlacement", L"extraClearanceHeight"}));
    EXPECT_EQ(qualifier->getWString(L"product"), L"MachineDefault");
    EXPECT_EQ(qualifier->getWString(L"mounting"), L"LeftFront");
    EXPECT_EQ(qualifier->getWString(L"fovqPlacement"), L"Up");
    EXPECT_EQ(qualifier->getDouble(L"extraClearanceHeight"), 0.0);
    EXPECT_EQ(qualifier->getQuantityId(3u), 1);   // Length
    PositionOffsetQualifierData data;
    // A new qualifier starts as "MachineDefault", so there is no geometry to give.
    EXPECT_FALSE(qualifier->getCustomData(data));
}

TEST(PositionOffsetQualifier, InitializeDefaultsTakesProductMountingAndPlacement)
{
    SmartItem<PositionOffsetQualifier> qualifier(new PositionOffsetQualifier);
    // The placement is passed as a number: 2 becomes "Right". All three values differ from what a
    // new qualifier has, so an argument that was ignored would show.
    qualifier->initializeDefaults(PoqProduct::Custom, PoqMountingPosition::LeftBack, 2);
    EXPECT_EQ(qualifier->getWString(L"product"), L"Custom");
    EXPECT_EQ(qualifier->getWString(L"mounting"), L"LeftBack");
    EXPECT_EQ(qualifier->getWString(L"fovqPlacement"), L"Right");
}

TEST(PositionOffsetQualifier, ACustomQualifierReadFromATreeHoldsItsGeometryOnlyInsideATransaction)
{
    SmartItem<PositionOffsetQualifier> qualifier = readQualifier(L"Custom", someGeometry().toArray());
    EXPECT_TRUE(qualifier->isActive());
    // Five elements were appended, four are left: initialise took "customProduct" out, and
    // getCustomData below finds its values.
    EXPECT_EQ(keysOf(*qualifier),
              (std::vector<std::wstring>{L"product", L"mounting", L"fovqPlacement", L"extraClearanceHeight"}));
    PositionOffsetQualifierData data;
    ASSERT_TRUE(qualifier->getCustomData(data));
    EXPECT_EQ(data.height, 12.5);
    EXPECT_EQ(data.fovOffsetZ, -1.25);

    // Two rounds, because one would not show whether ending a transaction loses the geometry. In
    // the second round the element has to be written again from what the qualifier kept.
    for (int round = 0; round < 2; ++round) {
        qualifier->beginTransaction();
        ASSERT_EQ(qualifier->getSize(), 5u);
        // The geometry comes after the four fixed elements, so their indices stay the same inside
        // a transaction.
        EXPECT_EQ(qualifier->getId(4), L"customProduct");
        const SmartItem<Array> written = qualifier->getArray(L"customProduct");
        // A result of 0 means that the written array equals a freshly made one.
        EXPECT_EQ(written->compare(*someGeometry().toArray(), false, true, 0), 0);
        qualifier->endTransaction(true);
        EXPECT_FALSE(qualifier->contains(L"customProduct")) << round;
    }
}

TEST(PositionOffsetQualifier, OnlyACustomQualifierWithDataWritesIt)
{
    // Two conditions have to hold together: the product is "Custom" and data was set. The first
    // three cases have data but another product, the fourth has the product but no data, and the
    // last has both.
    const struct
    {
        const wchar_t* product;
        bool withData;
        bool written;
    } cases[] = {
        {L"NotUsed", true, false},
        {L"MachineDefault", true, false},
        {L"900101", true, false},
        {L"Custom", false, false},
        {L"Custom", true, true},
    };
    for (const auto& c : cases) {
        SmartItem<PositionOffsetQualifier> qualifier(new PositionOffsetQualifier);
        // The text is turned into its number first, which throws for an unknown name, so "900101"
        // has to be an article number of the catalogue.
        qualifier->initializeDefaults(PoqProduct::fromInternalWString(c.product), 0, 1);
        if (c.withData)
            qualifier->setCustomData(someGeometry());
        EXPECT_EQ(holdsInTransaction(*qualifier, L"customProduct"), c.written) << c.product;
        // Outside the transaction the element is absent in each case, also in the one that writes
        // it.
        EXPECT_FALSE(qualifier->contains(L"customProduct")) << c.product;
    }
}

TEST(PositionOffsetQualifier, ReadingFailsForDamagedCustomData)
{
    // A product that is no product.
    EXPECT_THROW(readQualifier(L"NoSuchProduct", SmartItem<Array>()), kvo::Exception);
    // Geometry does not make up for an unknown product: the name alone makes the reading fail.
    EXPECT_THROW(readQualifier(L"NoSuchProduct", someGeometry().toArray()), kvo::Exception);
    // A custom qualifier whose geometry was not given yet writes none: it reads back without.
    SmartItem<PositionOffsetQualifier> withoutGeometry = readQualifier(L"Custom", SmartItem<Array>());
    // This local name hides the Iid of the same name for the rest of the test; readQualifier still
    // uses the Iid.
    PositionOffsetQualifierData none;
    EXPECT_FALSE(withoutGeometry->getCustomData(none));
    // So does a blank one, with no elements at all.
    SmartItem<PositionOffsetQualifier> blank(new PositionOffsetQualifier);
    EXPECT_NO_THROW(blank->initialise());
    EXPECT_TRUE(keysOf(*blank).empty());
    // Another product keeps what it holds: it has no geometry of its own to take.
    SmartItem<PositionOffsetQualifier> other = readQualifier(L"NotUsed", someGeometry().toArray());
    // For "NotUsed" initialise leaves the element where it is, while for "Custom" it would have
    // moved out of the elements.
    EXPECT_TRUE(other->contains(L"customProduct"));
}

TEST(PositionOffsetQualifier, AProductThatCannotBeReadWritesNothingAndKeepsTheLockUsable)
{
    SmartItem<PositionOffsetQualifier> qualifier(new PositionOffsetQualifier);
    qualifier->initializeDefaults(PoqProduct::Custom, 0, 1);
    qualifier->setCustomData(someGeometry());
    // Writes the text straight into the element after the set-up, so the bad name is first met
    // when a transaction begins.
    qualifier->setWString(L"product", L"NoSuchProduct", none);
    EXPECT_FALSE(holdsInTransaction(*qualifier, L"customProduct"));
    // A depth of 0 shows that begin and end stayed in balance although the product could not be
    // read. A depth left above 0 would mean that the write lock is still held.
    EXPECT_EQ(qualifier->getLock()->getWriteDepth(), 0);
}

TEST(PositionOffsetQualifier, ACopyKeepsTheCustomData)
{
    SmartItem<PositionOffsetQualifier> qualifier = readQualifier(L"Custom", someGeometry().toArray());
    // Outside a transaction the geometry is not among the elements, so a copy of the elements
    // alone would lose it. The copy has to carry the kept data too and be able to write it in a
    // transaction of its own.
    const SmartItem<Array> copy = qualifier->deepCopy(false, false);
    auto* copied = dynamic_cast<PositionOffsetQualifier*>(copy.get());
    ASSERT_NE(copied, nullptr);
    PositionOffsetQualifierData data;
    ASSERT_TRUE(copied->getCustomData(data));
    EXPECT_EQ(data.qcDiameter, 4.0);
    EXPECT_TRUE(holdsInTransaction(*copied, L"customProduct"));
}

TEST(PositionOffsetQualificationSphere, ANewSphereFromItsCollection)
{
    SmartItem<PositionOffsetQualificationSphereCollection> collection(new PositionOffsetQualificationSphereCollection);
    EXPECT_EQ(collection->getUid(), 0x80055u);
    EXPECT_EQ(collection->getClassName(), L"PositionOffsetQualificationSphereCollection");
    EXPECT_EQ(collection->getElementUid(), 0x80054);
    EXPECT_TRUE(collection->canBeEmpty());
    const SmartItem<kvo::base::Element> sphere = collection->createElement();
    EXPECT_EQ(sphere->getUid(), 0x80054u);
    EXPECT_EQ(sphere->getClassName(), L"PositionOffsetQualificationSphere");
    EXPECT_EQ(sphere->getDefaultElementName(), L"Position Offset Qualification Sphere");
    EXPECT_EQ(keysOf(*sphere), (std::vector<std::wstring>{L"Product", L"SerialNumber", L"MountingPosition",
                                                         L"SphereDiameter", L"Vertical", L"XYAngle"}));
    // The sphere stores its product as a number, not as a text like the qualifier. 1 is a
    // catalogue product, which is why no "CustomData" appears in the transaction at the end of the
    // test.
    EXPECT_EQ(sphere->getUInt(L"Product"), 1u);
    EXPECT_EQ(sphere->getWString(L"SerialNumber"), L"");
    EXPECT_EQ(sphere->getUInt(L"MountingPosition"), 0u);
    EXPECT_EQ(sphere->getDouble(L"SphereDiameter"), 25.0);
    // Index 3 is "SphereDiameter". Its quantity id is 8, not the 1 that the qualifier's clearance
    // height has.
    EXPECT_EQ(sphere->getQuantityId(3u), 8);
    EXPECT_TRUE(sphere->getBool(L"Vertical"));
    EXPECT_EQ(sphere->getDouble(L"XYAngle"), 0.0);
    EXPECT_FALSE(holdsInTransaction(*sphere, L"CustomData"));
}

TEST(PositionOffsetQualificationSphere, ACustomSphereWritesItsGeometryInsideATransaction)
{
    PositionOffsetQualificationSphereData geometry;
    geometry.offset = kvo::math::Vector3DBase(0.0, 0.0, -2.0);
    geometry.zAngle = 1.5;
    geometry.stemCylinderDiameter = 6.0;
    geometry.stemFrustumLength = 35.0;
    geometry.stemFrustumTopDiameter = 8.0;
    SmartItem<PositionOffsetQualificationSphere> sphere(new PositionOffsetQualificationSphere);
    // Product 0 is the custom one; with it initialise takes "CustomData" out of the elements, as
    // the check after it shows.
    sphere->addUInt(L"Product", 0, none);
    sphere->addArray(L"CustomData", geometry.toArray(), none);
    sphere->initialise();
    EXPECT_FALSE(sphere->contains(L"CustomData"));

    sphere->beginTransaction();
    const SmartItem<Array> written = sphere->getArray(L"CustomData");
    // The quantity id is asked for by index, so the key is looked up first. The angle has id 0,
    // the stem dimensions below have 8.
    EXPECT_EQ(written->getQuantityId(written->getIndex(L"ZAngle")), 0);
    EXPECT_EQ(written->getDouble(L"ZAngle"), 1.5);
    for (const wchar_t* key : {L"StemCylinderDiameter", L"StemFrustumLength", L"StemFrustumTopDiameter"})
        EXPECT_EQ(written->getQuantityId(written->getIndex(key)), 8) << key;
    EXPECT_EQ(written->getDouble(L"StemFrustumTopDiameter"), 8.0);
    sphere->endTransaction(false);
    // Ending with false removes the element as well, and the geometry stays readable through
    // getCustomData afterwards.
    EXPECT_FALSE(sphere->contains(L"CustomData"));

    PositionOffsetQualificationSphereData read;
    ASSERT_TRUE(sphere->getCustomData(read));
    EXPECT_NEAR(read.offset.z, -2.0, 1e-12);
    EXPECT_EQ(read.stemCylinderDiameter, 6.0);
}

TEST(PositionOffsetCollections, MayBeEmptyAndAreCopiedWhole)
{
    SmartItem<PositionOffsetQualifierCollection> collection(new PositionOffsetQualifierCollection);
    SmartItem<Array> stored(new Array);
    stored->addArray(L"collection", kvo::test::makeCollection(true), none);
    // The stored collection read here has no elements; fromArray accepts that and leaves the
    // collection with a count of 0.
    collection->fromArray(*stored, false);
    EXPECT_EQ(collection->getNumberOfElements(), 0);
    collection->addNewDefaultElement(none);
    ASSERT_EQ(collection->getNumberOfElements(), 1);

    const SmartItem<kvo::base::Storable> clone = collection->clone();
    auto* copied = dynamic_cast<PositionOffsetQualifierCollection*>(clone.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->getNumberOfElements(), 1);
    // The elements have to be different objects. If the clone shared them, a change to an element
    // of one collection would show in the other.
    EXPECT_NE(copied->getElement(0).get(), collection->getElement(0).get());
    EXPECT_EQ(copied->getElement(0)->getWString(L"product"), L"MachineDefault");

    // Removing the original's element must leave the clone with its own, so the list is copied as
    // well as the elements.
    collection->removeElement(0, true, none);
    EXPECT_EQ(collection->getNumberOfElements(), 0);
    EXPECT_EQ(copied->getNumberOfElements(), 1);
}
