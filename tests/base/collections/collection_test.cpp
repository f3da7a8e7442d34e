/*
 * Exercises elements, the defaults of the collection interface and the full collection: naming,
 * default element, events, copying, storing and taking over. Tests change a collection through
 * asCollection() and compare the strings an EventLog gathered, which read kind, first text and
 * second text, as in "10:a:b". An event log is usually attached after the setup steps, so that it
 * holds the events of the operation under test alone. Small derived classes replace single
 * behaviours to reach paths that an ordinary collection does not take.
 */
#include "kvo/base/collections/collection.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/messages.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/uid.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"

#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kvo::base;
using kvo::test::EventLog;
using kvo::test::makeCollection;
using kvo::test::makeElement;

namespace {

// Must differ from kvo::Iid::none(), because changes made with that one raise no events and the
// expected logs would stay empty.
const kvo::Iid originator;

std::wstring dumpOf(Customizable& object)
{
    WStringWriter writer;
    object.fill(writer);
    return writer.getString();
}

// A collection that keeps no default and implements none of the writes.
class BareCollection : public SmartWeakBody, public CollectionInterface, public Modifiable
{
public:
    // The flag decides which error the default accessors raise: message 14 without support for a
    // default, message 48 with support but no implementation.
    explicit BareCollection(bool supportsDefault) : CollectionInterface(true, supportsDefault, 0) {}
    SmartItem<Element> createElement() override { return {}; }
    int getElementUid() override { return 0; }
    const kvo::Iid& getIid() const override { return m_iid; }
    const Lockable* getLockable() const override { return this; }
    Lockable* getLockable() override { return this; }
    // The method is const but has to hand out a non-const body, hence the cast.
    SmartWeakBody* getCollectionBody() const override { return const_cast<BareCollection*>(this); }

protected:
    // These answers describe an empty collection: no elements, index -1 for an unknown name, and
    // null items instead of exceptions.
    int getNumberOfElements_L() const override { return 0; }
    bool hasElement_L(const std::wstring&) const override { return false; }
    int getIndex_L(const std::wstring&) const override { return -1; }
    SmartItem<const Element> getElement_L(int) const override { return {}; }
    SmartItem<Element> getElement_L(int) override { return {}; }
    SmartItem<const Element> getElement_L(const ArrayElementReference&) const override { return {}; }
    SmartItem<Element> getElement_L(const ArrayElementReference&) override { return {}; }

private:
    kvo::Iid m_iid;
};

// Answers the number of the raised message, or -1 when the call returns normally. Exceptions other
// than kvo::Exception are not caught and fail the test by themselves.
int messageNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& failure) {
        return failure.getMessage()->number;
    }
    return -1;
}

} // namespace

// ---- Elements

TEST(Element, NameIsTheIdentifierInItsOwnerAndAFreeElementHasNone)
{
    SmartItem<Array> owner(new Array);
    const SmartItem<Element> element = makeElement();
    EXPECT_EQ(element->getName(), L"No name available");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The dump says NoName where getName() gives a full sentence.
    EXPECT_EQ(dumpOf(*element).rfind(L"Element name: NoName\r\n", 0), 0u);
    owner->addArray(L"Probe A", element, kvo::Iid::none());
    EXPECT_EQ(element->getName(), L"Probe A");
    EXPECT_EQ(dumpOf(*element).rfind(L"Element name: Probe A\r\nElement iid: " + element->getIid().toWString() +
                                         L"\r\nInherits from: ", 0), 0u);
    EXPECT_EQ(element->getDescription(), L"No description available.");
    // A plain element is its own target.
    EXPECT_EQ(element->getTargetElement().get(), element.get());
}

TEST(Element, NameChangeWithTheNoneOriginatorSendsNothing)
{
    SmartItem<Array> owner(new Array);
    const SmartItem<Element> element = makeElement();
    // Added with the none originator and before the listener is registered, so the count starts
    // from a quiet state.
    owner->addArray(L"a", element, kvo::Iid::none());
    int heard = 0;
    struct Listener
    {
        int* count;
        void onChange(CustomizableChange&) { ++*count; }
    } listener{&heard};
    element->getChangeSender().addListener(&listener, &Listener::onChange);
    element->notifyNameChanged(L"", kvo::Iid::none());
    EXPECT_EQ(heard, 0);
    // The same call with a real originator is the counter-check: it shows that the listener is
    // connected and that the originator alone made the difference.
    element->notifyNameChanged(L"", originator);
    EXPECT_EQ(heard, 1);
}

// ---- The interface's defaults

TEST(CollectionInterface, UnsupportedOperationsRaiseTheirMessages)
{
    SmartItem<BareCollection> plain(new BareCollection(false));
    SmartItem<BareCollection> withDefault(new BareCollection(true));
    EXPECT_EQ(messageNumberOf([&] { plain->getDefaultElement(); }), 14);
    EXPECT_EQ(messageNumberOf([&] { plain->setDefaultElement(0, originator); }), 14);
    // Support is declared here, so the call gets past the check that raises 14 and ends at the
    // missing implementation, 48.
    EXPECT_EQ(messageNumberOf([&] { withDefault->getDefaultElement(); }), 48);
    EXPECT_EQ(messageNumberOf([&] { plain->addElement(L"a", makeElement(), originator); }), 48);
    // The collection is empty, yet the index is not what is complained about: the missing
    // implementation is reported for index 0 too.
    EXPECT_EQ(messageNumberOf([&] { plain->removeElement(0, true, originator); }), 48);
    EXPECT_EQ(messageNumberOf([&] { plain->swapElements(0, 1, originator); }), 48);
}

TEST(CollectionInterface, ContainsOnlyTheElementHeldAtItsOwnIndexHere)
{
    const SmartItem<Collection> here = makeCollection(false);
    const SmartItem<Collection> there = makeCollection(false);
    here->asCollection().addElement(L"a", makeElement(), originator);
    const SmartItem<Element> other = makeElement();
    there->asCollection().addElement(L"b", other, originator);
    EXPECT_FALSE(here->asCollection().contains(*other));   // index 0 exists here, but holds another object
    EXPECT_TRUE(there->asCollection().contains(*other));
    // An element that was never added has no owner and is contained nowhere.
    EXPECT_FALSE(here->asCollection().contains(*makeElement()));
}

TEST(CollectionInterface, SharesOneMirrorWhileItIsHeld)
{
    const SmartItem<Collection> collection = makeCollection(true);
    CollectionItem first = collection->getProxyCollection();
    CollectionItem second = collection->getProxyCollection();
    EXPECT_TRUE(first);
    // Two requests give the same object as long as somebody holds it.
    EXPECT_EQ(first.get(), second.get());
    // Both handles have to go before the next request, otherwise the mirror would still be held
    // and the third call would show nothing new.
    first = CollectionItem();
    second = CollectionItem();
    const CollectionItem third = collection->getProxyCollection();
    // Only the existence and the class are checked. Comparing addresses would prove nothing, as a
    // new object may be placed where the old one was.
    EXPECT_TRUE(third);
    EXPECT_EQ(third->getUid(), Uid::ProxyCollection);
}

// ---- Collections

TEST(Collection, FirstElementBecomesTheDefaultWithAddedThenDefaultEvents)
{
    const SmartItem<Collection> collection = makeCollection(true);
    EventLog log;
    log.listenTo(*collection);
    CollectionInterface& c = collection->asCollection();
    const SmartItem<Element> first = makeElement();
    c.addElement(L"a", first, originator);
    c.addElement(L"b", makeElement(), originator);
    // Only the first addition finds no default, so a is followed by kind 9 while b sends kind 2
    // alone.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"2:a:", L"9:a:", L"2:b:"}));
    EXPECT_EQ(c.getDefaultElement().get(), first.get());
    EXPECT_EQ(log.senderUids.front(), static_cast<int>(Uid::Collection));
}

TEST(Collection, RemovingElementsMovesOrDropsTheDefault)
{
    const SmartItem<Collection> collection = makeCollection(true);
    CollectionInterface& c = collection->asCollection();
    c.addElement(L"a", makeElement(), originator);
    c.addElement(L"b", makeElement(), originator);
    c.addElement(L"c", makeElement(), originator);
    EventLog log;
    log.listenTo(c);
    // The elements are a, b, c with a as the default. Removing index 2 takes c and leaves the
    // default alone, which gives kind 4.
    c.removeElement(2, true, originator);   // not the default
    c.removeElement(0, true, originator);   // the default: b takes over, no kind 9
    EXPECT_EQ(c.getDefaultElement()->getName(), L"b");
    // Only b is left, at index 0. No successor exists, so kind 11 carries just the name of the
    // removed element.
    c.removeElement(0, true, originator);   // the last one
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"4:c:", L"10:a:b", L"11:b:"}));
    // The stored entry disappears with the last element. Asking for the default then answers null
    // and raises nothing, unlike in a collection without support for one.
    EXPECT_FALSE(collection->Array::contains(L"Default"));
    EXPECT_FALSE(c.getDefaultElement());
}

TEST(Collection, TheNoneOriginatorChangesTheSameButRaisesNothing)
{
    const SmartItem<Collection> collection = makeCollection(true);
    CollectionInterface& c = collection->asCollection();
    EventLog log;
    log.listenTo(c);
    c.addElement(L"a", makeElement(), kvo::Iid::none());
    c.addElement(L"b", makeElement(), kvo::Iid::none());
    c.swapElements(0, 1, kvo::Iid::none());
    // Removes index 1 before index 0. The other way round, index 1 would no longer exist at the
    // second call.
    c.removeElement(1, true, kvo::Iid::none());
    c.removeElement(0, true, kvo::Iid::none());
    EXPECT_TRUE(log.heard.empty());
    // The silent calls still did their work: two elements were added and both are gone.
    EXPECT_EQ(c.getNumberOfElements(), 0);
}

TEST(Collection, SwapsReportNamesBeforeTheSwapAndASelfSwapNothing)
{
    const SmartItem<Collection> collection = makeCollection(false);
    CollectionInterface& c = collection->asCollection();
    c.addElement(L"a", makeElement(), originator);
    c.addElement(L"b", makeElement(), originator);
    EventLog log;
    log.listenTo(c);
    c.swapElements(1, 1, originator);
    // The arguments come as (1, 0), yet the event reads a before b: the names follow ascending
    // index order, as they stood before the swap.
    c.swapElements(1, 0, originator);
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"7:a:b"}));
    EXPECT_EQ(c.getElement(0)->getName(), L"b");
}

TEST(Collection, GeneratesFreeNamesAndKeepsNamesThatDifferInCaseOnly)
{
    const SmartItem<Collection> collection = makeCollection(false, L"Probe ");
    CollectionInterface& c = collection->asCollection();
    for (int i = 0; i < 3; ++i)
        c.addElement(L"", makeElement(), originator);
    c.addElement(L"probe 1", makeElement(), originator);
    c.addElement(L"Probe 2", makeElement(), originator);
    // The three empty names take the numbers 1 to 3. "probe 1" is kept because it differs from
    // "Probe 1" in case. "Probe 2" is taken, and the next free number gives "Probe 4".
    const std::vector<std::wstring> expected{L"Probe 1", L"Probe 2", L"Probe 3", L"probe 1", L"Probe 4"};
    // Stops the test on a wrong count, so that the loop below does not ask for indexes that do not
    // exist.
    ASSERT_EQ(c.getNumberOfElements(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.getElement(i)->getName(), expected[i]);
}

TEST(Collection, AddingAnElementAnnouncesItsNameFirst)
{
    const SmartItem<Collection> collection = makeCollection(true);
    std::vector<std::wstring> order;
    // One listener is registered with both senders and writes to one list, which makes the order
    // between element and collection events visible. Two separate logs would lose it.
    struct Listener
    {
        std::vector<std::wstring>* order;
        void onElement(CustomizableChange& change) { order->push_back(L"name " + std::to_wstring(change.getModification())); }
        void onCollection(ChangeEvent& event) { order->push_back(L"kind " + std::to_wstring(event.getModification())); }
    } listener{&order};
    const SmartItem<Element> element = makeElement();
    element->getChangeSender().addListener(&listener, &Listener::onElement);
    collection->getChangeEventSender().addListener(&listener, &Listener::onCollection);
    collection->asCollection().addElement(L"x", element, originator);
    // The element hears of its name first, then the collection reports the addition, and last the
    // new default, as this is the first element.
    EXPECT_EQ(order, (std::vector<std::wstring>{L"name 2", L"kind 2", L"kind 9"}));
}

TEST(Collection, WithoutGeneratorATakenNameIsFatal)
{
    // Built directly instead of through makeCollection(), so there is no name generator that could
    // resolve the clash.
    SmartItem<Collection> collection(new Collection(true, false, 0, 0));
    collection->asCollection().addElement(L"a", makeElement(), originator);
    EXPECT_THROW(collection->asCollection().addElement(L"a", makeElement(), originator), kvo::FatalException);
    // The failed addition leaves the collection as it was, with the first element alone.
    EXPECT_EQ(collection->asCollection().getNumberOfElements(), 1);
}

TEST(Collection, StoredFormSharesTheDefaultWithElements)
{
    const SmartItem<Collection> collection = makeCollection(true, L"P ");
    collection->asCollection().addElement(L"a", makeElement(1), originator);
    collection->asCollection().addElement(L"b", makeElement(2), originator);
    // Chooses b explicitly. As the first element, a became the default by itself, so the checks
    // below would not show that the entry follows a change.
    collection->asCollection().setDefaultElement(1, originator);
    const SmartItem<Array> elements = collection->getElements();
    // Both entries point to one object. A copy would have to be kept in step with the element on
    // every change.
    EXPECT_EQ(collection->Array::getArray(L"Default").get(), elements->getArray(L"b").get());
    // The default keeps its name: it still points back into "elements".
    EXPECT_EQ(collection->asCollection().getDefaultElement()->getName(), L"b");
    EXPECT_EQ(collection->getStorableUid(), Uid::Collection);

    // The name generator is an entry of the array only while a transaction is open: it is there
    // after beginTransaction() and gone again after endTransaction().
    collection->beginTransaction();
    EXPECT_TRUE(collection->Array::contains(L"Name generator"));
    EXPECT_EQ(collection->Array::getStorable(L"Name generator")->toArray()->getWString(L"Prefix"), L"P ");
    collection->endTransaction(true);
    EXPECT_FALSE(collection->Array::contains(L"Name generator"));
}

TEST(Collection, DeepCopyHasItsOwnElementsDefaultAndGenerator)
{
    const SmartItem<Collection> collection = makeCollection(true, L"Bar ");
    collection->asCollection().addElement(L"", makeElement(1), originator);
    collection->asCollection().addElement(L"", makeElement(2), originator);
    collection->asCollection().setDefaultElement(1, originator);

    // deepCopy() answers a more general pointer type, so the result is cast back before it can be
    // used as a collection.
    const SmartItem<Collection> copy = kvo::Cast::dynamicPointerCast<Collection>(collection->deepCopy(true, false));
    CollectionInterface& c = copy->asCollection();
    ASSERT_EQ(c.getNumberOfElements(), 2);
    const SmartItem<Element> copiedDefault = c.getDefaultElement();
    // Ends the test here if the copy has no default, as the next lines use the pointer.
    ASSERT_TRUE(copiedDefault);
    EXPECT_EQ(copiedDefault->getName(), L"Bar 2");
    // The default must be the copy's own second element. A separately copied object would have the
    // right name and value too, so the addresses are compared.
    EXPECT_EQ(copiedDefault.get(), c.getElement(1).get());
    EXPECT_NE(copiedDefault.get(), collection->asCollection().getDefaultElement().get());
    EXPECT_EQ(copiedDefault->getInt(L"value"), 2);
    // The source holds its own default again after the copy.
    EXPECT_EQ(collection->asCollection().getDefaultElement().get(), collection->asCollection().getElement(1).get());
    // The copy's generator counts in the copy's own elements.
    c.addElement(L"", makeElement(), originator);
    // The copy already holds "Bar 1" and "Bar 2", so the next name is "Bar 3". The source still
    // has two elements.
    EXPECT_EQ(c.getElement(2)->getName(), L"Bar 3");
    EXPECT_EQ(collection->asCollection().getNumberOfElements(), 2);
}

TEST(Collection, CopyDefaultElementAddsADeepCopyUnderAFreeNameAsTheDefault)
{
    const SmartItem<Collection> collection = makeCollection(true);
    // The log is attached after this addition, so it shows the events of the copying alone.
    collection->asCollection().addElement(L"Tool7", makeElement(7), originator);
    EventLog log;
    log.listenTo(*collection);
    collection->asCollection().copyDefaultElement(originator);
    ASSERT_EQ(collection->asCollection().getNumberOfElements(), 2);
    const SmartItem<Element> current = collection->asCollection().getDefaultElement();
    EXPECT_EQ(current->getName(), L"1");   // the copy is added under the empty name
    EXPECT_EQ(current->getInt(L"value"), 7);
    // Same value but another object: the original at index 0 is not reused.
    EXPECT_NE(current.get(), collection->asCollection().getElement(0).get());
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"2:1:", L"9:1:"}));
}

TEST(Collection, TakeOverGivesATakenNameAGeneratedOne)
{
    const SmartItem<Collection> here = makeCollection(true);
    const SmartItem<Collection> there = makeCollection(true);
    here->asCollection().addElement(L"a", makeElement(1), originator);
    there->asCollection().addElement(L"a", makeElement(2), originator);
    there->asCollection().addElement(L"c", makeElement(3), originator);
    // Before the call there is a = 1 here, and a = 2 and c = 3 there. The second a is renamed to
    // "a 1" and lands at index 1, c follows, and the other collection ends empty.
    here->takeOverElements(*there, false, originator);
    CollectionInterface& c = here->asCollection();
    ASSERT_EQ(c.getNumberOfElements(), 3);
    EXPECT_EQ(c.getElement(1)->getName(), L"a 1");
    EXPECT_EQ(c.getElement(1)->getInt(L"value"), 2);
    EXPECT_EQ(there->asCollection().getNumberOfElements(), 0);
    // The other's default was "a", which is not found under that name here any more; the rules
    // look it up all the same, so the default stays where it was.
    EXPECT_EQ(c.getDefaultElement()->getInt(L"value"), 1);
}

TEST(Collection, AnElementChangeIsReportedAsKind3)
{
    const SmartItem<Collection> collection = makeCollection(false);
    const SmartItem<Element> element = makeElement();
    collection->asCollection().addElement(L"a", element, originator);
    EventLog log;
    log.listenTo(*collection);
    element->setInt(L"value", 3, originator);
    // The third part is the uid of the element's own event, which the collection passes on inside
    // its kind 3 event.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"3:a:" + std::to_wstring(Uid::CustomizableChange)}));
}

TEST(Collection, DumpListsTheElementsBetweenMarkers)
{
    const SmartItem<Collection> collection = makeCollection(false);
    collection->asCollection().addElement(L"a", makeElement(), originator);
    const std::wstring text = dumpOf(*collection);
    EXPECT_NE(text.find(L"*** Collection elements (start) ***\r\n[0] Element name: a\r\n"), std::wstring::npos);
    // The end marker has a blank before the line break, unlike the start marker, and the search
    // depends on it.
    EXPECT_NE(text.find(L"*** Collection elements (end) *** \r\n"), std::wstring::npos);
}

TEST(Collection, FactoryMakesCollectionsAndNameGenerators)
{
    // The factory hands out a raw pointer, and the unique_ptr takes over its deletion.
    std::unique_ptr<kvo::Identifiable> collection(StorableFactory::create(Uid::Collection));
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getUid(), Uid::Collection);
    // The uid is only a number the object reports, so the real class is checked as well.
    EXPECT_NE(dynamic_cast<Collection*>(collection.get()), nullptr);
    std::unique_ptr<kvo::Identifiable> generator(StorableFactory::create(Uid::SimpleNameGenerator));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->getUid(), Uid::SimpleNameGenerator);
}

TEST(Collection, LinkingAReferenceToAnElementIsReportedAsKind1)
{
    const SmartItem<Collection> collection = makeCollection(false);
    collection->asCollection().addElement(L"a", makeElement(), originator);
    EventLog log;
    log.listenTo(*collection);
    ReferenceOptions options;
    options.link = true;
    options.usage = 1;
    std::unique_ptr<ArrayElementReference> reference = collection->getElements()->getReferenceTo(0, options);
    ASSERT_TRUE(reference);
    // Setting up the link is enough to raise kind 1. The addition is not in the log because it
    // happened before.
    EXPECT_EQ(log.heard, (std::vector<std::wstring>{L"1:a:"}));
    // The link is counted in the element's display name.
    EXPECT_EQ(collection->asCollection().getElement(0)->getDisplayName().getReferenceCount(), 1);
}

namespace {

// The smallest list element that can be created, used to set list elements apart from plain ones.
class TestListElement : public ListElement
{
public:
    bool getKindFlag() const override { return true; }
};

} // namespace

TEST(Element, DisplayNameShowsTheNameAndOnlyAListElementShowsACountOfNone)
{
    SmartItem<Array> owner(new Array);
    const SmartItem<Element> element = makeElement();
    SmartItem<TestListElement> listElement(new TestListElement);
    owner->addArray(L"plain", element, kvo::Iid::none());
    owner->addArray(L"listed", listElement, kvo::Iid::none());
    const DisplayName plain = element->getDisplayName();
    EXPECT_EQ(plain.getName(), L"\xE000plain");
    // A plain element without references has no count at all, while the list element below has
    // one, and it is 0.
    EXPECT_FALSE(plain.hasReferenceCount());
    const DisplayName listed = listElement->getDisplayName();
    EXPECT_EQ(listed.getName(), L"\xE000listed");
    EXPECT_EQ(listed.getReferenceCount(), 0);
    // A list element takes any value in any element.
    listElement->setActive(true);
    listElement->addInt(L"x", 1, originator);
    // The entry was added as an int and now takes a text, which must not be refused as a type
    // mismatch.
    EXPECT_NO_THROW(listElement->setWString(L"x", L"text", originator));
}

namespace {

// Its generator refuses every name.
class RefusingCollection : public Collection
{
protected:
    std::wstring generateElementName_L(const Element&, const std::wstring&) override
    {
        throw kvo::makeException(msg::CollectionFunctionMustBeImplementedInDerivedClass, {},
                                 KVO_HERE(FNC_addElement, CLS_Collection));
    }
};

} // namespace

TEST(Collection, AFailedNameGenerationIsMessage49WithTheCauseAndAddsNothing)
{
    SmartItem<RefusingCollection> collection(new RefusingCollection);
    // The name is still free, so the refusing generator is not asked and the element goes in. This
    // gives the next call a name to clash with.
    collection->asCollection().addElement(L"a", makeElement(), originator);
    try {
        // The name is taken now. The generator raises 48, and the collection wraps it as the cause
        // of its own message 49.
        collection->asCollection().addElement(L"a", makeElement(), originator);
        // Reached only if no exception came. Without it, a silent success would skip the checks in
        // the handler.
        FAIL() << "nothing raised";
    } catch (const kvo::Exception& failure) {
        EXPECT_EQ(failure.getMessage()->number, 49);
        // Must hold before the next line dereferences the cause.
        ASSERT_NE(failure.getCause(), nullptr);
        EXPECT_EQ(failure.getCause()->getMessage()->number, 48);
        // The outer exception names the function that corrects names, not the addElement of the
        // inner one.
        EXPECT_EQ(failure.getFunction(), &FNC_correctElementNameIfNecessary_L);
    }
    EXPECT_EQ(collection->asCollection().getNumberOfElements(), 1);
}

TEST(Element, AListElementsParameterAlwaysHasTransferableBehaviour4)
{
    SmartItem<TestListElement> listElement(new TestListElement);
    const SmartItem<Parameter> parameter =
        listElement->createParameter(L"id", L"Name", ParameterOptions(true, true), L"", L"", L"", 1);
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->getUid(), Uid::CustomizableParameter);
    // None of the arguments above is a 4, so the value comes from the list element itself.
    EXPECT_EQ(parameter->getTransferableDataBehavior(), 4);
}
