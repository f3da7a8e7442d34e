/*
 * Checks the smaller parts around Array: the text and copies of ArrayChange, the text, comparison
 * and moving of ArrayElement, and equality of TypeInfo. The objects are mostly built directly,
 * without an array around them, so an element's index is whatever its constructor was given. Text
 * is compared character by character, tabs and prefixes included, so a change in the format shows
 * up here.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/arrayelement.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/scalarvalues.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::argumentOf;
using kvo::test::thrownBy;

namespace {

std::wstring dumpOf(const Event& event)
{
    WStringWriter writer;
    event.dump(writer);
    return writer.getString();
}

// The value differs from one Iid to another, so the expected text has to be built at run time from
// the sender in use.
std::wstring iidText(const kvo::Iid& iid)
{
    return L"Iid(" + std::to_wstring(iid.getValue()) + L")";
}

} // namespace

TEST(ArrayChangeDump, WritesKindIndicesIdentifiersAndMark)
{
    const kvo::Iid sender;
    const kvo::Iid null = kvo::Iid::null();
    const std::wstring a = L"a", b = L"b";
    const std::wstring tail = L", CompositeNotification, Sender = " + iidText(sender);
    const struct { ArrayChange change; std::wstring dump; } cases[] = {
        {ArrayChange(ArrayChange::Size, sender, null, false), L"ArrayChange, Subject = Size" + tail},
        {ArrayChange(19, sender, null, false), L"ArrayChange, Subject = 19" + tail},
        {ArrayChange(-1, sender, null, false), L"ArrayChange, Subject = -1" + tail},
        {ArrayChange(ArrayChange::SwapArrayElements, sender, 0, 2, null),
         L"ArrayChange, Subject = SwapArrayElements, Index1 = 0, Index2 = 2" + tail},
        {ArrayChange(ArrayChange::Id, sender, 3, &a, &b, null),
         L"ArrayChange, Subject = Id, Index1 = 3, Id1 = L\"a\", Id2 = L\"b\"" + tail},
        {ArrayChange(ArrayChange::Request, sender, null, true),
         L"ArrayChange, Subject = Request, *** NEEDS ADJUSTMENT ***" + tail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dumpOf(c.change), c.dump);
}

TEST(ArrayChangeDump, CopyLosesTheMultiValueAndKeepsTheRest)
{
    const MultiDouble value(2.5);
    const std::wstring a = L"a";
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::MultiValue, kvo::Iid(), 4, &a, kvo::Iid(), &value));
    ASSERT_NE(change->getMultiValue(), nullptr);
    change->prependToPath(L"a");
    std::unique_ptr<ArrayChange> copy(change->createClone());
    // The clone answers nullptr for the multi value, so code that keeps a clone must read the
    // multi value from the original change. Kind, index, identifier and path are carried over.
    EXPECT_EQ(copy->getMultiValue(), nullptr);
    EXPECT_EQ(copy->getKind(), ArrayChange::MultiValue);
    EXPECT_EQ(copy->getIndex1(), 4);
    EXPECT_EQ(*copy->getId1(), L"a");
    EXPECT_EQ(copy->getPath()->toWString(), L"a");
    EXPECT_EQ(copy->getUid(), 0x2002Bu);
    EXPECT_TRUE(copy->isSubclassOf(0x20033));
}

TEST(ArrayElementDump, PlainAndVerboseLines)
{
    ArrayElement element(new Int(5), 3);
    element.setId(L"x");
    EXPECT_EQ(element.toWString(false), L"[3]\t\"x\"\t = 5");
    // The verbose form adds the type name in brackets and writes the identifier with an L prefix.
    EXPECT_EQ(element.toWString(true), L"[3]\tL\"x\"\t = (Int)\t 5");

    // The plain form marks the type by literal style alone: quotes for characters and an L suffix
    // for both Long and ULong. An empty ArrayValue leaves nothing after the equals sign.
    const struct { ValueType* value; std::wstring plain; } cases[] = {
        {new Char('c'), L"[0]\t = 'c'"},
        {new WChar(L'w'), L"[0]\t = L'w'"},
        {new Long(-7), L"[0]\t = -7L"},
        {new ULong(7), L"[0]\t = 7L"},
        {new ArrayValue(), L"[0]\t = "},
    };
    for (const auto& c : cases) {
        ArrayElement anonymous(c.value, 0);
        EXPECT_EQ(anonymous.toWString(false), c.plain);
    }
    const SmartItem<Array> nested(new Array);
    nested->addElement(new Int(1), nullptr, kvo::Iid::none());
    ArrayElement holder(new ArrayValue(nested), 1);
    EXPECT_EQ(holder.toWString(true), L"[1]\t = (Array)\t Array[1]");

    ArrayElement length(new Double(2.0), 2);
    length.getValue()->setQuantityId(1);
    const std::wstring verbose = length.toWString(true);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves open what the quantity adds after the comma.
    EXPECT_EQ(verbose.rfind(L"[2]\t = (Double, ", 0), 0u) << verbose;
}

TEST(ArrayElementIdentity, ComparesIdentifiersBeforeValues)
{
    ArrayElement withId(new Int(1), 0), withoutId(new Int(1), 1), other(new Int(2), 2);
    withId.setId(L"a");
    // An element with an identifier ranks above one without, and two without are equal. If both
    // have one, the texts decide: "a" against "b" gives -11.
    EXPECT_EQ(withId.compareIds(withoutId), 11);
    EXPECT_EQ(withoutId.compareIds(withId), -11);
    EXPECT_EQ(withoutId.compareIds(other), 0);
    other.setId(L"b");
    EXPECT_EQ(withId.compareIds(other), -11);
    // Both hold 1, so they are equal by value; passing true brings in the identifiers first and
    // yields 11.
    EXPECT_EQ(withId.compare(withoutId, false), 0);
    EXPECT_EQ(withId.compare(withoutId, true), 11);
    EXPECT_LT(withoutId.compare(other, false), 0);

    const kvo::Exception error = thrownBy([&] { withoutId.getId(); });
    EXPECT_TRUE(error.matchesAll(&msg::ElementWithIndexHasNoIdentifier, &FNC_getId, &CLS_ArrayElement, nullptr, 0, 0));
    EXPECT_EQ(argumentOf(error, 0), L"1");
    EXPECT_EQ(withoutId.getIndexText(), L"[1]");
}

TEST(ArrayElementIdentity, MoveTakesValueIdentifierAndIndex)
{
    ArrayElement source(new Int(4), 7), target(new Int(1), 0);
    target.setId(L"old");
    // The target takes the state of the source as it is: its own "old" is dropped because the
    // source has no identifier, and its index changes from 0 to 7. The source is left with a null
    // value, so it must not be read as a value afterwards.
    target.moveFrom(source);
    EXPECT_EQ(source.getValue(), nullptr);
    EXPECT_FALSE(target.hasId());
    EXPECT_EQ(target.getValue()->toInt(false), 4);
    EXPECT_EQ(target.getElementIndex(), 7);
}

TEST(TypeInfoEquality, StorableWithoutClassUidEqualsNothing)
{
    const TypeInfo storable(161, int16_t{0});
    // Not even equal to itself, so a search by equality cannot find such an entry. With a class
    // uid, as in the next case, equality works normally.
    EXPECT_FALSE(storable == storable);
    const TypeInfo stored(0x20013u, 161);
    EXPECT_TRUE(stored == stored);
    EXPECT_TRUE(TypeInfo(101, int16_t{1}) == TypeInfo(101, int16_t{1}));
    EXPECT_FALSE(TypeInfo(101, int16_t{1}) == TypeInfo(101, int16_t{2}));
}
