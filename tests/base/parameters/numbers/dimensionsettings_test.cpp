/*
 * Checks how display settings for dimensions choose the unit and precision in which a quantity is
 * shown. An element made by the collection holds one display record per kind of dimension, and
 * each of these holds a nominal and a deviation record. getNominalUnit and getDeviationUnit turn
 * the records into units, so a change to a record shows in the next unit asked for. The factory
 * makes the same classes empty; the default dimensions come in only when the collection creates an
 * element.
 */
#include "kvo/base/parameters/numbers/dimensionsettings.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/parameters/numbers/dimensionctm.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/cast.h"

#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::Cast;

namespace {

// The collection is only a local helper. The returned item keeps the element alive after the
// collection is gone.
SmartItem<DimensionSettingsElement> makeDefaultElement()
{
    DimensionSettingsCollection collection;
    return Cast::dynamicPointerCast<DimensionSettingsElement>(collection.createElement());
}

} // namespace

TEST(DimensionSettings, NewElementShowsEveryQuantityInItsDisplayUnit)
{
    SmartItem<DimensionSettingsElement> element = makeDefaultElement();
    ASSERT_EQ(element->getSize(), 3u);
    EXPECT_EQ(element->getId(0), L"Angle");
    EXPECT_EQ(element->getId(1), L"Length");
    EXPECT_EQ(element->getId(2), L"Multiplier");
    EXPECT_TRUE(element->isActive());
    EXPECT_EQ(element->getDefaultElementName(), L"Dimension Settings");

    // Each quantity is asked for twice, nominal and deviation, and both must start from the
    // display unit the UnitManager gives.
    for (const int16_t quantity : {int16_t(1), int16_t(9), int16_t(12)}) {
        const SmartItem<Unit> display = UnitManager::getDisplayUnit(quantity);
        for (const bool deviation : {false, true}) {
            const SmartItem<Unit> unit =
                deviation ? element->getDeviationUnit(quantity) : element->getNominalUnit(quantity);
            // Stops the test here if the unit is missing, since the checks below dereference it.
            ASSERT_TRUE(unit) << quantity << " " << deviation;
            EXPECT_EQ(unit->getId(), display->getId()) << quantity;
            EXPECT_EQ(unit->getQuantityId(), quantity);
            EXPECT_EQ(unit->getPrecision(), display->getPrecision()) << quantity;
        }
    }
}

TEST(DimensionSettings, PositiveLengthIsShownLikeLengthAndOthersHaveNoSetting)
{
    SmartItem<DimensionSettingsElement> element = makeDefaultElement();
    const SmartItem<Unit> length = element->getNominalUnit(1);
    // Quantity 8 has no entry of its own among the three. It borrows unit and precision from the
    // length setting, quantity 1, but the unit returned must still report 8.
    const SmartItem<Unit> positive = element->getNominalUnit(8);
    ASSERT_TRUE(positive);
    EXPECT_EQ(positive->getQuantityId(), 8);
    EXPECT_EQ(positive->getId(), length->getId());
    EXPECT_EQ(positive->getPrecision(), length->getPrecision());
    EXPECT_TRUE(element->getDeviationUnit(8));
    // A quantity without a setting yields an empty unit, not an error, so callers have to test the
    // result before using it.
    for (const int16_t other : {int16_t(0), int16_t(2), int16_t(13)}) {
        EXPECT_FALSE(element->getNominalUnit(other)) << other;
        EXPECT_FALSE(element->getDeviationUnit(other)) << other;
    }
}

TEST(DimensionSettings, DeviationPrecisionChangesOnlyTheDeviationUnit)
{
    SmartItem<DimensionSettingsElement> element = makeDefaultElement();
    // Taken before the change, so the test can show that the nominal side did not move along.
    const unsigned char nominalBefore = element->getNominalUnit(1)->getPrecision();
    SmartItem<DimensionDisplayCtm> length = Cast::dynamicPointerCast<DimensionDisplayCtm>(element->getArray(L"Length"));
    // True selects the deviation record. It is the element's own record and not a copy, so writing
    // to it changes what getDeviationUnit returns.
    SmartItem<DimensionCtm> deviation = length->getDimension(true);
    // 0x104 is 260; cutting it to its low byte 0x04 leaves a precision of 4.
    deviation->setUInt(L"Precision", 0x104, kvo::Iid());   // only the low 8 bits count
    EXPECT_EQ(element->getDeviationUnit(1)->getPrecision(), 4);
    EXPECT_EQ(element->getNominalUnit(1)->getPrecision(), nominalBefore);
    // Parameters take it through their options.
    ParameterOptions options(true, true, element.get());
    // Mind the flag: here false is expected to give the deviation's precision, whereas
    // getDimension above takes true for the deviation.
    EXPECT_EQ(options.getUnit(1, false)->getPrecision(), 4);
}

TEST(DimensionSettings, RecordsKeepTheirLayoutAndNames)
{
    DimensionCtm record;
    record.set(9, 3, 2);
    ASSERT_EQ(record.getSize(), 3u);
    EXPECT_EQ(record.getId(0), L"Quantity");
    EXPECT_EQ(record.getId(1), L"Precision");
    EXPECT_EQ(record.getId(2), L"Unit");
    EXPECT_EQ(record.getQuantityId(), 9);
    // A single record has no display name even with its quantity set; the enclosing display record
    // is the one that answers "Angle" for quantity 9.
    EXPECT_TRUE(record.getDisplayName().isEmpty());

    SmartItem<DimensionDisplayCtm> display(new DimensionDisplayCtm);
    display->setQuantity(9);
    EXPECT_EQ(display->getId(0), L"Nominal");
    EXPECT_EQ(display->getId(1), L"Deviation");
    EXPECT_EQ(display->getQuantityId(), 9);
    EXPECT_EQ(display->getDisplayName().getName(), L"Angle");
    // The copy must keep its class on both levels, the display record and the records nested in
    // it, or a later cast to those classes would fail.
    SmartItem<Array> copy = display->deepCopy(false, false);
    EXPECT_TRUE(copy->isSubclassOf(0x20050));
    EXPECT_TRUE(copy->getArray(L"Nominal")->isSubclassOf(0x2004F));
}

TEST(DimensionSettings, FactoryMakesTheClassesAndTheCollectionMakesItsElements)
{
    for (const uint32_t uid : {0x2004Fu, 0x20050u, 0x20051u}) {
        SmartItem<Array> made(dynamic_cast<Array*>(StorableFactory::create(uid)));
        ASSERT_TRUE(made) << std::hex << uid;
        EXPECT_EQ(made->getUid(), uid);
        // The factory makes objects without entries, ready to be filled by reading. An element
        // that needs its dimensions has to come from the collection.
        EXPECT_EQ(made->getSize(), 0u);
    }
    SmartItem<Storable> collection(dynamic_cast<Storable*>(StorableFactory::create(0x20077)));
    ASSERT_TRUE(collection);
    // The facade is a plain pointer into the object that collection owns, so collection must stay
    // alive while it is used.
    auto* facade = dynamic_cast<DimensionSettingsCollection*>(collection.get());
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->getElementUid(), 0x20051);
    EXPECT_FALSE(facade->canBeEmpty());
    EXPECT_TRUE(facade->supportsDefault());

    // Read from its stored form, it adds a new default element with the default dimensions.
    SmartItem<Array> stored(new Array);
    stored->addArray(L"collection", kvo::test::makeCollection(true, L"Dimension Settings "), kvo::Iid::none());
    facade->fromArray(*stored, false);
    // Comes after fromArray, so the new element joins the state just read. The count of 1 below
    // shows that reading brought in no element itself.
    facade->addNewDefaultElement(kvo::Iid());
    ASSERT_EQ(facade->getNumberOfElements(), 1);
    SmartItem<Element> element = facade->getDefaultElement();
    ASSERT_TRUE(element);
    EXPECT_TRUE(element->isSubclassOf(0x20051));
    EXPECT_TRUE(element->contains(L"Length"));
    SmartItem<Storable> clone = collection->clone();
    EXPECT_EQ(dynamic_cast<DimensionSettingsCollection*>(clone.get())->getNumberOfElements(), 1);
}
