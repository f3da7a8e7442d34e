/*
 * Checks how qualification data is written to an Array and read back, and what the tool and
 * collection classes answer. The data tests fill an object, call toArray and look at keys, types
 * and quantities, then build a second object from the same Array and compare fields. Damaged forms
 * are made by changing a good Array before it is read, and the error is taken from thrownBy. The
 * tool and collection classes are reached through the subclasses TestTool and TestCollection.
 */
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/qualif/fovqplacement.h"
#include "kvo/dev/qualif/messages.h"
#include "kvo/dev/qualif/positionoffsetqualificationspheredata.h"
#include "kvo/dev/qualif/positionoffsetqualifierdata.h"
#include "kvo/dev/qualif/qualificationtool.h"
#include "kvo/dev/qualif/qualificationtoolcollection.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/base/messages.h"
#include "kvo/messages.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/devtestsupport.h"
#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using namespace kvo::dev::qualif;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Gives every number field a value of its own, so a field filled from a neighbour's key shows up
// as a wrong number: qcOffsetX is 4 and qcOffsetY is 5.
PositionOffsetQualifierData sampleQualifier()
{
    PositionOffsetQualifierData data;
    data.height = 1.5;
    data.qcDiameter = 2;
    data.qcRadiusOffset = 3;
    data.qcOffsetX = 4;
    data.qcOffsetY = 5;
    data.trpOffsetX = 6;
    data.trpOffsetY = 7;
    data.vrcDiameter = 8;
    data.vrcOffsetX = 9;
    data.vrcOffsetY = 10;
    data.fovqmIsSeparate = true;
    data.fovOffsetUpX = 11;
    data.fovOffsetUpY = 12;
    data.fovOffsetRightX = 13;
    data.fovOffsetRightY = 14;
    data.fovOffsetZ = -15;
    return data;
}

// A tool collection whose elements are plain qualification tools.
class TestTool : public QualificationTool
{
};

// The uid from getElementUid has to fit what createElement makes; the tool test shows that a
// TestTool answers to 0x380000. getUid is not overridden, so the uid checked in MayBeEmpty comes
// from a base class.
class TestCollection : public QualificationToolCollection
{
public:
    kvo::base::SmartItem<kvo::base::Element> createElement() override { return new TestTool; }
    int getElementUid() override { return 0x380000; }
    SmartItem<kvo::base::Storable> createClone() const override { return new TestCollection(*this); }
};

} // namespace

TEST(FovqPlacement, NamesBothWays)
{
    EXPECT_EQ(FovqPlacement::toInternalWString(1), L"Up");
    EXPECT_EQ(FovqPlacement::toInternalWString(2), L"Right");
    EXPECT_EQ(FovqPlacement::toDisplayWString(2), L"Right");
    EXPECT_EQ(FovqPlacement::fromInternalWString(L"Up"), FovqPlacement::Up);
    // Names start at 1, so 0 has none. The message is compared by address, which ties the check to
    // the message object and not to its wording.
    EXPECT_EQ(kvo::test::thrownBy([] { FovqPlacement::toInternalWString(0); }).getMessage(),
              &kvo::msg::EnumValueHasNoInternalString);
    EXPECT_THROW(FovqPlacement::fromInternalWString(L"up"), kvo::Exception);
}

TEST(PositionOffsetQualifierData, ArrayFormHoldsEveryFieldInOrderAsLengths)
{
    PositionOffsetQualifierData data = sampleQualifier();
    SmartItem<Array> array = data.toArray();
    // The order counts too: within the qc and vrc groups the offsets come before the diameter,
    // although sampleQualifier assigns the diameters first.
    EXPECT_EQ(keysOf(*array),
              (std::vector<std::wstring>{L"height", L"qcOffsetX", L"qcOffsetY", L"qcDiameter", L"qcRadiusOffset",
                                         L"trpOffsetX", L"trpOffsetY", L"vrcOffsetX", L"vrcOffsetY", L"vrcDiameter",
                                         L"fovqmIsSeparate", L"fovOffsetUpX", L"fovOffsetUpY", L"fovOffsetRightX",
                                         L"fovOffsetRightY", L"fovOffsetZ"}));
    // Of the 16 entries only the flag is a Bool; the other 15 must be Doubles with quantity 1.
    for (unsigned i = 0; i < array->getSize(); ++i) {
        if (array->getId(i) == L"fovqmIsSeparate") {
            EXPECT_EQ(array->getType(i), kvo::base::ValueTypeCode::Bool);
            continue;
        }
        EXPECT_EQ(array->getType(i), kvo::base::ValueTypeCode::Double) << array->getId(i);
        EXPECT_EQ(array->getQuantityId(i), 1) << array->getId(i);
    }
    EXPECT_EQ(array->getDouble(L"qcOffsetY"), 5.0);
    EXPECT_EQ(array->getDouble(L"fovOffsetZ"), -15.0);

    const PositionOffsetQualifierData read(*array);
    EXPECT_EQ(read.height, 1.5);
    EXPECT_EQ(read.qcDiameter, 2.0);
    EXPECT_EQ(read.qcRadiusOffset, 3.0);
    EXPECT_EQ(read.vrcOffsetY, 10.0);
    EXPECT_TRUE(read.fovqmIsSeparate);
    EXPECT_EQ(read.fovOffsetRightY, 14.0);
    EXPECT_EQ(read.fovOffsetZ, -15.0);
    const PositionOffsetQualifierData copy(read);
    EXPECT_EQ(copy.trpOffsetY, 7.0);
}

TEST(PositionOffsetQualifierData, AnIncompleteFormFailsAndChangesNothing)
{
    SmartItem<Array> array = sampleQualifier().toArray();
    // fovOffsetZ is the last entry and height the first. A reader that assigned fields as it went
    // would have set height to 1.5 before it met the gap.
    array->remove(L"fovOffsetZ", none);
    PositionOffsetQualifierData data;
    EXPECT_EQ(kvo::test::thrownBy([&] { data.fromArray(*array, false); }).getMessage(), &kvo::base::msg::ItemNotFound);
    EXPECT_EQ(data.height, 0.0);   // not half read
}

TEST(PositionOffsetQualificationSphereData, ArrayFormAndRoundTrip)
{
    PositionOffsetQualificationSphereData data;
    // Chosen for a whole length: the square root of 9 + 16 + 0 is 5, so Length can be compared
    // exactly below.
    data.offset = kvo::math::Vector3DBase(3.0, -4.0, 0.0);
    data.zAngle = 0.75;
    data.stemCylinderDiameter = 6.0;
    data.stemFrustumLength = 35.0;
    data.stemFrustumTopDiameter = 8.0;
    SmartItem<Array> array = data.toArray();
    EXPECT_EQ(keysOf(*array), (std::vector<std::wstring>{L"Offset", L"ZAngle", L"StemCylinderDiameter",
                                                        L"StemFrustumLength", L"StemFrustumTopDiameter"}));
    EXPECT_EQ(array->getArray(L"Offset")->getUid(), 0x50006u);   // a displacement record
    EXPECT_EQ(array->getArray(L"Offset")->getDouble(L"Length"), 5.0);
    EXPECT_EQ(array->getQuantityId(1u), 0);   // ZAngle: no quantity
    EXPECT_EQ(array->getDouble(L"ZAngle"), 0.75);
    const SmartItem<kvo::base::Unit> millimetre = kvo::base::UnitDefinition::getCached(13, 8, 255, 255);
    // Indexes 2 to 4 are the three stem measures, after Offset and ZAngle. Reading them with the
    // unit must give the same number as reading them without it, so the stored values need no
    // conversion.
    for (unsigned i = 2; i < 5; ++i) {
        EXPECT_EQ(array->getQuantityId(i), 8) << array->getId(i);
        EXPECT_EQ(array->getDouble(array->getId(i), *millimetre), array->getDouble(i)) << array->getId(i);
    }
    EXPECT_EQ(array->getDouble(L"StemFrustumLength"), 35.0);

    const PositionOffsetQualificationSphereData read(*array);
    // The offset is stored as a direction and a length, so x and y may come back with a rounding
    // difference; z is 0 at any length and is compared exactly.
    EXPECT_NEAR(read.offset.x, 3.0, 1e-12);
    EXPECT_NEAR(read.offset.y, -4.0, 1e-12);
    EXPECT_EQ(read.offset.z, 0.0);
    EXPECT_EQ(read.zAngle, 0.75);
    EXPECT_EQ(read.stemCylinderDiameter, 6.0);
    EXPECT_EQ(read.stemFrustumLength, 35.0);
    EXPECT_EQ(read.stemFrustumTopDiameter, 8.0);
}

TEST(PositionOffsetQualificationSphereData, AnOffsetOfAnotherClassIsDamagedData)
{
    PositionOffsetQualificationSphereData data;
    SmartItem<Array> array = data.toArray();
    // A plain Array in place of the displacement, then a displacement with a plain direction.
    array->setArray(L"Offset", SmartItem<Array>(new Array), none);
    kvo::Exception error = kvo::test::thrownBy([&] { PositionOffsetQualificationSphereData read(*array); });
    EXPECT_EQ(error.getMessage(), &msg::UnexpectedRecordClass);
    EXPECT_EQ(kvo::test::argumentOf(error, 0), L"Offset");
    EXPECT_EQ(kvo::test::argumentOf(error, 2), L"Displacement3DCtm");

    // Now the outer record has the right class, so the check of Offset passes and reading goes one
    // level deeper. The error then names Direction instead of Offset.
    SmartItem<kvo::math::Displacement3DCtm> displacement(new kvo::math::Displacement3DCtm);
    displacement->addArray(L"Direction", SmartItem<Array>(new Array), none);
    displacement->addDouble(L"Length", 1.0, none);
    array->setArray(L"Offset", SmartItem<Array>(displacement.get()), none);
    error = kvo::test::thrownBy([&] { PositionOffsetQualificationSphereData read(*array); });
    EXPECT_EQ(kvo::test::argumentOf(error, 0), L"Direction");
}

TEST(QualificationTool, IsAListElementWithoutElementsOfItsOwn)
{
    // TestTool adds nothing, so the answers come from its base classes; that is why the class name
    // is not TestTool.
    SmartItem<TestTool> tool(new TestTool);
    EXPECT_EQ(tool->getSize(), 0u);
    EXPECT_FALSE(tool->getKindFlag());
    EXPECT_TRUE(tool->isSubclassOf(0x380000));
    EXPECT_TRUE(tool->isSubclassOf(0x20049));   // ListElement
    EXPECT_EQ(tool->getClassName(), L"QualificationTool");
}

TEST(QualificationToolCollection, MayBeEmpty)
{
    SmartItem<TestCollection> collection(new TestCollection);
    EXPECT_EQ(collection->getUid(), 0x380002u);
    EXPECT_EQ(collection->getClassName(), L"QualificationToolCollection");
    EXPECT_TRUE(collection->canBeEmpty());
    EXPECT_TRUE(collection->supportsDefault());
    SmartItem<Array> stored(new Array);
    stored->addArray(L"collection", kvo::test::makeCollection(true), none);
    collection->fromArray(*stored, false);
    EXPECT_EQ(collection->getNumberOfElements(), 0);
    collection->addNewDefaultElement(none);
    // Stops the test if nothing was added, since removing index 0 needs an element there.
    ASSERT_EQ(collection->getNumberOfElements(), 1);
    collection->removeElement(0, true, none);
    EXPECT_EQ(collection->getNumberOfElements(), 0);
}
