/*
 * Tests a mirror that lists the elements of a source collection, sorted by name or in source
 * order, and follows the source through its change events. Most tests fill a source with b, a, C,
 * put a mirror before it, change one side and compare names, default and events on both. Requests
 * made to the mirror itself are covered too: a new default reaches the source when the mirror's
 * write lock ends, adds and removals have no effect, and a swap throws.
 */
#include "kvo/base/collections/collectionfacade.h"
#include "kvo/base/collections/proxycollection.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/uid.h"

#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kvo::base;
using kvo::test::EventLog;
using kvo::test::makeCollection;
using kvo::test::makeElement;

namespace {

const kvo::Iid originator;

std::vector<std::wstring> namesOf(CollectionInterface& collection)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < collection.getNumberOfElements(); ++i)
        names.push_back(collection.getElement(i)->getName());
    return names;
}

// Source and mirror, with elements added as b, a, C.
struct Mirrored
{
    SmartItem<Collection> source = makeCollection(true);
    CollectionItem proxy;

    // The elements are added before setSource, so the mirror has to take over what is already
    // there instead of hearing of it by events.
    explicit Mirrored(bool sorted)
    {
        for (const wchar_t* name : {L"b", L"a", L"C"})
            source->asCollection().addElement(name, makeElement(), originator);
        SmartItem<ProxyCollection> made(new ProxyCollection);
        made->setSource(source.get(), sorted);
        // made ends with the constructor, so from here on proxy has to keep the mirror alive.
        proxy = CollectionItem(made.get());
    }
};

// Smallest facade that can be created. Its uid matters: events of the collection inside carry it
// as sender class, and the test of foreign sender classes relies on that.
class TestFacade : public CollectionFacade
{
public:
    TestFacade() : CollectionFacade(true, true) {}
    uint32_t getUid() const override { return 0x50002; }
    SmartItem<Storable> createClone() const override { return {}; }
    SmartItem<Element> createElement() override { return makeElement(); }
    int getElementUid() override { return 0; }
};

} // namespace

// Ordinal order: capitals before small letters.
TEST(ProxyCollection, SortedMirrorListsNamesOrdinally)
{
    // By character code C is 67, a is 97 and b is 98, which gives C, a, b. The source keeps its
    // own order b, a, C.
    Mirrored mirrored(true);
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"C", L"a", L"b"}));
    EXPECT_EQ(namesOf(mirrored.source->asCollection()), (std::vector<std::wstring>{L"b", L"a", L"C"}));
    // A proxy element stands for its source element.
    EXPECT_EQ(mirrored.proxy->getElement(1)->getTargetElement().get(), mirrored.source->asCollection().getElement(1).get());
    // The default belongs to the element and not to an index: b was added first and is the
    // source's default, though it stands last in the sorted mirror.
    EXPECT_EQ(mirrored.proxy->getDefaultElement()->getName(), L"b");
    EXPECT_EQ(mirrored.proxy->getIid(), mirrored.source->getIid());
}

TEST(ProxyCollection, SortedMirrorIgnoresSwapsOfTheSource)
{
    Mirrored mirrored(true);
    EventLog log;
    log.listenTo(*mirrored.proxy);
    // The source becomes C, a, b. Sorting makes source positions meaningless to the mirror, so it
    // passes no event on.
    mirrored.source->asCollection().swapElements(0, 2, originator);
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"C", L"a", L"b"}));
    EXPECT_TRUE(log.heard.empty());
}

TEST(ProxyCollection, UnsortedMirrorFollowsSwapsAndPassesThemOn)
{
    Mirrored mirrored(false);
    EventLog log;
    log.listenTo(*mirrored.proxy);
    mirrored.source->asCollection().swapElements(0, 2, originator);
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"C", L"a", L"b"}));
    // The texts are the two swapped names in the order of their old indices, 0 for b and 2 for C.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"7:b:C"}));
    // The sender class is the mirror's, so listeners of the mirror get an event of its own and not
    // the source's.
    EXPECT_EQ(log.senderUids, (std::vector<int>{static_cast<int>(Uid::ProxyCollection)}));
}

TEST(ProxyCollection, FollowsTheRemovalOfTheSourcesDefault)
{
    Mirrored mirrored(true);
    EventLog log;
    log.listenTo(*mirrored.proxy);
    // Index 0 counts in the source, where it is b, the default; in the mirror b has index 2. The
    // source is left with a, C and makes a its default.
    mirrored.source->asCollection().removeElement(0, true, originator);
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"C", L"a"}));
    EXPECT_EQ(mirrored.proxy->getDefaultElement()->getName(), L"a");
    EXPECT_EQ(mirrored.proxy->getDefaultElement()->getTargetElement().get(),
              mirrored.source->asCollection().getDefaultElement().get());
    // One event covers both the removal and the change of default: first the removed name, then
    // the new default.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"10:b:a"}));
}

TEST(ProxyCollection, SettingTheDefaultThroughTheMirrorChangesTheSourceAfterTheUnlock)
{
    Mirrored mirrored(true);
    {
        WriteLockGuard guard(mirrored.proxy->getLockable());
        // Mirror index 0 is C, which has index 2 in the source, so the request must go by element.
        // While the lock is held the source still answers b.
        mirrored.proxy->setDefaultElement(0, originator);   // "C"
        EXPECT_EQ(mirrored.source->asCollection().getDefaultElement()->getName(), L"b");
        guard.end();
    }
    EXPECT_EQ(mirrored.source->asCollection().getDefaultElement()->getName(), L"C");
    EXPECT_EQ(mirrored.proxy->getDefaultElement()->getName(), L"C");
}

TEST(ProxyCollection, AddingThroughTheMirrorChangesNothing)
{
    Mirrored mirrored(true);
    // Adding and removing are ignored silently, so a caller learns of it only by the unchanged
    // count; swapping throws instead.
    mirrored.proxy->addElement(L"d", makeElement(), originator);
    mirrored.proxy->removeElement(0, true, originator);
    EXPECT_EQ(mirrored.proxy->getNumberOfElements(), 3);
    EXPECT_EQ(mirrored.source->asCollection().getNumberOfElements(), 3);
    EXPECT_THROW(mirrored.proxy->swapElements(0, 1, originator), kvo::Exception);
}

TEST(ProxyCollection, FollowsAddsAndIgnoresEventsOfAnotherSenderClass)
{
    Mirrored mirrored(true);
    // B is 66 and sorts before C, so the new element goes to the front of the mirror, not to the
    // end as in the source.
    mirrored.source->asCollection().addElement(L"B2", makeElement(), originator);
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"B2", L"C", L"a", L"b"}));

    // A collection inside a facade sends with the facade's class uid.
    SmartItem<Array> stored(new Array);
    stored->addArray(L"collection", makeCollection(true), kvo::Iid::none());
    SmartItem<TestFacade> facade(new TestFacade);
    facade->fromArray(*stored, false);
    SmartItem<ProxyCollection> inner(new ProxyCollection);
    // This mirror listens to the inner collection directly. The event for x names the facade's
    // class as sender, so the mirror skips it and stays empty although its source has an element.
    inner->setSource(facade->getCollection().get(), true);
    facade->addElement(L"x", makeElement(), originator);
    EXPECT_EQ(inner->getNumberOfElements(), 0);
    // The facade's own mirror follows.
    CollectionItem mirror = facade->getProxyCollection();
    // x was there when the mirror was made, while y can reach it only by an event.
    facade->addElement(L"y", makeElement(), originator);
    EXPECT_EQ(namesOf(*mirror), (std::vector<std::wstring>{L"x", L"y"}));
}

TEST(ProxyCollection, ASourceEventFromAnotherThreadIsNotDropped)
{
    Mirrored mirrored(true);
    std::thread other;
    {
        WriteLockGuard guard(mirrored.proxy->getLockable());
        // The add starts while this thread holds the mirror's lock, so its event may arrive before
        // or after guard.end(). In both cases d must show up in the end.
        other = std::thread([&] { mirrored.source->asCollection().addElement(L"d", makeElement(), originator); });
        guard.end();
    }
    // Joined only after the lock is released: if the add has to wait for that lock, joining inside
    // the guard would never return.
    other.join();
    EXPECT_EQ(namesOf(*mirrored.proxy), (std::vector<std::wstring>{L"C", L"a", L"b", L"d"}));
}

TEST(ProxyCollection, DestroyedMirrorStopsListening)
{
    SmartItem<Collection> source = makeCollection(true);
    {
        CollectionItem mirror = source->getProxyCollection();
        EXPECT_TRUE(source->getChangeEventSender().hasListeners());
    }
    EXPECT_FALSE(source->getChangeEventSender().hasListeners());
    // With the mirror gone, a registration left behind would make this add call into a destroyed
    // object.
    source->asCollection().addElement(L"a", makeElement(), originator);
    EXPECT_EQ(source->asCollection().getNumberOfElements(), 1);
}
