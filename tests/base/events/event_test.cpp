/*
 * Tests the event classes through their dump texts, copies and class membership, and the sender
 * that hands change events to listeners. An event carries the identities of a sender and an
 * originator; null ones are left out of the dump. The last test shows that a null originator still
 * lets a change through, while Iid::none() stops it before it reaches a listener.
 */
#include "kvo/base/events/changeevent.h"
#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/events/compositenotification.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

template <class E>
std::wstring dumpOf(const E& event)
{
    WStringWriter writer;
    event.dump(writer);
    return writer.getString();
}

// The value of a fresh Iid is not known beforehand, so the expected text is put together from it
// at run time.
std::wstring text(const kvo::Iid& iid)
{
    return L"Iid(" + std::to_wstring(iid.getValue()) + L")";
}

const kvo::Iid nullIid = kvo::Iid::null();

} // namespace

TEST(EventDump, NotificationLeavesOutNullIdentitiesAndZeroClassUid)
{
    const kvo::Iid sender, originator;
    // The cases leave out the parts by turns. The class uid is written in decimal: 0x2002F is
    // 131072 + 47 = 131119.
    const struct { Notification event; std::wstring dump; } cases[] = {
        {Notification(nullIid, 0, nullIid), L"Notification"},
        {Notification(sender, originator), L"Notification, Sender = " + text(sender) + L", Originator = " + text(originator)},
        {Notification(sender, 0x2002F, nullIid), L"Notification, Sender = " + text(sender) + L", SenderClassUid = 131119"},
        {Notification(nullIid, 0, originator), L"Notification, Originator = " + text(originator)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dumpOf(c.event), c.dump);
}

TEST(EventDump, CompositeNotificationWritesPathOnlyWhenPresent)
{
    const kvo::Iid sender;
    CompositeNotification event(sender, nullIid);
    EXPECT_EQ(dumpOf(event), L"CompositeNotification, Sender = " + text(sender));
    // Each call puts its name in front, so the innermost name has to be added first: b, then a,
    // gives "a.b".
    event.prependToPath(L"b");
    event.prependToPath(L"a");
    EXPECT_EQ(event.getPath()->toWString(), L"a.b");
    EXPECT_EQ(dumpOf(event), L"CompositeNotification, Sender = " + text(sender) + L", Path = L\"a.b\"");
}

TEST(EventDump, CompositeNotificationLeavesOutSenderClassUid)
{
    const kvo::Iid originator;
    // The dump starts with CompositeNotification although the object is a CustomizableChange, and
    // the 3 does not appear in it.
    CustomizableChange event(nullIid, originator, L"element", 3);
    EXPECT_EQ(dumpOf(event), L"CompositeNotification, Originator = " + text(originator) + L", Path = L\"element\"");
}

TEST(EventDump, ChangeEventWritesTextsThenNotification)
{
    const kvo::Iid sender;
    ChangeEvent event(sender, 0x20034, nullIid, 7, 0, L"Speed", L"parameter", L"id", L"", L"");
    EXPECT_EQ(dumpOf(event), L"ChangeEvent: 7, \"Speed\", \"parameter\", \"id\", \"\", \"\"Notification, Sender = " +
                                 text(sender) + L", SenderClassUid = 131124");
}

TEST(Event, CopyClearsOnlyTheCloneBeforeRelayFlag)
{
    const kvo::Iid sender;
    // The flags are 4 + 2 + 16 = 22. The copy loses only the 4, the clone-before-relay flag, and
    // keeps 2 + 16 = 18.
    Notification event(4 | 2 | 16, sender, nullIid);
    kvo::AutoPointer<Notification> copy(event.createClone());
    EXPECT_EQ(copy->getFlags(), 2 | 16);
    EXPECT_EQ(copy->getSender(), sender);

    ChangeEvent change(4, sender, nullIid, 1, L"a", L"b", L"c", L"d", L"e");
    kvo::AutoPointer<ChangeEvent> changeCopy(change.createClone());
    EXPECT_EQ(changeCopy->getFlags(), 0);
    EXPECT_EQ(changeCopy->getText(5), L"e");
    // The flags of the two now differ, 4 and 0, yet the dumps are equal, as flags are not written.
    EXPECT_EQ(dumpOf(*changeCopy), dumpOf(change));
}

TEST(Event, CompositeCopySharesPathAndKeepsRelayed)
{
    CompositeNotification event(nullIid, nullIid);
    event.prependToPath(L"x");
    event.setRelayed(true);
    kvo::AutoPointer<CompositeNotification> copy(event.createClone());
    EXPECT_TRUE(copy->isRelayed());
    ASSERT_NE(copy->getPath(), nullptr);
    EXPECT_EQ(copy->getPath()->toWString(), L"x");
    // The copy starts with the same path as the original, so prepending must give the copy a new
    // path and not alter the shared one. The original still reads "x".
    copy->prependToPath(L"y");
    EXPECT_EQ(event.getPath()->toWString(), L"x");
}

TEST(Event, ClassMembership)
{
    const kvo::Iid sender;
    Notification notification(sender, nullIid);
    CompositeNotification composite(sender, nullIid);
    ChangeEvent change(sender, nullIid, 1, L"", L"", L"", L"", L"");
    CustomizableChange customizable(sender, nullIid, 1);
    // Each event must report its own uid and name and also count as a subclass of both 0x2002C and
    // 0x20001.
    const struct { const Event* event; uint32_t uid; const wchar_t* name; } cases[] = {
        {&notification, 0x2002C, L"Notification"},
        {&composite, 0x20033, L"CompositeNotification"},
        {&change, 0x20034, L"ChangeEvent"},
        {&customizable, 0x20041, L"CustomizableChange"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.event->getUid(), c.uid) << c.name;
        EXPECT_EQ(c.event->getClassName(), c.name);
        EXPECT_TRUE(c.event->isSubclassOf(0x2002C)) << c.name;
        EXPECT_TRUE(c.event->isSubclassOf(0x20001)) << c.name;
    }
    // Being a Notification is not enough for 0x2003E: the change event belongs to it, the
    // composite one does not.
    EXPECT_TRUE(change.isSubclassOf(0x2003E));
    EXPECT_FALSE(composite.isSubclassOf(0x2003E));
}

TEST(CustomizableChange, BaseClassTranslatesNoModification)
{
    CustomizableChange change(nullIid, nullIid, 1);
    // Caught by hand instead of with EXPECT_THROW, because the message has to be checked too; it
    // is compared by address. FAIL() leaves the test if nothing is thrown.
    try {
        change.translateModification(1);
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::CanNotTranslateModification);
    }
}

namespace {

// Counts its calls and keeps the values of the latest event only.
class ChangeListener
{
public:
    void onChange(ChangeEvent& event)
    {
        ++m_calls;
        m_modification = event.getModification();
        m_text = event.getText(2);
    }
    int m_calls = 0;
    int m_modification = 0;
    std::wstring m_text;
};

} // namespace

TEST(ChangeEventSender, DeliversChangeButNotOnBehalfOfNone)
{
    PublicChangeEventSender sender;
    ChangeListener listener;
    const kvo::Iid self;
    // Sending without a listener must simply do nothing.
    sender.sendChangeEvent(self, nullIid, 1, L"nobody listens");
    sender.addListener(&listener, &ChangeListener::onChange);
    // The originator none() suppresses the event, so the listener is not called. The next send has
    // the null Iid as originator and is delivered, so the two must not be mixed up.
    sender.sendChangeEvent(self, kvo::Iid::none(), 2, L"name", L"ignored");
    EXPECT_EQ(listener.m_calls, 0);
    sender.sendChangeEvent(self, nullIid, 3, L"name", L"parameter");
    EXPECT_EQ(listener.m_calls, 1);
    EXPECT_EQ(listener.m_modification, 3);
    EXPECT_EQ(listener.m_text, L"parameter");
}
