/*
 * Checks the device setting records and the measuring-device interface through their public calls.
 * One table of factories drives the same identity and deep-copy checks over three record classes.
 * PropertiesCtm is then followed from its empty, inactive state through setData to a copy that has
 * its own data record. Last, a small implementation is called through references to its two base
 * classes, so the answers must come through virtual dispatch.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/dev/machinetypeidctm.h"
#include "kvo/dev/measurementdevicetypectm.h"
#include "kvo/dev/measuringdevice.h"
#include "kvo/dev/propertiesctm.h"
#include "kvo/math/vector3dbase.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using kvo::base::Array;
using kvo::base::Customizable;
using kvo::base::SmartItem;

namespace {

constexpr uint32_t CustomizableUid = 0x2002F;
constexpr uint32_t StructuredUid = 0x20035;

} // namespace

TEST(DeviceRecords, IdentityAndCopies)
{
    // Each factory returns a bare new object, which the loop hands at once to a SmartItem that
    // owns it.
    const struct
    {
        std::function<Customizable*()> make;
        uint32_t uid;
        const wchar_t* name;
    } cases[] = {
        {[] { return new kvo::dev::MachineTypeIdCtm; }, 0x120008, L"MachineTypeIdCtm"},
        {[] { return new kvo::dev::MeasurementDeviceTypeCtm; }, 0x120009, L"MeasurementDeviceTypeCtm"},
        {[] { return new kvo::dev::PropertiesCtm; }, 0x120001, L"PropertiesCtm"},
    };
    for (const auto& c : cases) {
        SmartItem<Customizable> record(c.make());
        EXPECT_EQ(record->getUid(), c.uid);
        EXPECT_EQ(record->getClassName(), c.name);
        EXPECT_TRUE(record->isSubclassOf(c.uid));
        EXPECT_TRUE(record->isSubclassOf(CustomizableUid));
        // The negative case shows that isSubclassOf does not simply say yes: these records are
        // Customizable but not Structured.
        EXPECT_FALSE(record->isSubclassOf(StructuredUid));
        EXPECT_EQ(record->getSize(), 0u);  // no elements of its own

        record->addWString(L"Kept", L"value", kvo::Iid::none());
        const SmartItem<Array> copy = record->deepCopy(false, false);
        EXPECT_EQ(copy->getUid(), c.uid);
        // typeid on the dereferenced items compares run-time classes, so a copy that came back as
        // a plain Array with the right elements would fail here.
        EXPECT_TRUE(typeid(*copy) == typeid(*record)) << c.name;
        EXPECT_EQ(copy->getWString(L"Kept"), L"value");
    }
}

TEST(PropertiesCtm, SetDataAppendsTheRecordAndInitialises)
{
    SmartItem<kvo::dev::PropertiesCtm> properties(new kvo::dev::PropertiesCtm);
    EXPECT_FALSE(properties->isActive());
    // With no record set, getData throws instead of returning an empty item.
    EXPECT_EQ(kvo::test::thrownBy([&] { properties->getData(); }).getMessage(), &kvo::base::msg::ItemNotFound);

    SmartItem<Array> data(new Array);
    data->addInt(L"Number", 5, kvo::Iid::none());
    properties->setData(data);
    EXPECT_TRUE(properties->isActive());
    ASSERT_EQ(properties->getSize(), 1u);
    EXPECT_EQ(properties->getId(0), L"Data");
    EXPECT_EQ(properties->getData().get(), data.get());  // the record itself, not a copy

    const SmartItem<Array> copy = properties->deepCopy(false, false);
    auto* copied = dynamic_cast<kvo::dev::PropertiesCtm*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The copy goes down into the nested record: a different object, still holding 5.
    EXPECT_NE(copied->getData().get(), data.get());
    EXPECT_EQ(copied->getData()->getInt(L"Number"), 5);
}

namespace {

// What the calibration fork answers.
class ForkLikeDevice : public kvo::dev::MeasuringDevice
{
public:
    bool isInstalled() const override { return true; }
    bool isMotorized() const override { return false; }
    bool isCalibratable() const override { return true; }
    kvo::dev::MeasurementDeviceType::Enum getMeasurementDeviceType() const override
    {
        return kvo::dev::MeasurementDeviceType::Fork;
    }
    void getOffset(kvo::math::Vector3DBase& offset) const override { offset.set(0, 0, 0); }
};

} // namespace

TEST(MeasuringDevice, AnImplementationAnswersThroughTheInterfaces)
{
    ForkLikeDevice fork;
    const kvo::dev::RealDevice& real = fork;
    EXPECT_TRUE(real.isInstalled());
    EXPECT_FALSE(real.isMotorized());
    EXPECT_TRUE(real.isCalibratable());
    const kvo::dev::MeasuringDevice& device = fork;
    EXPECT_EQ(device.getMeasurementDeviceType(), 2);
    // Preset to nonzero values, so the zeros below can only have been written by getOffset.
    kvo::math::Vector3DBase offset;
    offset.set(1, 2, 3);
    device.getOffset(offset);
    EXPECT_EQ(offset.x, 0.0);
    EXPECT_EQ(offset.y, 0.0);
    EXPECT_EQ(offset.z, 0.0);
}
