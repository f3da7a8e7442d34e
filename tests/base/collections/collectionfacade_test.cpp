/*
 * Checks a facade that keeps a real collection inside and passes reads, writes and events through
 * to it. The facade gets its inner collection by reading a stored form, so the helper does that
 * before the tests change anything. Writes show up once the facade's write has ended, events reach
 * its listeners under the facade's own class uid, and changes of the whole content are reported as
 * one kind 14.
 */
#include "kvo/base/collections/collectionfacade.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace kvo::base;
using kvo::test::EventLog;
using kvo::test::makeCollection;
using kvo::test::makeElement;

namespace {

const kvo::Iid originator;

// Fills in what the facade leaves to its derived classes. The uid 0x50001 is the number the tests
// look for in the senders of events and in the stored form.
class TestFacade : public CollectionFacade
{
public:
    explicit TestFacade(bool supportsDefault = true) : CollectionFacade(false, supportsDefault) {}
    TestFacade(const TestFacade& source) : CollectionFacade(source) {}

    uint32_t getUid() const override { return 0x50001; }
    SmartItem<Storable> createClone() const override { return SmartItem<Storable>(new TestFacade(*this)); }
    SmartItem<Element> createElement() override { return makeElement(); }
    int getElementUid() override { return static_cast<int>(Uid::Element); }
};

// A facade as its stored form gives it.
SmartItem<TestFacade> readFacade(bool supportsDefault = true, const std::wstring& prefix = L"")
{
    // The entry must be called "collection", the same name under which toArray() gives the inner
    // collection back.
    SmartItem<Array> stored(new Array);
    stored->addArray(L"collection", makeCollection(supportsDefault, prefix), kvo::Iid::none());
    SmartItem<TestFacade> facade(new TestFacade(supportsDefault));
    facade->fromArray(*stored, false);
    return facade;
}

} // namespace

TEST(CollectionFacade, AddsBecomeVisibleAfterTheFacadesWrite)
{
    const SmartItem<TestFacade> facade = readFacade();
    EventLog log;
    log.listenTo(*facade);
    {
        WriteLockGuard guard(*facade);
        facade->addElement(L"a", makeElement(), originator);
        // Still 0 inside the guard, although the element was added: readers see the old state
        // until the write ends.
        EXPECT_EQ(facade->getNumberOfElements(), 0);
        // Ends the write while the guard is still in scope; from here on the new element counts.
        guard.end();
    }
    EXPECT_EQ(facade->getNumberOfElements(), 1);
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"2:a:", L"9:a:"}));
    // The inner collection's events carry the facade's class uid.
    EXPECT_EQ(log.senderUids, (std::vector<int>{0x50001, 0x50001}));
    EXPECT_EQ(facade->getDefaultElement()->getName(), L"a");
}

TEST(CollectionFacade, AWriteTakesEffectWhenThePublicOperationReturns)
{
    const SmartItem<TestFacade> facade = readFacade();
    facade->addElement(L"a", makeElement(), originator);
    facade->addElement(L"b", makeElement(), originator);
    // Turns a, b into b, a. Index 0 is then b, which becomes the default, and removing index 1
    // takes a, so b is the one left.
    facade->swapElements(0, 1, originator);
    EXPECT_EQ(facade->getElement(0)->getName(), L"b");
    facade->setDefaultElement(0, originator);
    EXPECT_EQ(facade->getDefaultElement()->getName(), L"b");
    facade->removeElement(1, true, originator);
    EXPECT_EQ(facade->getNumberOfElements(), 1);
    EXPECT_TRUE(facade->hasElement(L"b"));
}

TEST(CollectionFacade, AnUnreadFacadeHasNoElementsAndNoElementToGive)
{
    SmartItem<TestFacade> facade(new TestFacade);
    EXPECT_EQ(facade->getNumberOfElements(), 0);
    EXPECT_FALSE(facade->contains(*makeElement()));
    // Without an inner collection, counting and searching give harmless answers, but asking for an
    // element is fatal, since there is none to return.
    EXPECT_THROW(facade->getElement(0), kvo::FatalException);
}

TEST(CollectionFacade, AnElementChangeReachesTheListenersOnceAsKind3)
{
    const SmartItem<TestFacade> facade = readFacade();
    const SmartItem<Element> element = makeElement();
    facade->addElement(L"a", element, originator);
    EventLog log;
    log.listenTo(*facade);
    element->setInt(L"value", 4, originator);
    // Exactly one entry: the inner collection's event must not arrive a second time beside the
    // facade's own.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"3:a:" + std::to_wstring(Uid::CustomizableChange)}));
}

TEST(CollectionFacade, ANotificationFromAThreadWithoutTheLockIsNotDropped)
{
    const SmartItem<TestFacade> facade = readFacade();
    const SmartItem<Element> element = makeElement();
    facade->addElement(L"a", element, originator);
    EventLog log;
    log.listenTo(*facade);
    {
        WriteLockGuard guard(*facade);
        std::thread other([&] { element->setInt(L"value", 4, originator); });
        // Joined while this thread still holds the write lock. If setInt() waited for that lock,
        // neither thread could go on and the test would hang.
        other.join();
        guard.end();
    }
    // Counted after the write has ended, so it does not matter whether the event came at once or
    // only then.
    EXPECT_EQ(log.heard.size(), 1u);
}

TEST(CollectionFacade, CopyDefaultElementReallySetsTheDefault)
{
    const SmartItem<TestFacade> facade = readFacade(true, L"Tool ");
    facade->addElement(L"", makeElement(7), originator);
    facade->copyDefaultElement(originator);
    ASSERT_EQ(facade->getNumberOfElements(), 2);
    // The original is "Tool 1", so the copy gets the next name, and it must be the default once
    // the call returns.
    EXPECT_EQ(facade->getDefaultElement()->getName(), L"Tool 2");
    EXPECT_EQ(facade->getDefaultElement()->getInt(L"value"), 7);
}

TEST(CollectionFacade, AddNewDefaultElementMakesTheNewElementTheDefault)
{
    const SmartItem<TestFacade> facade = readFacade(true, L"P ");
    facade->addElement(L"", makeElement(), originator);
    facade->addNewDefaultElement(originator);
    // The first element took "P 1", so this name belongs to the newly created one.
    EXPECT_EQ(facade->getDefaultElement()->getName(), L"P 2");
}

TEST(CollectionFacade, TakeOverIsReportedOnceAsKind14)
{
    const SmartItem<TestFacade> facade = readFacade();
    const SmartItem<TestFacade> other = readFacade();
    other->addElement(L"x", makeElement(), originator);
    EventLog log;
    log.listenTo(*facade);
    facade->takeOverElements(*other, false, originator);
    // One event stands for the whole transfer, with both texts empty. Single additions would have
    // shown kinds 2 and 9.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"14::"}));
    EXPECT_EQ(facade->getNumberOfElements(), 1);
    EXPECT_EQ(other->getNumberOfElements(), 0);
}

TEST(CollectionFacade, StoredFormAndCopyKeepTheInnerCollection)
{
    const SmartItem<TestFacade> facade = readFacade(true, L"S ");
    facade->addElement(L"", makeElement(1), originator);
    facade->addElement(L"", makeElement(2), originator);
    facade->setDefaultElement(1, originator);

    const SmartItem<Array> stored = facade->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x50001u);
    // The stored form holds the inner collection itself, not a copy of it.
    EXPECT_EQ(stored->getArray(L"collection").get(), facade->getCollection().get());
    // Writing the stored form leaves the collection attached: its events still reach the facade.
    EventLog log;
    log.listenTo(*facade);
    facade->addElement(L"", makeElement(3), originator);
    // Kind 2 alone, because the facade already has a default.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"2:S 3:"}));

    const SmartItem<Storable> clone = facade->clone();
    auto* copy = dynamic_cast<TestFacade*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getNumberOfElements(), 3);
    EXPECT_NE(copy->getElement(0).get(), facade->getElement(0).get());
    EXPECT_EQ(copy->getDefaultElement()->getName(), L"S 2");
    EventLog copyLog;
    copyLog.listenTo(*copy);
    copy->addElement(L"", makeElement(), originator);
    // The copy has three elements, so its generator goes on with "S 4".
    EXPECT_EQ(copyLog.heard, (std::vector<std::wstring>{L"2:S 4:"}));
    // The sender is the facade's uid, which shows that the copy listens to its own inner
    // collection.
    EXPECT_EQ(copyLog.senderUids, (std::vector<int>{0x50001}));
}

TEST(CollectionFacade, DumpEndsWithTheTwoFlags)
{
    const SmartItem<TestFacade> facade = readFacade(false);
    WStringWriter writer;
    facade->dump(writer);
    const std::wstring text = writer.getString();
    EXPECT_EQ(text.rfind(L"CollectionFacade" + facade->getIid().toWString() + L"\r\n  Contents:\r\n", 0), 0u);
    WStringWriter falseText;
    // The writer itself supplies the text for false, so the test does not fix its spelling.
    falseText << false;
    const std::wstring end = L"  Supports default: " + falseText.getString() + L"\r\n";
    // Guards the subtraction below, which would wrap around for a shorter text and make substr()
    // throw.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(CollectionFacade, AnUpdateOfTheWholeInnerCollectionIsKind14)
{
    const SmartItem<TestFacade> facade = readFacade();
    facade->addElement(L"a", makeElement(1), originator);
    SmartItem<Array> updates(new Array);
    SmartItem<Array> values(new Array);
    // The updates mirror the collection: an array per element name, holding the new values. Here a
    // changes from 1 to 5.
    values->addInt(L"value", 5, kvo::Iid::none());
    updates->addArray(L"a", values, kvo::Iid::none());
    EventLog log;
    log.listenTo(*facade);
    facade->getCollection()->update(*updates, false, false, true, originator);
    EXPECT_EQ(facade->getElement(0)->getInt(L"value"), 5);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // heard.
    ASSERT_FALSE(log.heard.empty());
    EXPECT_EQ(log.heard.back(), L"14::");
    // Other events may come before it, but the summary for the whole collection is sent once and
    // last.
    EXPECT_EQ(std::count(log.heard.begin(), log.heard.end(), L"14::"), 1);
}
