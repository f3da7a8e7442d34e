/*
 * Exercises Array through its public calls: lookup by index, identifier or path, the changes it
 * makes, the notifications it sends and the way nested arrays pass them upwards. Most tests build
 * an array, attach a ChangeRecorder after the setup steps, make a change and compare the recorded
 * kinds, paths and indexes in order. ProbeValue reports its own deletion, which shows that the
 * array disposes of a value it refuses. The originator given to a call decides whether listeners
 * hear of it, so the choice between the two constants below matters in each test that records
 * changes.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "tests/base/logcapture.h"
#include "tests/support/peakmemory.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::argumentOf;
using kvo::test::ChangeRecorder;
using kvo::test::ProbeValue;
using kvo::test::thrownBy;

namespace {

// Passing none makes a change without notifying listeners; null has no particular sender but is
// still announced. Swapping them would break the tests that count entries.
const kvo::Iid none = kvo::Iid::none();
const kvo::Iid null = kvo::Iid::null();

SmartItem<Array> newArray()
{
    return SmartItem<Array>(new Array);
}

// A null identifier adds an anonymous element, which can then be reached by index or by index text
// such as "[0]". The result is that of addElement, which is -1 when a hook vetoes the addition.
int addInt(Array& array, const wchar_t* identifier, int32_t value, const kvo::Iid& originator = null)
{
    if (!identifier)
        return array.addElement(new Int(value), nullptr, originator);
    const std::wstring id(identifier);
    // Passes the address of a local string, which is valid only until this function returns.
    return array.addElement(new Int(value), &id, originator);
}

int32_t intAt(Array& array, unsigned index)
{
    return array.getValue(index)->toInt(false);
}

// Refuses every addition and insertion with the veto.
class VetoingArray : public Array
{
public:
    // The veto exception does not reach the caller of addElement: it gets -1 back and the value is
    // deleted.
    void beforeAdd(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override
    {
        throw kvo::makeException(msg::VetoArrayChange, {}, KVO_HERE(FNC_addElement, CLS_Array));
    }
    // Runs for setValue, which then leaves the old value in place and deletes the one it was
    // given.
    void beforeSet(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override
    {
        throw kvo::makeException(msg::VetoArrayChange, {}, KVO_HERE(FNC_setValue, CLS_Array));
    }
};

} // namespace

// ---- Structure and lookup

TEST(ArrayStructure, NewArrayIsEmptyConvertingAndChecksIdentifiers)
{
    const SmartItem<Array> array = newArray();
    EXPECT_EQ(array->getSize(), 0u);
    EXPECT_EQ(array->getTypeConversionMode(), Array::Convert);
    EXPECT_TRUE(array->isIdentifierCheckEnabled());
    EXPECT_EQ(array->getStorableUid(), 0u);
    EXPECT_EQ(array->getUid(), 0x20018u);
    EXPECT_TRUE(array->isSubclassOf(0x20016));
    EXPECT_TRUE(array->isSubclassOf(0x20014));
    // 0x20015 is the id that an element answers to once a path has been resolved to it, so a plain
    // array has to reject it.
    EXPECT_FALSE(array->isSubclassOf(0x20015));
    EXPECT_EQ(array->getClassName(), L"Array");
}

TEST(ArrayLookup, IndexCheckOnEmptyArrayNamesTheWholeUnsignedRange)
{
    const SmartItem<Array> array = newArray();
    // The 0u suffix selects the overload taking an index; a plain 0 is also a null pointer
    // constant and could be ambiguous with an overload taking text.
    const struct { std::function<void()> call; const kvo::LogName* function; } cases[] = {
        {[&] { array->checkIndex(0, FNC_getValue); }, &FNC_getValue},
        {[&] { array->getValue(0u); }, &FNC_getValue},
        {[&] { array->getId(0u); }, &FNC_getId},
        {[&] { array->hasId(0u); }, &FNC_hasId},
        {[&] { array->remove(0u, null); }, &FNC_remove},
    };
    for (const auto& c : cases) {
        const kvo::Exception error = thrownBy(c.call);
        // The error must name the function that was called, although the same range check applies
        // to the five calls.
        EXPECT_TRUE(error.matchesAll(&msg::IndexOutOfRange, c.function, &CLS_Array, nullptr, 0, 0))
            << c.function->name;
        ASSERT_EQ(error.getArguments()->getCount(), 3);
        EXPECT_EQ(argumentOf(error, 0), L"0");
        EXPECT_EQ(argumentOf(error, 1), L"0");
        // The arguments are the requested index and the two bounds. With no elements the upper
        // bound is what 0 - 1 gives in 32-bit unsigned arithmetic, 4294967295, so the message
        // shows a range that seems to include index 0.
        EXPECT_EQ(argumentOf(error, 2), L"4294967295");
    }
}

TEST(ArrayLookup, IndexTextFindsAnonymousElementsAndUnknownKeysAreNotFound)
{
    const SmartItem<Array> array = newArray();
    addInt(*array, nullptr, 10);
    addInt(*array, nullptr, 11);
    addInt(*array, nullptr, 12);
    // No identifier equals "[1]", so the text is read as an index and finds the second element.
    EXPECT_EQ(array->findElement(L"[1]", nullptr)->getValue()->toInt(false), 11);

    // An index text past the end is reported as a missing item and not as a range error, just like
    // an unknown name or a bracket that is not closed.
    for (const wchar_t* key : {L"[9]", L"x", L"[1", L""}) {
        const kvo::Exception error = thrownBy([&] { array->findElement(key, &FNC_getValue); });
        EXPECT_TRUE(error.matchesAll(&msg::ItemNotFound, &FNC_getValue, &CLS_Array, nullptr, 0, 0)) << key;
        EXPECT_EQ(argumentOf(error, 0), key);
        EXPECT_EQ(error.getCause(), nullptr);
    }
    // Without a function the error names path resolution.
    const kvo::Exception error = thrownBy([&] { array->getIndex(L"[3]"); });
    EXPECT_TRUE(error.matchesAll(&msg::ItemNotFound, &FNC_resolvePathFrom, nullptr, nullptr, 0, 0));
}

TEST(ArrayLookup, AnIdentifierThatLooksLikeAnIndexWinsOverTheIndex)
{
    const SmartItem<Array> array = newArray();
    addInt(*array, nullptr, 0);
    addInt(*array, nullptr, 1);
    addInt(*array, nullptr, 2);
    addInt(*array, L"[2]", 3);
    // Identifiers are tried before index texts. The element at index 2 holds 2, the one named
    // "[2]" sits at index 3 and holds 3, and the lookup returns the latter.
    EXPECT_EQ(array->findElement(L"[2]", nullptr)->getValue()->toInt(false), 3);
    EXPECT_EQ(array->getIndex(L"[2]"), 3u);
}

TEST(ArrayLookup, IdentifiersAreCaseSensitive)
{
    const SmartItem<Array> array = newArray();
    addInt(*array, L"a", 1);
    EXPECT_TRUE(array->contains(L"a"));
    EXPECT_FALSE(array->contains(L"A"));
    // The identifier check is on, so this addition also proves that "A" does not count as a
    // duplicate of "a".
    addInt(*array, L"A", 2);
    EXPECT_EQ(array->getValue(L"A")->toInt(false), 2);
    const kvo::Exception error = thrownBy([&] { array->getValue(L"b"); });
    EXPECT_TRUE(error.matchesAll(&msg::ItemNotFound, &FNC_getValue, &CLS_Array, nullptr, 0, 0));
    EXPECT_EQ(argumentOf(error, 0), L"b");
}

TEST(ArrayLookup, ElementWithoutIdentifierReportsItsIndex)
{
    const SmartItem<Array> array = newArray();
    addInt(*array, L"a", 1);
    addInt(*array, nullptr, 2);
    EXPECT_TRUE(array->hasId(0));
    EXPECT_FALSE(array->hasId(1));
    EXPECT_EQ(array->getId(0u), L"a");
    // The element exists, so this is not a range or lookup error; the message carries the index
    // because there is no identifier to show.
    const kvo::Exception error = thrownBy([&] { array->getId(1u); });
    EXPECT_TRUE(error.matchesAll(&msg::ElementWithIndexHasNoIdentifier, &FNC_getId, nullptr, nullptr, 0, 0));
    EXPECT_EQ(argumentOf(error, 0), L"1");
}

TEST(ArrayIdentifierCheck, DuplicatesWithCheckOffKeepTheirOrderAndBlockReenabling)
{
    const SmartItem<Array> array = newArray();
    array->disableIdentifierCheck();
    addInt(*array, L"x", 1);
    addInt(*array, L"y", 2);
    addInt(*array, L"x", 3);
    EXPECT_EQ(array->getSize(), 3u);
    // The array now holds x=1, y=2, x=3, and a lookup by a repeated identifier returns the element
    // with the lowest index.
    EXPECT_EQ(array->getValue(L"x")->toInt(false), 1);
    // Switching the check on fails while duplicates exist and leaves it off, so callers have to
    // look at the result.
    EXPECT_FALSE(array->enableIdentifierCheck());
    EXPECT_FALSE(array->isIdentifierCheckEnabled());

    array->remove(L"x", null);   // the first one
    // With the first x gone the order is y=2, x=3. The lookup must move on to the remaining x,
    // which is now unique, and so the check can be switched on again.
    EXPECT_EQ(array->getValue(L"x")->toInt(false), 3);
    EXPECT_TRUE(array->enableIdentifierCheck());
    EXPECT_TRUE(array->isIdentifierCheckEnabled());
}

// Room reserved ahead is the element list's alone: the identifier index takes slots as identified
// elements arrive, so a reservation the elements never fill holds no slots for them.
TEST(ArrayStructure, ReserveHoldsRoomForTheElementListOnly)
{
    constexpr unsigned Count = 4 * 1024 * 1024;
    const kvo::test::PeakMemory reserved = kvo::test::measurePeakMemory(
        [] {
            // Count needs no capture because it is a constexpr constant. The result is returned as
            // text, the size followed by the first value, so that it can be compared with "1 1"
            // outside the measured code.
            SmartItem<Array> array = newArray();
            array->reserve(Count);
            addInt(*array, L"first", 1, none);
            return std::to_string(array->getSize()) + " " + std::to_string(intAt(*array, 0));
        },
        64 * 1024 * 1024);
    EXPECT_EQ(reserved.failure, "");
    EXPECT_EQ(reserved.outcome, "1 1");
    // Allows one pointer per reserved element, which is 4 * 1024 * 1024 * 8 bytes = 32 MiB with
    // 8-byte pointers, plus 1 MiB for the rest. An identifier index sized for the reservation
    // would need at least one byte more for each of the 4194304 slots and so exceed the limit.
    EXPECT_LE(reserved.peakBytes, Count * sizeof(void*) + 1024 * 1024);
}

TEST(ArrayIndexCache, IndicesStayRightAfterInsertsAndRemovalsAtTheFront)
{
    const SmartItem<Array> array = newArray();
    for (int i = 0; i < 1000; ++i)
        addInt(*array, (L"e" + std::to_wstring(i)).c_str(), i);
    const std::wstring first = L"first";
    // Moves the 1000 existing elements up by one, so an index remembered from before the insertion
    // would now be wrong by one.
    array->insertValue(0, new Int(-1), &first, null);
    EXPECT_EQ(array->getIndex(L"first"), 0u);
    // Samples the elements 0, 97, 194 and so on up to 970; element i must be found at i + 1.
    for (int i = 0; i < 1000; i += 97)
        EXPECT_EQ(array->getIndex(L"e" + std::to_wstring(i)), static_cast<unsigned>(i + 1));
    array->remove(0u, null);
    // The second removal takes e0, which became the front element when "first" was removed. That
    // leaves e1 at 0 and e999 at 998.
    array->remove(0u, null);
    EXPECT_EQ(array->getIndex(L"e1"), 0u);
    EXPECT_EQ(array->getIndex(L"e999"), 998u);
    EXPECT_EQ(intAt(*array, 998), 999);
}

TEST(ArrayTypeConversionMode, SendsOnlyWhenTheModeChanges)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    recorder.listenTo(*array);
    // The call returns the previous mode. Convert is already set, so nothing is sent.
    EXPECT_EQ(array->setTypeConversionMode(Array::Convert, null), Array::Convert);
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_EQ(array->setTypeConversionMode(Array::Force, null), Array::Convert);
    EXPECT_EQ(array->getTypeConversionMode(), Array::Force);
    EXPECT_EQ(recorder.kinds(), std::vector<int>{ArrayChange::TypeConversionMode});
}

// ---- Changes and their notifications

TEST(ArrayChanges, EachOperationSendsItsSequence)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    recorder.listenTo(*array);
    const kvo::Iid originator;
    using C = ArrayChange;
    const std::wstring b = L"b";

    addInt(*array, L"a", 1, originator);
    // Growth is announced in two steps, the element first and the size after it. The recorder is
    // emptied after each operation, so the lists below belong to one call each.
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Add, C::Size}));
    EXPECT_EQ(recorder.entries()[0].index1, 0);
    EXPECT_EQ(recorder.entries()[0].path, L"a");
    EXPECT_EQ(recorder.entries()[0].originator, originator);
    recorder.reset();

    // Puts an anonymous element in front, which moves "a" to index 1; its path component is
    // therefore the index text.
    array->insertValue(0, new Int(0), nullptr, originator);
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Insert, C::Size}));
    EXPECT_EQ(recorder.entries()[0].path, L"[0]");
    recorder.reset();

    array->setValue(0, new Int(5), &b, originator);
    // Replacing the value and naming the element in one call sends two changes, and no Size
    // because the count stays the same.
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Value, C::Id}));
    EXPECT_EQ(recorder.entries()[1].path, L"[0]");   // the old component
    recorder.reset();

    array->setValue(0, new Int(6), &b, originator);   // same identifier: no Id change
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Value}));
    recorder.reset();

    // Selects "a", which is at index 1. The second call finds it already current and sends
    // nothing.
    array->setCurrent(1u, originator);
    array->setCurrent(1u, originator);
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Current}));
    recorder.reset();

    // Removes the element in front of the current one. "a" slides from index 1 to 0 and stays
    // current, so there is no Current change.
    array->remove(0u, originator);   // not the current one
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Remove, C::Size}));
    recorder.reset();

    array->remove(L"a", originator);   // the current one
    // The selection is given up before the element goes, so a listener hears Current ahead of
    // Remove. The Remove entry still carries the index and path that the element had.
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Current, C::Remove, C::Size}));
    EXPECT_EQ(recorder.entries()[1].index1, 0);
    EXPECT_EQ(recorder.entries()[1].path, L"a");
    EXPECT_FALSE(array->hasCurrent());
    recorder.reset();

    array->clear(originator);
    // Clearing an array that is already empty is announced all the same.
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Clear, C::Size}));
    recorder.reset();

    // Setup with the none originator keeps the recorder empty, so that the next check sees the
    // changes of clear alone.
    addInt(*array, nullptr, 1, none);
    array->setCurrent(0u, none);
    array->clear(originator);
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Current, C::Clear, C::Size}));
    EXPECT_EQ(array->getSize(), 0u);
}

TEST(ArrayChanges, SwapIsOneChangeWithBothIndexes)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    addInt(*array, nullptr, 10);
    addInt(*array, L"m", 11);
    addInt(*array, nullptr, 12);
    // Attached after the additions, so that the recorder holds nothing but the swap.
    recorder.listenTo(*array);

    // Swapping an element with itself returns false and counts as no change.
    EXPECT_FALSE(array->swapArrayElements(2, 2, null));
    EXPECT_TRUE(recorder.entries().empty());

    EXPECT_TRUE(array->swapArrayElements(0, 2, null));
    ASSERT_EQ(recorder.entries().size(), 1u);
    const ChangeRecorder::Entry& entry = recorder.entries()[0];
    EXPECT_EQ(entry.kind, ArrayChange::SwapArrayElements);
    EXPECT_EQ(entry.index1, 0);
    EXPECT_EQ(entry.index2, 2);
    // The path names the second index given, while index1 and index2 carry both positions.
    EXPECT_EQ(entry.path, L"[2]");
    EXPECT_EQ(intAt(*array, 0), 12);
    EXPECT_EQ(intAt(*array, 2), 10);
    EXPECT_EQ(array->getIndex(L"m"), 1u);

    // With three elements, index 3 is the first one out of range.
    const kvo::Exception error = thrownBy([&] { array->swapArrayElements(0, 3, null); });
    EXPECT_TRUE(error.matchesAll(&msg::IndexOutOfRange, &FNC_swapArrayElements, nullptr, nullptr, 0, 0));
}

TEST(ArrayChanges, NoneOriginatorChangesButSendsNothing)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    recorder.listenTo(*array);
    const std::wstring y = L"y";
    addInt(*array, L"a", 1, none);
    addInt(*array, nullptr, 2, none);
    array->insertValue(0, new Int(0), nullptr, none);
    array->setValue(0, new Int(7), &y, none);
    array->setId(1u, L"b", none);
    array->setCurrent(0u, none);
    // At this point the array holds y=7, b=1 and an anonymous 2. The swap takes y from index 0 to
    // index 2, and the removal below finds it there by its identifier.
    array->swapArrayElements(0, 2, none);
    array->setFlags(0, 0, none);
    array->setQuantityId(0u, 1, none);
    array->setTypeConversionMode(Array::Strict, none);
    array->remove(L"y", none);
    array->clear(none);
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_EQ(array->getSize(), 0u);
}

TEST(ArrayChanges, DuplicateIdentifierRefusesTheAddAndDeletesTheValue)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    addInt(*array, L"x", 1);
    recorder.listenTo(*array);

    // Set by the destructor of ProbeValue. The array takes over the value even when the addition
    // fails, so the caller must not delete it again.
    bool deleted = false;
    const std::wstring x = L"x";
    const kvo::Exception error = thrownBy([&] { array->addElement(new ProbeValue(&deleted), &x, null); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToAdd, &FNC_addElement, &CLS_Array, nullptr, 0, 0));
    // The outer error says what could not be done and its cause says why; the identifier is found
    // in the cause. The pointer is checked first because the next lines dereference it.
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_TRUE(error.getCause()->matchesAll(&msg::ElementAlreadyExists, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_EQ(argumentOf(*error.getCause(), 0), L"x");
    EXPECT_TRUE(deleted);
    EXPECT_EQ(array->getSize(), 1u);
    EXPECT_TRUE(recorder.entries().empty());
}

TEST(ArrayChanges, DuplicateIdentifierIsAcceptedWithTheCheckOff)
{
    const SmartItem<Array> array = newArray();
    array->disableIdentifierCheck();
    addInt(*array, L"x", 1);
    addInt(*array, L"x", 2);
    EXPECT_EQ(array->getSize(), 2u);
    EXPECT_EQ(array->findElement(L"x", nullptr)->getValue()->toInt(false), 1);
}

TEST(ArrayChanges, VetoInBeforeHookRefusesSilently)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array(new VetoingArray);
    recorder.listenTo(*array);
    bool deleted = false;
    // A veto is an ordinary refusal: no exception reaches the caller, -1 takes the place of an
    // index, and the value is deleted.
    EXPECT_EQ(array->addElement(new ProbeValue(&deleted), nullptr, null), -1);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(array->getSize(), 0u);

    // appendElement is not stopped by the beforeAdd veto, which gives setValue an element to be
    // refused on.
    array->appendElement(new ArrayElement(new Int(1)));
    deleted = false;
    array->setValue(0, new ProbeValue(&deleted), nullptr, null);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(intAt(*array, 0), 1);
    EXPECT_TRUE(recorder.entries().empty());
}

TEST(ArrayChanges, InsertRefusesTheEndAndDuplicatesWithoutCause)
{
    const SmartItem<Array> array = newArray();
    bool deleted = false;
    // Insertion needs an existing element at the index, so index 0 is refused on an empty array;
    // addElement is the call for appending. Unlike a failed addition, the error has no cause.
    kvo::Exception error = thrownBy([&] { array->insertValue(0, new ProbeValue(&deleted), nullptr, null); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToInsert, &FNC_insertValue, &CLS_Array, nullptr, 0, 0));
    EXPECT_EQ(error.getCause(), nullptr);
    EXPECT_TRUE(deleted);

    addInt(*array, L"x", 1);
    const std::wstring x = L"x";
    error = thrownBy([&] { array->insertValue(0, new ProbeValue(&deleted), &x, null); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToInsert, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(deleted);

    // Now an element exists at index 0, so the insertion works and x moves to index 1.
    array->insertValue(0, new Int(0), nullptr, null);
    EXPECT_EQ(intAt(*array, 0), 0);
    EXPECT_EQ(array->getIndex(L"x"), 1u);
}

TEST(ArrayChanges, SetValueLetsTheIndexErrorThroughAndRefusesATakenIdentifier)
{
    const SmartItem<Array> array = newArray();
    addInt(*array, L"x", 1);
    addInt(*array, nullptr, 2);
    bool deleted = false;
    // A bad index is reported as such and not wrapped into UnableToSet. The value is deleted in
    // this case too.
    kvo::Exception error = thrownBy([&] { array->setValue(5, new ProbeValue(&deleted), nullptr, null); });
    EXPECT_TRUE(error.matchesAll(&msg::IndexOutOfRange, &FNC_setValue, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(deleted);

    const std::wstring x = L"x";
    error = thrownBy([&] { array->setValue(1, new ProbeValue(&deleted), &x, null); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToSet, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(intAt(*array, 1), 2);

    // An element may be given the identifier it already has; the duplicate check concerns other
    // elements. The new value may also be of another type, here Double in place of Int.
    array->setValue(0, new Double(2.5), &x, null);   // its own identifier
    EXPECT_EQ(array->getValue(L"x")->getType(), ValueTypeCode::Double);
    // The overload taking text accepts an index text as well as an identifier.
    array->setValue(L"[1]", new Int(9), null);
    EXPECT_EQ(intAt(*array, 1), 9);
}

TEST(ArrayChanges, RenamingRefusesTakenIdentifiersAndIgnoresTheSameName)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    addInt(*array, L"a", 1);
    addInt(*array, nullptr, 2);
    recorder.listenTo(*array);

    EXPECT_EQ(array->setId(0u, L"a", null), 0);
    EXPECT_TRUE(recorder.entries().empty());
    // "a" belongs to element 0, so element 1 cannot have it and stays anonymous.
    const kvo::Exception error = thrownBy([&] { array->setId(1u, L"a", null); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToSet, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(array->hasId(1));

    array->setId(L"a", L"c", null);
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_EQ(recorder.entries()[0].kind, ArrayChange::Id);
    // The path still uses the old name, so that a listener can find the element under the name it
    // knows.
    EXPECT_EQ(recorder.entries()[0].path, L"a");
    EXPECT_FALSE(array->contains(L"a"));
    EXPECT_EQ(array->getIndex(L"c"), 0u);

    // When the element to rename is missing, the error names path resolution, as it does for
    // getIndex with an unknown key.
    const kvo::Exception missing = thrownBy([&] { array->setId(L"zz", L"d", null); });
    EXPECT_TRUE(missing.matchesAll(&msg::ItemNotFound, &FNC_resolvePathFrom, nullptr, nullptr, 0, 0));
}

TEST(ArrayChanges, FlagsAndUsedSendOnlyWhenTheyChange)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array = newArray();
    addInt(*array, L"a", 1);
    recorder.listenTo(*array);
    array->setFlags(0, 4, null);   // a fresh value has flags 4
    EXPECT_TRUE(recorder.entries().empty());
    // setUsed works on the flag with value 4. The first call clears it and sends Flags; the
    // repeated call below changes nothing, which is why one entry is expected.
    array->setUsed(L"a", false, null);
    EXPECT_EQ(array->getValue(0u)->getFlags() & 4, 0);
    array->setUsed(L"a", false, null);
    EXPECT_EQ(recorder.kinds(), std::vector<int>{ArrayChange::Flags});
}

TEST(ArrayChanges, FailureInsideTheProtectedPhaseOfAnotherKindIsLogged)
{
    // A hook that fails with something else than a framework exception.
    class FailingArray : public Array
    {
    public:
        void beforeAdd(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override
        {
            throw std::runtime_error("hook");
        }
    };
    // Has to exist before the failing call in order to record what is logged.
    kvo::test::LogCapture capture;
    const SmartItem<Array> array(new FailingArray);
    bool deleted = false;
    // The exception reaches the caller with its own type, neither swallowed like a veto nor
    // wrapped like a duplicate. The log entry is what tells that an addition failed.
    EXPECT_THROW(array->addElement(new ProbeValue(&deleted), nullptr, null), std::runtime_error);
    EXPECT_TRUE(deleted);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].message, &msg::UnableToAdd);
    EXPECT_EQ(capture.entries()[0].type, kvo::LogType::Error);
}

// ---- Nested Arrays

TEST(ArrayNesting, ChangeThreeLevelsDownReachesEveryListenerWithItsPath)
{
    ChangeRecorder rootRecorder, middleRecorder, leafRecorder;
    const SmartItem<Array> root = newArray();
    const SmartItem<Array> middle = newArray();
    const SmartItem<Array> leaf = newArray();
    const std::wstring a = L"a";
    root->addElement(new ArrayValue(middle), &a, null);
    // An array becomes an element by being wrapped in an ArrayValue. The listeners are attached
    // after the nesting is complete, so these additions are not recorded.
    middle->addElement(new ArrayValue(leaf), nullptr, null);   // anonymous: "[0]"
    rootRecorder.listenTo(*root);
    middleRecorder.listenTo(*middle);
    leafRecorder.listenTo(*leaf);

    const kvo::Iid originator;
    addInt(*leaf, L"x", 1, originator);

    const std::vector<int> sequence{ArrayChange::Add, ArrayChange::Size};
    EXPECT_EQ(leafRecorder.kinds(), sequence);
    EXPECT_EQ(middleRecorder.kinds(), sequence);
    EXPECT_EQ(rootRecorder.kinds(), sequence);
    EXPECT_EQ(leafRecorder.entries()[0].path, L"x");
    // On the way up each level puts the component of its own element in front: "x" becomes "[0].x"
    // in the middle and "a.[0].x" at the root.
    EXPECT_EQ(middleRecorder.entries()[0].path, L"[0].x");
    EXPECT_EQ(rootRecorder.entries()[0].path, L"a.[0].x");
    // A Size change concerns the leaf array as a whole, so its path ends at the leaf and has no
    // component for x.
    EXPECT_EQ(rootRecorder.entries()[1].path, L"a.[0]");
    EXPECT_EQ(rootRecorder.entries()[0].originator, originator);
}

TEST(ArrayNesting, NestedArrayKnowsItsOwner)
{
    const SmartItem<Array> root = newArray();
    const SmartItem<Array> nested = newArray();
    addInt(*root, nullptr, 0);
    root->addElement(new ArrayValue(nested), nullptr, null);
    EXPECT_EQ(nested->getOwner(), root);
    // The integer added first takes index 0, so the nested array is at 1.
    EXPECT_EQ(nested->getOwnIndex(), 1u);
    EXPECT_FALSE(nested->hasOwnId());
    root->setId(1u, L"n", null);
    // The nested array reports the name given through its owner, so the rename is visible without
    // touching the nested array itself.
    EXPECT_TRUE(nested->hasOwnId());
    EXPECT_EQ(nested->getOwnId(), L"n");

    const kvo::Exception error = thrownBy([&] { root->getOwnIndex(); });
    EXPECT_TRUE(error.matchesAll(&msg::HasNoOwner, &FNC_getOwnIndex, nullptr, nullptr, 0, 0));

    // Removal cuts the link to the owner. The array itself lives on because the smart item in this
    // test still holds it.
    root->remove(1u, null);
    EXPECT_TRUE(nested->getOwner().isNull());
}

TEST(ArrayNesting, PathsResolveDownwardsAndConvertTheLastElementIntoANode)
{
    const SmartItem<Array> root = newArray();
    const SmartItem<Array> nested = newArray();
    const std::wstring a = L"a";
    root->addElement(new ArrayValue(nested), &a, null);
    addInt(*nested, nullptr, 1);
    addInt(*nested, nullptr, 2);
    addInt(*nested, nullptr, 3);
    addInt(*root, L"i", 4);

    // Walks from the root through "a" into the nested array. Its last step turns the element at
    // index 2 into a node, which is what makes links available there; the value 3 is kept.
    PathNode* node = root->resolvePath(WStringPath(L"a.[2]", L"."));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isSubclassOf(0x20015));
    EXPECT_EQ(nested->getLinkCount(2u), 0);
    EXPECT_NO_THROW(nested->getLink(2u));
    EXPECT_EQ(intAt(*nested, 2), 3);

    WStringPath path;
    // The way back: starting at the node, it fills in the path and returns the array at the top.
    EXPECT_EQ(node->determineInternalPath(path, nullptr), static_cast<PathNode*>(root.get()));
    EXPECT_EQ(path.toWString(), L"a.[2]");

    // The element i exists but holds an integer, so there is nothing to descend into. Like an
    // unknown name, this gives nullptr and not an exception.
    EXPECT_EQ(root->resolvePath(WStringPath(L"i.x", L".")), nullptr);
    EXPECT_EQ(root->resolvePath(WStringPath(L"q", L".")), nullptr);
    EXPECT_EQ(root->resolvePath(WStringPath()), static_cast<PathNode*>(root.get()));
    EXPECT_EQ(root->getLinkCount(L"a"), 0);
    // Element 0 was never the target of a path, so it is still a plain element and asking it for a
    // link throws.
    const kvo::Exception error = thrownBy([&] { nested->getLink(0u); });
    EXPECT_TRUE(error.matchesAll(&msg::ValueHasNoLinks, &FNC_getLink, nullptr, nullptr, 0, 0));
}

TEST(ArrayCurrent, CurrentElementFollowsNodeConversionAndIsAskedUnderTheLock)
{
    const SmartItem<Array> array = newArray();
    // Without arguments getIndex and getId refer to the current element, and they throw when there
    // is none.
    EXPECT_TRUE(thrownBy([&] { array->getIndex(); }).matchesAll(&msg::CurrentElementNotAvailable, &FNC_getIndex,
                                                                 nullptr, nullptr, 0, 0));
    addInt(*array, nullptr, 1);
    addInt(*array, L"b", 2);
    array->setCurrent(L"b", null);
    array->resolvePath(WStringPath(L"b", L"."));   // makes b a node
    EXPECT_TRUE(array->hasCurrent());
    // Turning the element into a node must not lose the selection.
    EXPECT_EQ(array->getIndex(), 1u);
    EXPECT_EQ(array->getId(), L"b");
    array->insertValue(0, new Int(0), nullptr, null);
    // The selection belongs to the element and not to a position: the insertion at the front moves
    // b from 1 to 2 and it stays current.
    EXPECT_EQ(array->getIndex(), 2u);
}

TEST(ArrayHooks, CalledAroundTheChangeBeforeTheListenersHearOfIt)
{
    // Records hooks and changes in one sequence.
    class HookedArray : public Array
    {
    public:
        // Hooks and notifications write to the same list, which is what makes their relative order
        // testable.
        std::vector<std::string> calls;
        void beforeAdd(unsigned index, const ValueType*, const std::wstring*, const kvo::Iid&) override
        {
            calls.push_back("beforeAdd" + std::to_string(index));
        }
        void afterAdd(unsigned index, const kvo::Iid&) override { calls.push_back("afterAdd" + std::to_string(index)); }
        void beforeInsert(unsigned index, const ValueType*, const std::wstring*, const kvo::Iid&) override
        {
            calls.push_back("beforeInsert" + std::to_string(index));
        }
        void afterInsert(unsigned index, const kvo::Iid&) override
        {
            calls.push_back("afterInsert" + std::to_string(index));
        }
        void beforeSet(unsigned index, const ValueType*, const std::wstring*, const kvo::Iid&) override
        {
            calls.push_back("beforeSet" + std::to_string(index));
        }
        void afterSet(unsigned index, const kvo::Iid&) override { calls.push_back("afterSet" + std::to_string(index)); }
        void onChange(ArrayChange& change) { calls.push_back("change" + std::to_string(change.getKind())); }
    };
    const SmartItem<HookedArray> array(new HookedArray);
    // The array listens to itself, so its changes end up between its own hook calls. The listener
    // is removed again before the array goes away.
    array->addListener(array.get(), &HookedArray::onChange);
    addInt(*array, nullptr, 1);
    array->insertValue(0, new Int(0), nullptr, null);
    array->setValue(1, new Int(2), nullptr, null);
    addInt(*array, nullptr, 3, none);   // hooks still run, nothing is sent
    array->removeListener(array.get(), &HookedArray::onChange);
    // The numbers after "change" are the kinds: 1 and 10 are the Add and Size of an addition, 2 is
    // Insert and 3 is Value. Both hooks are finished before the first change is sent, and setting
    // a value sends no Size.
    EXPECT_EQ(array->calls, (std::vector<std::string>{"beforeAdd0", "afterAdd0", "change1", "change10",
                                                      "beforeInsert0", "afterInsert0", "change2", "change10",
                                                      "beforeSet1", "afterSet1", "change3",
                                                      "beforeAdd2", "afterAdd2"}));
}
