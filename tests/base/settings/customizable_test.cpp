/*
 * Checks how Customizable objects announce changes, copy themselves and handle references. Record
 * listens to its own change sender and writes what it hears into a Journal shared by the records
 * of a test, so order, path and lock state can be compared as text. Changes are announced only by
 * active objects, and owners hear them before the object that changed. Several tests end by
 * checking that the write depth is back at 0, so no lock is left behind, even after an exception.
 */
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::base;

namespace {

// Records which object heard which change, in the order heard.
struct Journal
{
    std::vector<std::wstring> heard;
};

class Record : public Customizable
{
public:
    // Registers the object as listener of its own sender; together with the shared journal this
    // shows where in the order each object hears a change.
    Record(const std::wstring& name, Journal& journal) : m_name(name), m_journal(&journal)
    {
        getChangeSender().addListener(this, &Record::onChange);
    }
    // Registers the new object itself, so a copy reports its own changes. It writes to the same
    // journal under the same name as its source.
    Record(const Record& source, CopyInfo* info) : Customizable(source, info), m_name(source.m_name), m_journal(source.m_journal)
    {
        getChangeSender().addListener(this, &Record::onChange);
    }

    // Writes name, path and write depth, for example "leaf:value:0". A missing path gives an empty
    // middle part, and a depth above 0 would show that the listener ran while the write lock was
    // held.
    void onChange(CustomizableChange& change)
    {
        std::wstring path;
        if (change.getPath())
            path = change.getPath()->toWString();
        m_journal->heard.push_back(m_name + L":" + path + L":" + std::to_wstring(getLock()->getWriteDepth()));
    }

    int m_initialised = 0;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override
    {
        return SmartItem<Customizable>(new Record(*this, info));
    }
    void onInitialize() override
    {
        ++m_initialised;
        // Uses an originator that would normally be announced, so the initialise test can show
        // that changes made in here stay silent.
        setInt(L"value", 5, kvo::Iid());
    }

private:
    std::wstring m_name;
    // Not owned. The tests declare the Journal before the records, so it is destroyed after them.
    Journal* m_journal;
};

// Does not make copies of its own class.
class Careless : public Customizable
{
};

// A default Iid counts as a real originator: changes made with it are announced, unlike those made
// with Iid::none().
const kvo::Iid originator;

} // namespace

TEST(Customizable, InactiveObjectRaisesNothing)
{
    Journal journal;
    SmartItem<Record> record(new Record(L"r", journal));
    // setActive is not called, so neither adding nor changing the element reaches the listener.
    record->addInt(L"value", 1, originator);
    record->setInt(L"value", 2, originator);
    EXPECT_TRUE(journal.heard.empty());
}

TEST(Customizable, OneSetRaisesOneChangeOwnersTopmostFirstOwnListenersLast)
{
    Journal journal;
    SmartItem<Record> top(new Record(L"top", journal));
    SmartItem<Record> middle(new Record(L"middle", journal));
    SmartItem<Record> leaf(new Record(L"leaf", journal));
    // Ownership makes the path: each owner puts the identifier of the element that holds the child
    // in front, so "value" becomes "leaf.value" in middle and "middle.leaf.value" in top.
    top->addArray(L"middle", SmartItem<Array>(middle.get()), originator);
    middle->addArray(L"leaf", SmartItem<Array>(leaf.get()), originator);
    leaf->addInt(L"value", 1, originator);
    top->setActive(true);
    middle->setActive(true);
    leaf->setActive(true);

    leaf->setInt(L"value", 2, originator);
    ASSERT_EQ(journal.heard.size(), 3u);
    // Each hears it unlocked; the path grows on the way up.
    EXPECT_EQ(journal.heard[0], L"top:middle.leaf.value:0");
    EXPECT_EQ(journal.heard[1], L"middle:leaf.value:0");
    EXPECT_EQ(journal.heard[2], L"leaf:value:0");

    // The chain ends at the first inactive owner.
    journal.heard.clear();
    // top is still active, but the change would have to pass through middle, so top hears nothing
    // either.
    middle->setActive(false);
    leaf->setInt(L"value", 3, originator);
    EXPECT_EQ(journal.heard, (std::vector<std::wstring>{L"leaf:value:0"}));
}

TEST(Customizable, NoneOriginatorAndWritesInProgressRaiseNothingByThemselves)
{
    Journal journal;
    SmartItem<Record> record(new Record(L"r", journal));
    record->addInt(L"a", 1, originator);
    record->addInt(L"b", 1, originator);
    record->setActive(true);
    record->setInt(L"a", 2, kvo::Iid::none());
    EXPECT_TRUE(journal.heard.empty());
    {
        // While the lock is held, the two writes raise nothing. Only the change posted by hand is
        // heard, so the new value of "a" is never announced.
        WriteLockGuard guard(*record);
        record->setInt(L"a", 3, originator);
        record->setInt(L"b", 3, originator);
        EXPECT_TRUE(journal.heard.empty());
        const std::wstring id = L"b";
        record->notifyChange(originator, &id, 0, true);   // what the guard holder posts
        // Ends the lock before the journal is checked; the recorded depth 0 shows that the
        // listener was called after the release.
        guard.end();
    }
    EXPECT_EQ(journal.heard, (std::vector<std::wstring>{L"r:b:0"}));
}

TEST(Customizable, TransactionChangesArriveAfterItEnds)
{
    Journal journal;
    SmartItem<Record> record(new Record(L"r", journal));
    record->addInt(L"a", 1, originator);
    record->setActive(true);
    record->beginTransaction();
    EXPECT_TRUE(record->isWrittenByCurrentThread());
    record->setInt(L"a", 2, originator);   // not announced element by element
    const std::wstring first = L"a";
    // No element "b" was added to this record; notifyChange passes on the identifier it is given.
    const std::wstring second = L"b";
    record->notifyChange(originator, &first, 0, true);
    record->notifyChange(originator, &second, 0, true);
    EXPECT_TRUE(journal.heard.empty());
    // Both posted changes are delivered now, in the order posted and with the lock released, as
    // the depth 0 in each entry shows.
    record->endTransaction(true);
    EXPECT_EQ(journal.heard, (std::vector<std::wstring>{L"r:a:0", L"r:b:0"}));
    EXPECT_EQ(record->getOperation(), 0);
}

TEST(Customizable, InitialiseSwitchesActiveAndItsOwnChangesRaiseNothing)
{
    Journal journal;
    SmartItem<Record> record(new Record(L"r", journal));
    record->addInt(L"value", 1, originator);
    // Runs onInitialize once, which turns the 1 into 5, and leaves the object active with no
    // deferred changes waiting.
    record->initialise();
    EXPECT_TRUE(record->isActive());
    EXPECT_EQ(record->m_initialised, 1);
    EXPECT_EQ(record->getInt(L"value"), 5);
    EXPECT_TRUE(journal.heard.empty());
    EXPECT_EQ(record->getDeferredNotifications(), nullptr);
}

TEST(Customizable, DeepCopyMakesObjectsOfTheirOwnClass)
{
    Journal journal;
    SmartItem<Record> top(new Record(L"top", journal));
    SmartItem<Record> leaf(new Record(L"leaf", journal));
    top->addArray(L"leaf", SmartItem<Array>(leaf.get()), originator);
    leaf->addInt(L"value", 1, originator);
    top->setActive(true);
    leaf->setActive(true);

    SmartItem<Array> copy = top->deepCopy(false, false);
    ASSERT_TRUE(copy);
    EXPECT_NE(dynamic_cast<Record*>(copy.get()), nullptr);
    SmartItem<Array> copiedLeaf = copy->getArray(L"leaf");
    EXPECT_NE(copiedLeaf.get(), leaf.get());
    EXPECT_NE(dynamic_cast<Record*>(copiedLeaf.get()), nullptr);
    // The copy takes over the active state that the source leaf had.
    EXPECT_TRUE(dynamic_cast<Record*>(copiedLeaf.get())->isActive());
    EXPECT_EQ(copiedLeaf->getInt(L"value"), 1);
    EXPECT_EQ(top->getLock()->getWriteDepth(), 0);
}

TEST(Customizable, DeepCopyReferencesPointIntoTheCopy)
{
    Journal journal;
    SmartItem<Record> top(new Record(L"top", journal));
    SmartItem<Record> leaf(new Record(L"leaf", journal));
    top->addArray(L"leaf", SmartItem<Array>(leaf.get()), originator);
    leaf->addInt(L"t", 3, originator);
    // The path starts at the base, here top, so it reads "leaf.t" although the reference is stored
    // in leaf itself.
    ArrayElementReference reference(TypeInfo(ValueTypeCode::Int, int16_t{0}), WStringPath(L"leaf.t", L"."),
                                    top.get(), 1);
    leaf->addReference(L"r", reference, originator);

    SmartItem<Array> copy = top->deepCopy(true, false);
    SmartItem<Array> copiedLeaf = copy->getArray(L"leaf");
    Reference& copied = copiedLeaf->getValue(L"r")->getReference();
    // The copied reference must start at the new top; if it kept the old base, writing through it
    // would change the source.
    EXPECT_EQ(copied.getBase(), static_cast<LinkParentBase*>(copy.get()));
    EXPECT_EQ(copied.getLinkedItem(), copiedLeaf->getLink(L"t"));
    // Writes through the reference: the copy's t becomes 9 while the source keeps 3.
    copiedLeaf->getValue(L"r")->fromInt(9, false);
    EXPECT_EQ(copiedLeaf->getInt(L"t"), 9);
    EXPECT_EQ(leaf->getInt(L"t"), 3);
}

TEST(Customizable, CloneOfAClassWithoutItsOwnCopyFailsTheClassCheck)
{
    SmartItem<Careless> careless(new Careless);
    try {
        careless->deepCopy(false, false);
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        // Messages are told apart by address, so this checks for one particular message object,
        // not for its text.
        EXPECT_EQ(exception.getMessage(), &msg::CloneFunctionIsNotImplementedCorrectly);
    }
    // The lock taken for the copy must also be released when the copy fails.
    EXPECT_EQ(careless->getLock()->getWriteDepth(), 0);
}

TEST(Customizable, ReferencesToThisNeedAnOwnerAndTheSameType)
{
    Journal journal;
    SmartItem<Record> top(new Record(L"top", journal));
    SmartItem<Record> leaf(new Record(L"leaf", journal));
    try {
        // Has to run before leaf is added to top, because the missing owner is what makes it fail.
        leaf->getReferenceToThis(ReferenceOptions());
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::CustomizableMustHaveOwner);
    }
    top->addInt(L"first", 1, originator);
    top->addArray(L"leaf", SmartItem<Array>(leaf.get()), originator);
    ReferenceOptions options;
    options.base = top.get();
    // The qualified call takes the type as Array reports it, which matches leaf; the path is then
    // relative to the base set in options.
    std::unique_ptr<ArrayElementReference> reference = leaf->referTo(leaf->Array::getTypeInfo(), options);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getPath().toWString(), L"leaf");
    try {
        // Same options but the type Int for an object that is an array, so only the type can be
        // the cause of the failure.
        leaf->referTo(TypeInfo(ValueTypeCode::Int, int16_t{0}), options);
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::UnmatchingTypes);
    }
    EXPECT_EQ(leaf->getLock()->getWriteDepth(), 0);
}

TEST(Customizable, CountsUnlinkedReferencesOfTheChosenUsages)
{
    Journal journal;
    SmartItem<Record> top(new Record(L"top", journal));
    SmartItem<Record> leaf(new Record(L"leaf", journal));
    top->addArray(L"leaf", SmartItem<Array>(leaf.get()), originator);
    leaf->addInt(L"t", 3, originator);
    ArrayElementReference linked(TypeInfo(ValueTypeCode::Int, int16_t{0}), WStringPath(L"leaf.t", L"."), top.get(), 1);
    // Names an element that leaf does not have, so this reference stays without a target and is
    // the single one to be counted.
    ArrayElementReference dangling(TypeInfo(ValueTypeCode::Int, int16_t{0}), WStringPath(L"leaf.none", L"."), top.get(), 1);
    leaf->addReference(L"linked", linked, originator);
    leaf->addReference(L"dangling", dangling, originator);
    ASSERT_NE(leaf->getValue(L"linked")->getReference().getItemNoThrow(), nullptr);
    EXPECT_EQ(leaf->getValue(L"dangling")->getReference().getItemNoThrow(), nullptr);
    // Each flag selects one kind of usage. Both references fall under the first flag: with it the
    // count is 1, and with only the other four it is 0. The call on top also finds references
    // stored in leaf.
    EXPECT_EQ(top->countUnlinkedReferences(false, false, false, false, false), 0);
    EXPECT_EQ(top->countUnlinkedReferences(true, false, false, false, false), 1);
    EXPECT_EQ(top->countUnlinkedReferences(false, true, true, true, true), 0);
    EXPECT_TRUE(leaf->hasOwnerElement());
    EXPECT_FALSE(top->hasOwnerElement());
    EXPECT_EQ(leaf->getOwnerLocked().get(), static_cast<Array*>(top.get()));
}

TEST(Customizable, PasteDefaultsAndIdentity)
{
    SmartItem<Customizable> object(new Customizable);
    SmartItem<Array> source(new Array);
    EXPECT_TRUE(object->isPasteAllowed(*source, 0));
    // The base class allows a paste but performs none, and makeCopy gives an empty handle; derived
    // classes have to supply the real work.
    EXPECT_FALSE(object->pasteFrom(*source, 0));
    EXPECT_FALSE(object->makeCopy());
    EXPECT_EQ(object->getUid(), 0x2002Fu);
    EXPECT_EQ(object->getStorableUid(), 0x2002Fu);
    // The qualified call bypasses the virtual override and gives the uid of Array itself, which
    // the object must accept as a base class.
    EXPECT_TRUE(object->isSubclassOf(object->Array::getUid()));
    EXPECT_EQ(object->getTypeConversionMode(), Array::Strict);
    EXPECT_FALSE(object->isActive());
}
