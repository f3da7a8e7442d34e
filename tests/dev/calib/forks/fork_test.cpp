/*
 * Checks the record for a calibrated fork, the collection that creates such records and the outer
 * record that holds the collection. A fork made by the collection arrives with its six elements
 * filled with zero values, while one built directly starts empty and waits for stored data, so the
 * tests get theirs through newFork unless the empty state is what they look at. The rest covers
 * how a fork answers as a measuring device, which collection names a default element, and that
 * deep copies keep their class and share no nested elements with their source.
 */
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/forks/fork.h"
#include "kvo/dev/calib/forks/forkcollection.h"
#include "kvo/dev/calib/forks/forks.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
#include "kvo/dev/measuringdevice.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector3dbase.h"

#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
namespace ValueTypeCode = kvo::base::ValueTypeCode;
using kvo::dev::calib::Fork;
using kvo::dev::calib::ForkCollection;
using kvo::dev::calib::Forks;
using kvo::math::Position3DCtm;
using kvo::math::Vector3DBase;
using Keys = std::vector<std::wstring>;

namespace {

const kvo::Iid none = kvo::Iid::none();
constexpr int16_t PositiveLength = 8;

// Goes through a collection because only an element made there has its starting content; a Fork
// built directly reports size 0.
SmartItem<Fork> newFork()
{
    return kvo::calibtest::newElementOf<ForkCollection, Fork>();
}

} // namespace

TEST(ForkCollection, ANewForkHoldsItsSixElementsAllZero)
{
    SmartItem<ForkCollection> collection(new ForkCollection);
    EXPECT_EQ(collection->getUid(), 0x1D0008u);
    EXPECT_EQ(collection->getClassName(), L"ForkCollection");
    EXPECT_TRUE(collection->isSubclassOf(0x20037));   // Collection
    // This is the same id that the fork reports for itself below, which ties the collection to the
    // class it creates.
    EXPECT_EQ(collection->getElementUid(), 0x1D0006);

    const SmartItem<Fork> fork = newFork();
    ASSERT_TRUE(fork.isValid());
    EXPECT_EQ(fork->getUid(), 0x1D0006u);
    EXPECT_EQ(fork->getClassName(), L"Fork");
    EXPECT_TRUE(fork->isSubclassOf(0x1D0006));
    EXPECT_EQ(fork->getDefaultElementName(), L"Fork");
    EXPECT_TRUE(fork->isActive());
    // The keys are compared as vectors, so the order of the elements is fixed here as well as
    // their names.
    EXPECT_EQ(kvo::test::keysOf(*fork), (Keys{L"product", L"ProbeSet", L"ProbeDistance", L"EdgeMidpointDistance",
                                              L"DisplacementShank1", L"DisplacementShank2"}));
    EXPECT_EQ(fork->getType(L"product"), ValueTypeCode::UInt);
    EXPECT_EQ(fork->getUInt(L"product"), 0u);
    // The key is present but holds no value yet, so code that reads a new fork has to expect Nil
    // here and not an empty probe set.
    EXPECT_EQ(fork->getType(L"ProbeSet"), ValueTypeCode::Nil);
    for (const wchar_t* key : {L"ProbeDistance", L"EdgeMidpointDistance"}) {
        EXPECT_EQ(fork->getDouble(key), 0.0) << key;
        // The quantity is looked up by position, hence the detour through getIndex.
        EXPECT_EQ(fork->getQuantityId(fork->getIndex(key)), PositiveLength) << key;
    }
    for (const wchar_t* key : {L"DisplacementShank1", L"DisplacementShank2"}) {
        // The pointer is only borrowed: the fork goes on holding the displacement after the
        // temporary handle is gone. The assertion below must stop the test on null, since the next
        // lines dereference the pointer.
        auto* displacement = dynamic_cast<Position3DCtm*>(fork->getArray(key).get());
        ASSERT_NE(displacement, nullptr) << key;
        EXPECT_TRUE(displacement->isActive()) << key;
        kvo::calibtest::expectVector(displacement->getVector(), Vector3DBase(0.0, 0.0, 0.0), "shank");
    }
}

TEST(Fork, AnswersAsAMeasuringDeviceOfTypeFork)
{
    const SmartItem<Fork> fork = newFork();
    // Asking through a const base reference shows that the answers come by way of the general
    // device interface and need no change to the fork.
    const kvo::dev::MeasuringDevice& device = *fork;
    EXPECT_TRUE(device.isInstalled());
    EXPECT_FALSE(device.isMotorized());
    EXPECT_TRUE(device.isCalibratable());
    EXPECT_EQ(device.getMeasurementDeviceType(), kvo::dev::MeasurementDeviceType::Fork);
    // The number is pinned besides the enumerator, so reordering the enumeration fails here even
    // though the line above would still pass.
    EXPECT_EQ(static_cast<int>(device.getMeasurementDeviceType()), 2);
    // Starts with non-zero values so that a getOffset that wrote nothing would be noticed; with
    // zeros the check would pass either way.
    Vector3DBase offset(4.0, -5.0, 6.5);
    device.getOffset(offset);
    kvo::calibtest::expectVector(offset, Vector3DBase(0.0, 0.0, 0.0), "offset");

    // A fork the factory's way, before stored data fill it, answers the same.
    Fork empty;
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(empty.getMeasurementDeviceType(), kvo::dev::MeasurementDeviceType::Fork);
}

TEST(ForkCollection, SupportsADefaultElementUnlikeTheProbeSetCollection)
{
    SmartItem<ForkCollection> forks(new ForkCollection);
    SmartItem<kvo::dev::calib::ProbeSetCollection> probeSets(new kvo::dev::calib::ProbeSetCollection);
    // The table holds plain pointers, so the two handles above have to outlive the loop.
    const struct
    {
        kvo::base::Collection* collection;
        bool supportsDefault;
    } cases[] = {{forks.get(), true}, {probeSets.get(), false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.collection->canBeEmpty());
        EXPECT_EQ(c.collection->supportsDefault(), c.supportsDefault);
        const SmartItem<kvo::base::Element> element = c.collection->createElement();
        c.collection->addElement(L"First", element, none);
        // With default support, the first element added becomes the default, and it is the very
        // same object and not a copy. Without it the collection returns null even though it now
        // holds an element.
        EXPECT_EQ(c.collection->getDefaultElement().get(), c.supportsDefault ? element.get() : nullptr);
    }
}

TEST(Fork, ACopyHoldsCopiesOfItsElements)
{
    const SmartItem<Fork> source = newFork();
    source->setDouble(L"ProbeDistance", 105.0, none);
    const SmartItem<Array> copied = source->deepCopy(false, false);
    // deepCopy returns a general Array handle, so the cast checks that the copy kept its class.
    // The pointer stays usable only as long as copied is alive.
    auto* copy = dynamic_cast<Fork*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*copy), kvo::test::keysOf(*source));
    EXPECT_EQ(copy->getDouble(L"ProbeDistance"), 105.0);
    // Changing the copy from 105 to 220 while the source stays at 105 proves that the two do not
    // share their values.
    copy->setDouble(L"ProbeDistance", 220.0, none);
    EXPECT_EQ(copy->getDouble(L"ProbeDistance"), 220.0);
    EXPECT_EQ(source->getDouble(L"ProbeDistance"), 105.0);
    // Comparing addresses shows that nested records are duplicated too; equal contents alone would
    // not reveal a shared one.
    EXPECT_NE(copy->getArray(L"DisplacementShank1").get(), source->getArray(L"DisplacementShank1").get());
    EXPECT_NE(dynamic_cast<Position3DCtm*>(copy->getArray(L"DisplacementShank2").get()), nullptr);
    EXPECT_EQ(copy->getMeasurementDeviceType(), kvo::dev::MeasurementDeviceType::Fork);
}

TEST(Forks, AFactoryMadeRecordHoldsNoElements)
{
    SmartItem<Forks> forks(new Forks);
    EXPECT_EQ(forks->getUid(), 0x1D0007u);
    EXPECT_EQ(forks->getClassName(), L"Forks");
    EXPECT_TRUE(forks->isSubclassOf(0x1D0007));
    // Unlike a fork made by its collection, this record gets no starting elements, so the
    // collection has to be added by hand below.
    EXPECT_EQ(forks->getSize(), 0u);
    // It keeps what stored data bring and copies it.
    SmartItem<ForkCollection> collection(new ForkCollection);
    collection->setNameGenerator(SmartItem<kvo::base::SimpleNameGenerator>(new kvo::base::SimpleNameGenerator));
    // The second handle is built from the raw pointer, so two handles of different types hold one
    // object. That works only because the count belongs to the object; std::shared_ptr could not
    // be used this way.
    forks->addArray(L"ForkCollection", SmartItem<Array>(collection.get()), none);
    const SmartItem<Array> copied = forks->deepCopy(false, false);
    auto* copy = dynamic_cast<Forks*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*copy), (Keys{L"ForkCollection"}));
    EXPECT_NE(dynamic_cast<ForkCollection*>(copy->getArray(L"ForkCollection").get()), nullptr);
}
