/*
 * Fills an ArrayDependencyList by hand with what a reader of stored data records, then has it
 * build the array tree. Items are added with an id, a kind, their content, a class uid and the id
 * of their container; links then say which element of which owner receives an item. Root, versions
 * and any reference records must be in place before getData, which fills the placeholder elements
 * in place, resolves the references and returns the root. A failed construction comes out as
 * UnableToConstructData, with the specific reason as its cause.
 */
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/array/array.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/debugoptions.h"
#include "kvo/logitem.h"
#include "tests/base/readtreetestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using kvo::Iid;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::ArrayDependencyItemType;
using kvo::base::ConversionHandler;
using kvo::base::ReferenceInfo;
using kvo::base::SmartItem;
using kvo::test::catchException;
using kvo::test::messageNumber;

namespace {

using ArrayDependencyListTest = kvo::test::ReadTreeTest;

// Used for both data versions where the age of the data should not matter; the tests about old
// data bring their own.
const VersionNumber current(1, 7, 1, 13);

// Restores a developer switch.
struct SwitchOn
{
    // The destructor sets the flag to false instead of bringing back an earlier value, so it suits
    // switches that are normally off. As a local object it also does so when an ASSERT leaves the
    // test early.
    explicit SwitchOn(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SwitchOn() { m_flag = false; }
    bool& m_flag;
};

// With both flags set the handler lets even the 0.54 data of the old-format test through, while a
// default-constructed one refuses 0.80.
SmartItem<ConversionHandler> acceptingHandler()
{
    return SmartItem<ConversionHandler>(new ConversionHandler(true, true));
}

TEST_F(ArrayDependencyListTest, ArrayWithTwoOwnersBecomesOneObjectOwnedByItsContainer)
{
    // Without this switch the note about shared data, which the end of the test looks for, cannot
    // be counted on.
    SwitchOn sharing(kvo::debug::storageLogSharing);
    const SmartItem<Array> root = placeholders({L"first", L"second"});
    const SmartItem<Array> owner7 = placeholders({L"data"});
    const SmartItem<Array> owner12 = placeholders({L"copy"});
    const SmartItem<Array> shared = placeholders({});
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    // Item 12 is added before item 7 on purpose: the result must not depend on the order in which
    // items arrive.
    m_list->addItem(12, ArrayDependencyItemType::Array, owner12, 0, 1);
    m_list->addItem(7, ArrayDependencyItemType::Array, owner7, 0, 1);
    // Item 20 names 7 as its container, although the links below put it into both 7 and 12.
    m_list->addItem(20, ArrayDependencyItemType::Array, shared, 0, 7);
    // The arguments are owner, element index and item: element 0 of the root, "first", receives
    // item 7, and element 1, "second", receives item 12.
    m_list->addLink(1, 0, 7);
    m_list->addLink(1, 1, 12);
    m_list->addLink(7, 0, 20);
    m_list->addLink(12, 0, 20);
    m_list->setRoot(root);
    setVersions(1, current, current);

    const SmartItem<ConversionHandler> handler = acceptingHandler();
    const SmartItem<Array> result = m_list->getData(handler.get(), m_log.get(), nullptr);

    EXPECT_EQ(result.get(), root.get());
    EXPECT_EQ(root->getArray(L"first").get(), owner7.get());
    // Both owners must hold the same object. Comparing addresses shows that no second copy was
    // made for the second link.
    EXPECT_EQ(owner7->getArray(L"data").get(), shared.get());
    EXPECT_EQ(owner12->getArray(L"copy").get(), shared.get());
    EXPECT_EQ(shared->getOwner().get(), owner7.get());   // its container, not the last owner
    EXPECT_EQ(root->get(), nullptr);

    ASSERT_EQ(m_log->getCount(), 1u);
    auto it = m_log->makeIterator(true);
    const kvo::LogItemBase& note = it->getCurrent();
    EXPECT_EQ(note.getMessage(), &kvo::base::msg::DevDataIsShared);
    EXPECT_EQ(note.getArguments()->getArgument(1), std::wstring(1, L'\xE000') + L"'data', 'copy'");   // placed before its owners were
}

TEST_F(ArrayDependencyListTest, NewIdsCountDownFromFFFFFFFESkippingTheReadersIds)
{
    // The reader already uses FFFFFFFD. The first request gives FFFFFFFE, the second steps over
    // the taken id and gives FFFFFFFC.
    m_list->addItem(0xFFFFFFFD, ArrayDependencyItemType::Array, placeholders({}), 0, 0);
    EXPECT_EQ(m_list->nextFreeId(), 0xFFFFFFFEu);
    EXPECT_EQ(m_list->nextFreeId(), 0xFFFFFFFCu);
}

TEST_F(ArrayDependencyListTest, StorableAndCustomizableItemsAreMadeByClassAndPutIntoTheirOwners)
{
    const SmartItem<Array> root = placeholders({L"number", L"settings"});
    // These two arrays hold just the stored elements. The class uid given to addItem decides which
    // object is made from them.
    const SmartItem<Array> stored = placeholders({});
    stored->addInt(L"value", 42, Iid::none());
    const SmartItem<Array> settings(new Array());
    settings->addInt(L"a", 1, Iid::none());
    settings->addInt(L"b", 2, Iid::none());
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    m_list->addItem(2, ArrayDependencyItemType::Storable, stored, kvo::test::testStorableUid, 0);
    m_list->addItem(3, ArrayDependencyItemType::Customizable, settings, kvo::test::testCustomizableUid, 1);
    m_list->addLink(1, 0, 2);
    m_list->addLink(1, 1, 3);
    m_list->setRoot(root);
    setVersions(1, current, current);
    // A reference to the customizable's element, as the reader records it.
    root->addNil(L"link", Iid::none());
    // The reference sits in element 2 of item 1, which is "link", after "number" and "settings".
    // Its target is the path "settings", counted from item 1.
    ReferenceInfo record;
    record.base = 1;
    record.item = L"settings";
    record.holderId = 1;
    record.elementIndex = 2;
    record.usage = 1;
    // Type and uid describe the target: an array whose class is the customizable one.
    record.type = kvo::base::ValueTypeCode::Array;
    record.uid = static_cast<int32_t>(kvo::test::testCustomizableUid);
    m_list->getReferences().push_back(record);

    const SmartItem<ConversionHandler> handler = acceptingHandler();
    // The returned root is not needed, since the tree is built inside the array that was passed to
    // setRoot.
    m_list->getData(handler.get(), m_log.get(), nullptr);

    // The placeholder must have been replaced by a Storable element, or the cast below would have
    // nothing to work on.
    ASSERT_EQ(root->getType(0), kvo::base::ValueTypeCode::Storable);
    auto* number = dynamic_cast<kvo::test::TestStorable*>(root->getStorable(0).get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_value, 42);
    const SmartItem<Array> made = root->getArray(L"settings");
    auto* customizable = dynamic_cast<kvo::test::TestCustomizable*>(made.get());
    ASSERT_NE(customizable, nullptr);
    // Holding the right elements is not enough; the object must have gone through its
    // initialisation as well.
    EXPECT_TRUE(customizable->m_initialised);
    EXPECT_EQ(customizable->getInt(L"b"), 2);
    EXPECT_EQ(settings->getSize(), 0u);   // the elements moved, they were not copied
    kvo::base::Reference& reference = root->getReference(2, kvo::base::FNC_getValue);
    ASSERT_NE(reference.getItem(), nullptr);
    // The reference must point at the very link object in the root, not at an equal one, so
    // addresses are compared.
    EXPECT_EQ(reference.getItem(), root->getLink(L"settings"));
}

TEST_F(ArrayDependencyListTest, UnknownClassUidFailsWithTheFactoryMessageAsCause)
{
    const SmartItem<Array> root = placeholders({L"x"});
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    // The content is harmless; the uid, for which the factory has no class, is what makes the
    // construction fail.
    m_list->addItem(2, ArrayDependencyItemType::Storable, placeholders({}), kvo::test::unknownUid, 0);
    m_list->addLink(1, 0, 2);
    m_list->setRoot(root);
    setVersions(1, current, current);
    const SmartItem<ConversionHandler> handler = acceptingHandler();

    const auto failure = catchException([&] { m_list->getData(handler.get(), m_log.get(), nullptr); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    // The outer exception names the construction step and its cause names the factory call, so a
    // log shows both what failed and where.
    EXPECT_STREQ(failure->getFunction()->name, "FNC_constructData");
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_STREQ(failure->getCause()->getFunction()->name, "FNC_make");
}

// Damaged data: no pass of the construction can make progress, or an element is missing.
TEST_F(ArrayDependencyListTest, DamagedOwnershipEndsWithUnableToConstructData)
{
    // The rows use plain function pointers, which works because the lambdas capture nothing; the
    // list and root come in as arguments.
    const struct
    {
        const char* name;
        void (*fill)(kvo::base::ArrayDependencyList&, const SmartItem<Array>&);
    } cases[] = {
        {"cycle",
         [](kvo::base::ArrayDependencyList& list, const SmartItem<Array>& root) {
             list.addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
             list.addItem(2, ArrayDependencyItemType::Array, placeholders({L"x"}), 0, 1);
             list.addItem(3, ArrayDependencyItemType::Array, placeholders({L"y"}), 0, 2);
             list.addLink(1, 0, 2);
             list.addLink(2, 0, 3);
             // Closes the ring: 2 waits for 3 and 3 waits for 2, so neither can be finished first.
             list.addLink(3, 0, 2);
         }},
        {"link to an undefined item",
         [](kvo::base::ArrayDependencyList& list, const SmartItem<Array>& root) {
             list.addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
             // No item 9 was ever added, so element 0 of the root has nothing to receive.
             list.addLink(1, 0, 9);
         }},
        {"owner never defined",
         [](kvo::base::ArrayDependencyList& list, const SmartItem<Array>& root) {
             list.addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
             // Here the missing id is the owner: item 2 is there, but its container 9 is not.
             list.addItem(2, ArrayDependencyItemType::Array, placeholders({}), 0, 9);
             list.addLink(9, 0, 2);
         }},
        {"element index beyond the owner",
         [](kvo::base::ArrayDependencyList& list, const SmartItem<Array>& root) {
             list.addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
             list.addItem(2, ArrayDependencyItemType::Array, placeholders({}), 0, 1);
             // The root has the single element "x" at index 0, so index 5 lies outside it.
             list.addLink(1, 5, 2);
         }},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps the damaged items of one from affecting the next.
        SmartItem<kvo::base::ArrayDependencyList> list(new kvo::base::ArrayDependencyList());
        const SmartItem<Array> root = placeholders({L"x"});
        c.fill(*list, root);
        list->setRoot(root);
        kvo::base::ArrayVersions versions;
        // Must match the id under which the cases add their root, which is 1 in all four.
        versions.rootAddress = 1;
        versions.std = versions.scd = current;
        list->setVersions(versions);
        const SmartItem<ConversionHandler> handler = acceptingHandler();
        // Passes no log, so the failure also has to be reported correctly without one.
        const auto failure = catchException([&] { list->getData(handler.get(), nullptr, nullptr); });
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData) << c.name;
        // The causes differ between the cases, so the check is just that there is one.
        EXPECT_NE(failure->getCause(), nullptr) << c.name;
    }
}

TEST_F(ArrayDependencyListTest, ReferenceThatCannotBeLinkedEndsTheRead)
{
    const SmartItem<Array> root = placeholders({L"ref"});
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    m_list->setRoot(root);
    setVersions(1, current, current);
    ReferenceInfo record;
    record.base = 1;
    // The root has no element of this name, and the data is in the current format, so no older
    // layout is tried and the read ends. Compare the old-format test below, where an unresolved
    // reference is kept.
    record.item = L"missing";
    record.holderId = 1;
    record.elementIndex = 0;
    record.usage = 1;
    record.type = kvo::base::ValueTypeCode::Long;
    m_list->getReferences().push_back(record);
    const SmartItem<ConversionHandler> handler = acceptingHandler();

    const auto failure = catchException([&] { m_list->getData(handler.get(), m_log.get(), nullptr); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    // The cause tells this failure apart from damaged ownership, which gives the same outer
    // message.
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::UnableToLinkReference);
    EXPECT_EQ(m_log->getCount(), 1u);
}

// Old data kept references in another layout: the reader tries the new places, and keeps the
// reference unresolved when none fits.
TEST_F(ArrayDependencyListTest, OldFormatReferencesAreRetriedInTheNewLayoutOrKeptUnresolved)
{
    // This version is what makes the list try other places for a reference.
    const VersionNumber oldFormat(0, 54, 0, 0);
    // Target a.b of usage 1 now lies at elements.a.Output data.Data.b.
    const SmartItem<Array> root = placeholders({L"elements", L"ref", L"lost"});
    const SmartItem<Array> elements(new Array());
    const SmartItem<Array> a(new Array());
    const SmartItem<Array> output(new Array());
    const SmartItem<Array> data(new Array());
    data->addInt(L"b", 5, Iid::none());
    output->addArray(L"Data", data, Iid::none());
    a->addArray(L"Output data", output, Iid::none());
    elements->addArray(L"a", a, Iid::none());
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    // Just the outer array is an item of the list. The arrays inside it are already attached, so
    // they need no items or links.
    m_list->addItem(2, ArrayDependencyItemType::Array, elements, 0, 1);
    m_list->addLink(1, 0, 2);
    m_list->setRoot(root);
    setVersions(1, oldFormat, oldFormat);
    ReferenceInfo record;
    record.base = 1;
    // The stored path is "a.b". The element b is found by putting "elements" in front and "Output
    // data" and "Data" between its two parts.
    record.item = L"a.b";
    record.holderId = 1;
    record.elementIndex = 1;
    record.usage = 1;
    // Takes the type from the real target, so that the type cannot be the reason for a mismatch.
    record.type = data->getType(0);
    m_list->getReferences().push_back(record);
    record.item = L"p0.p1.p2.p3.p4.p5.p6";   // seven components: three attempts
    // The same record is used again for "lost"; usage and type stay as they were, while path and
    // holding element change.
    record.elementIndex = 2;
    m_list->getReferences().push_back(record);

    const SmartItem<ConversionHandler> handler = acceptingHandler();
    // Must return normally although the second reference has no target; with current data that
    // would end the read.
    m_list->getData(handler.get(), m_log.get(), nullptr);

    kvo::base::Reference& found = root->getReference(1, kvo::base::FNC_getValue);
    EXPECT_TRUE(found.isLinked());
    // The reference now carries the path where the target was found, not the one that was stored.
    EXPECT_EQ(found.getPath().toWString(), L"elements.a.Output data.Data.b");
    kvo::base::Reference& lost = root->getReference(2, kvo::base::FNC_getValue);
    EXPECT_FALSE(lost.isLinked());
    // The root's "no owner" note, then the three failed attempts.
    EXPECT_EQ(m_log->getCount(), 4u);
}

TEST_F(ArrayDependencyListTest, IncompatibleDataVersionIsTheCauseOfTheFailure)
{
    const SmartItem<Array> root = placeholders({});
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    m_list->setRoot(root);
    const VersionNumber tooOld(0, 80, 0, 0);
    setVersions(1, tooOld, tooOld);
    // Built without the two flags of acceptingHandler, because a handler that accepts older data
    // would hide the failure this test wants.
    const SmartItem<ConversionHandler> handler(new ConversionHandler());
    const auto failure = catchException([&] { m_list->getData(handler.get(), m_log.get(), nullptr); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::IncompatibleDataVersion);
}

TEST_F(ArrayDependencyListTest, TreeOfPlainArraysProducesTheRootArray)
{
    const SmartItem<Array> root = placeholders({});
    m_list->addItem(1, ArrayDependencyItemType::Array, root, 0, 0);
    m_list->setRoot(root);
    setVersions(1, current, current);
    // The producer works on the list prepared above, so root and versions have to be set before
    // produce is called.
    SmartItem<kvo::base::ArrayProducer> producer(new kvo::base::ArrayProducer(m_list));
    const SmartItem<ConversionHandler> handler = acceptingHandler();
    // The result is the root object itself, not a copy, and a null log is accepted.
    EXPECT_EQ(producer->produce(handler.get(), nullptr, nullptr).get(), root.get());
}

} // namespace
