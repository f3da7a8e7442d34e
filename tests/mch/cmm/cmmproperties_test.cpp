/*
 * Drives CmmProperties through its setters and checks which of them announce a change. EventLog
 * subscribes to one object and, inside each event, stores the sender, the originator and what two
 * getters return at that moment, so a test can tell whether an event came before or after a value
 * was stored. Switching a capability off depends on the serial number set earlier, which makes the
 * order of the setter calls part of each scenario.
 */
#include "kvo/base/events/changeevent.h"
#include "kvo/mch/cmm/cmmproperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::SmartItem;
using kvo::mch::cmm::CmmProperties;
using kvo::mch::cmm::SerialNumber;

namespace {

// Records the change events of a CmmProperties and reads the object from inside each event.
class EventLog
{
public:
    struct Entry
    {
        int kind;
        kvo::Iid sender;
        kvo::Iid originator;
        // This field and the next are read during delivery, so they can differ from what the
        // getters return once the setter has finished.
        std::wstring serialNumberSeen;
        bool touchProbeSeen;
    };

    // Keeps a reference and registers itself, so the tests declare the properties before the log,
    // which is then destroyed first.
    explicit EventLog(CmmProperties& properties) : m_properties(properties)
    {
        properties.addListener(this, &EventLog::onChange);
    }

    void onChange(kvo::base::ChangeEvent& event)
    {
        m_entries.push_back({event.getModification(), event.getSender(), event.getOriginator(),
                             m_properties.getSerialNumber().toWString(), m_properties.isTouchProbeAvailable()});
    }

    const std::vector<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    CmmProperties& m_properties;
    std::vector<Entry> m_entries;
};

} // namespace

TEST(CmmProperties, StartsWithoutDevicesAndIgnoringTheControl)
{
    SmartItem<CmmProperties> properties(new CmmProperties);
    EXPECT_FALSE(properties->getTouchCapability());
    EXPECT_FALSE(properties->isTouchProbeAvailable());
    EXPECT_FALSE(properties->getTouchService());
    EXPECT_FALSE(properties->getVideoCapability());
    EXPECT_FALSE(properties->isVideoAvailable());
    EXPECT_FALSE(properties->getVideoService());
    EXPECT_FALSE(properties->isMotorizedProbeHeadAvailable());
    EXPECT_FALSE(properties->isZoomLensAvailable());
    EXPECT_TRUE(properties->getIgnoreControl());
    EXPECT_EQ(properties->getAccuracy(), 0.0);
    EXPECT_EQ(properties->getSerialNumber().getMachineType(), 0);
    EXPECT_EQ(properties->getSerialNumber().getSuffix(), L"");
    SmartItem<CmmProperties> other(new CmmProperties);
    EXPECT_NE(properties->getIid(), other->getIid());
}

TEST(CmmProperties, SwitchingOffACapabilityMakesTheDeviceUnavailableOnce)
{
    SmartItem<CmmProperties> properties(new CmmProperties);
    EventLog log(*properties);
    // A valid serial number has to be in place first: without one the capabilities cannot be
    // switched off, as the next test shows.
    properties->setSerialNumber(SerialNumber(1, L"A123"));
    properties->setTouchCapability(true);
    properties->setTouchProbeAvailable(true);
    properties->setVideoCapability(true);
    properties->setVideoAvailable(true);
    EXPECT_TRUE(log.entries().empty());  // none of these changes is announced

    // One call clears two flags, capability and availability, yet sends one event, and the
    // listener already sees the probe as unavailable.
    properties->setTouchCapability(false);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].kind, -1);
    EXPECT_EQ(log.entries()[0].sender, properties->getIid());
    EXPECT_EQ(log.entries()[0].originator, kvo::Iid::null());
    // The listener reads the object inside the event, on the sending thread, under its lock.
    EXPECT_EQ(log.entries()[0].serialNumberSeen, L"RW220150100-A123");
    EXPECT_FALSE(log.entries()[0].touchProbeSeen);
    EXPECT_FALSE(properties->getTouchCapability());
    EXPECT_FALSE(properties->isTouchProbeAvailable());

    // The capability is off already, so the repeated call sends nothing and the count stays at 1.
    properties->setTouchCapability(false);
    EXPECT_EQ(log.entries().size(), 1u);

    properties->setVideoCapability(false);
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_FALSE(properties->isVideoAvailable());
}

TEST(CmmProperties, WithoutAValidSerialNumberCapabilitiesStay)
{
    // None of these three lets a capability be switched off: a known model with the placeholder
    // suffix, a default constructed number, and type 25 with the placeholder suffix.
    for (const SerialNumber& number : {SerialNumber(1, L"XXXX"), SerialNumber(), SerialNumber(25, L"XXXX")}) {
        SmartItem<CmmProperties> properties(new CmmProperties);
        // Both capabilities are set before the number, so a placeholder finds nothing left to
        // grant.
        properties->setTouchCapability(true);
        properties->setVideoCapability(true);
        properties->setSerialNumber(number);
        properties->setTouchProbeAvailable(true);
        properties->setVideoAvailable(true);
        // The log starts after the setup, so it can hear only the two attempts to switch off.
        EventLog log(*properties);
        properties->setTouchCapability(false);
        properties->setVideoCapability(false);
        EXPECT_TRUE(properties->getTouchCapability()) << number.toWString();
        EXPECT_TRUE(properties->getVideoCapability()) << number.toWString();
        EXPECT_TRUE(properties->isTouchProbeAvailable()) << number.toWString();
        EXPECT_TRUE(properties->isVideoAvailable()) << number.toWString();
        EXPECT_TRUE(log.entries().empty()) << number.toWString();
    }
}

TEST(CmmProperties, PlaceholderSerialNumberGrantsTheCapabilitiesOfItsModel)
{
    const struct
    {
        int type;
        // Touch is granted in every row; the flag tells whether video comes with it. Types 1 and
        // 16 get both, while 17, 18, 0 and 25 get touch alone.
        bool video;
    } cases[] = {{1, true}, {16, true}, {17, false}, {18, false}, {0, false}, {25, false}};
    for (const auto& c : cases) {
        SmartItem<CmmProperties> properties(new CmmProperties);
        EventLog log(*properties);
        properties->setSerialNumber(SerialNumber(c.type, L"XXXX"));
        EXPECT_TRUE(properties->getTouchCapability()) << c.type;
        EXPECT_EQ(properties->getVideoCapability(), c.video) << c.type;
        // Type 1 gains two capabilities and still causes one event. The check is fatal because
        // entry 0 is read next.
        ASSERT_EQ(log.entries().size(), 1u) << c.type;
        // Sent before the new number is stored.
        EXPECT_EQ(log.entries()[0].serialNumberSeen, L"-");
        EXPECT_EQ(properties->getSerialNumber().getMachineType(), c.type);

        // Both capabilities held already: nothing to grant, no event.
        properties->setVideoCapability(true);
        // Drops the event of the first grant, which would otherwise fail the emptiness check
        // below.
        log.clear();
        properties->setSerialNumber(SerialNumber(c.type, L"XXXX"));
        EXPECT_TRUE(log.entries().empty()) << c.type;
        EXPECT_TRUE(properties->getVideoCapability()) << c.type;
    }
}

TEST(CmmProperties, NotifyChangeSendsNothingForTheNoneOriginatorOrWithoutListeners)
{
    SmartItem<CmmProperties> properties(new CmmProperties);
    properties->notifyChange(kvo::Iid::null());  // nobody listens: nothing to do
    EventLog log(*properties);
    properties->notifyChange(kvo::Iid::none());
    EXPECT_TRUE(log.entries().empty());
    // A default constructed id is not none, so the event goes out and carries it unchanged.
    const kvo::Iid originator;
    properties->notifyChange(originator);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].originator, originator);
    EXPECT_EQ(log.entries()[0].kind, -1);
    properties->removeListener(&log, &EventLog::onChange);
    properties->notifyChange(originator);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(CmmProperties, PlainSettersStoreTheirFlags)
{
    SmartItem<CmmProperties> properties(new CmmProperties);
    EventLog log(*properties);
    properties->setTouchService(true);
    properties->setVideoService(true);
    properties->setZoomLensAvailable(true);
    // Ignoring the control starts as true, so false is the value that proves the setter works; the
    // other three flags start as false.
    properties->setIgnoreControl(false);
    EXPECT_TRUE(properties->getTouchService());
    EXPECT_TRUE(properties->getVideoService());
    EXPECT_TRUE(properties->isZoomLensAvailable());
    EXPECT_FALSE(properties->getIgnoreControl());
    EXPECT_TRUE(log.entries().empty());
}
