/*
 * Exercises references to array elements together with the array operations that must keep them
 * right, such as deep copy, update, nested iteration, dump, problem collection and clearing. A
 * reference starts as a path from a base array, and resolving it links it to the element's node,
 * whose position then determines the path. Many tests therefore resolve a reference first, because
 * the behaviour they check needs an established link. Failures are caught with thrownBy and
 * matched by message, and the order of changes is read from a recorder listening to the array.
 */
#include "tests/base/arraytestsupport.h"
#include "tests/base/logcapture.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/arrayiterator.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/stringconverter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::ChangeRecorder;
using kvo::test::thrownBy;

namespace {

const kvo::Iid none = kvo::Iid::none();
const kvo::Iid null = kvo::Iid::null();

WStringPath pathOf(const wchar_t* text)
{
    return WStringPath(text, L".");
}

// An element reference to the element at the path, based at the root.
std::unique_ptr<ArrayElementReference> referenceTo(Array& root, const wchar_t* path, const TypeInfo& type)
{
    // Nothing is looked up here. The reference stays unlinked until it is first resolved, so the
    // path may name an element that is added later.
    return std::make_unique<ArrayElementReference>(type, pathOf(path), &root, 1);
}

// The type that the references built below expect of their target. A strict reference refuses to
// link once the element has another type.
const TypeInfo intType(ValueTypeCode::Int, int16_t{0});

} // namespace

// ---- Reference lifecycle

TEST(ReferenceLifecycle, LinkedPathFollowsRenamesAndRemovalUnlinks)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"a", 1, none);
    root->addInt(L"t", 2, none);
    const auto reference = referenceTo(*root, L"t", intType);
    // Has to be checked before getItem(), which creates the link as a side effect.
    EXPECT_FALSE(reference->isLinked());
    EXPECT_EQ(reference->getPath().toWString(), L"t");
    ASSERT_NE(reference->getItem(), nullptr);
    EXPECT_TRUE(reference->isLinked());
    EXPECT_EQ(reference->getValue()->toInt(false), 2);

    root->setId(L"t", L"renamed", none);
    EXPECT_EQ(reference->getPath().toWString(), L"renamed");
    // Moves the target from index 1 to index 2. The path is made of identifiers, not positions, so
    // it reads the same afterwards.
    root->insertValue(0, new Int(0), nullptr, none);
    EXPECT_EQ(reference->getPath().toWString(), L"renamed");

    // The path of a linked reference comes from its node, so removing the element leaves an empty
    // path as well as no link. The next getItem() has nothing to look up and reports two levels:
    // the outer exception says the path can't be resolved, its cause says why.
    root->remove(L"renamed", none);
    EXPECT_FALSE(reference->isLinked());
    EXPECT_EQ(reference->getPath().getSize(), 0u);
    const kvo::Exception error = thrownBy([&] { reference->getItem(); });
    EXPECT_TRUE(error.matchesAll(&msg::UnableToResolvePath, nullptr, nullptr, nullptr, 0, 0));
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_TRUE(error.getCause()->matchesAll(&msg::ResolvePathIsNotAllowed, nullptr, nullptr, nullptr, 0, 0));

    // A new path is enough to revive the reference, since its base is still root.
    reference->setPath(pathOf(L"a"));
    EXPECT_EQ(reference->resolveValue()->toInt(false), 1);
}

TEST(ReferenceLifecycle, StrictReferenceRefusesAChangedTypeUntilRelinked)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"t", 2, none);
    const auto reference = referenceTo(*root, L"t", intType);
    ASSERT_NE(reference->getItemNoThrow(), nullptr);
    root->setDouble(L"t", 2.5, none);   // the element keeps its node and the link
    // Returns true because a link existed. It must be dropped here: the changed type is noticed
    // when getItem() tries to link again.
    EXPECT_TRUE(reference->unlinkItem());
    const kvo::Exception error = thrownBy([&] { reference->getItem(); });
    EXPECT_TRUE(error.matchesAll(&msg::TypesAreIncompatible, &FNC_advancedLinkItem, &CLS_StrictReference, nullptr, 0,
                                 0));
    EXPECT_FALSE(reference->isLinked());
    EXPECT_EQ(reference->getPath().toWString(), L"t");   // still resolvable
    // Unlike getItem(), relink() accepts the type the element has now. The expected type changes
    // from Int to Double, and later getItem() calls succeed again.
    ASSERT_NE(reference->relink(), nullptr);
    EXPECT_EQ(reference->getTypeInfo().getType(), ValueTypeCode::Double);
    EXPECT_NE(reference->getItem(), nullptr);
}

TEST(ReferenceLifecycle, ClonesAndBases)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"t", 2, none);
    const auto reference = referenceTo(*root, L"t", intType);
    // Resolved before cloning, because createClone() can only carry over a link that exists.
    reference->getItem();
    LinkParentBase* target = reference->getLinkedItem();
    std::unique_ptr<ArrayElementReference> linked(reference->createClone());
    EXPECT_EQ(linked->getLinkedItem(), target);
    // The original and its clone are each registered with the target, which gives 2. The count is
    // taken before the unlinked clone is made, which keeps the path but adds no link.
    EXPECT_EQ(target->getNumberOfChildren(), 2);
    std::unique_ptr<ReferenceBase> unlinked(reference->cloneUnlinked());
    EXPECT_FALSE(unlinked->isLinked());
    EXPECT_EQ(unlinked->getPath().toWString(), L"t");

    // A null base makes resolving fail whatever the path is. With a valid base and no path, as in
    // toRoot below, the reference resolves to the base itself.
    Reference orphan(nullptr, 1);
    const kvo::Exception error = thrownBy([&] { orphan.getItem(); });
    EXPECT_TRUE(error.matchesAll(&msg::InvalidBase, nullptr, nullptr, nullptr, 0, 0));
    Reference toRoot(root.get(), 1);
    EXPECT_EQ(toRoot.getItem(), static_cast<LinkParentBase*>(root.get()));
}

TEST(ReferenceValue, ConvertsThroughTheReferencedElementOrAsPath)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"t", 2, none);
    const auto reference = referenceTo(*root, L"t", intType);
    ReferenceValue value(*reference);
    // Writes through the reference: the element "t" changes from 2 to 5, and reading the value
    // fetches that 5 again.
    value.fromInt(5, false);
    EXPECT_EQ(root->getInt(L"t"), 5);
    EXPECT_EQ(value.toInt(false), 5);
    EXPECT_TRUE(value.isQuantifiable());

    // Without a target the value is just a path. Text conversions read and write that path, while
    // toInt() has no element to read from and throws.
    ReferenceValue plain;
    EXPECT_EQ(plain.getType(), ValueTypeCode::Reference);
    EXPECT_EQ(plain.toWString(), L"");
    plain.fromWString(L"a.b", false);
    EXPECT_EQ(plain.toWString(), L"a.b");
    EXPECT_TRUE(thrownBy([&] { plain.toInt(false); })
                    .matchesAll(&msg::InvalidReferenceType, &FNC_toInt, &CLS_ReferenceValue, nullptr, 0, 0));

    // Strict getters see the referenced type.
    root->addReference(L"r", *reference, none);
    root->setTypeConversionMode(Array::Strict, none);
    EXPECT_EQ(root->getInt(L"r"), 5);
}

// ---- Copies

TEST(ArrayDeepCopy, ReferenceToOwnElementTargetsTheCopy)
{
    const SmartItem<Array> source(new Array);
    source->addInt(L"t", 2, none);
    const auto reference = referenceTo(*source, L"t", intType);
    source->addReference(L"r", *reference, none);
    // Links the stored reference to the source's own "t" before the copy is made, so that
    // deepCopy() has a real internal link to redirect.
    ASSERT_NE(source->getValue(L"r")->getReference().getItemNoThrow(), nullptr);

    const SmartItem<Array> copy = source->deepCopy(true, false);
    ASSERT_EQ(copy->getSize(), 2u);
    Reference& copied = copy->getValue(L"r")->getReference();
    EXPECT_EQ(copied.getBase(), static_cast<LinkParentBase*>(copy.get()));
    EXPECT_EQ(copied.getLinkedItem(), copy->getLink(L"t"));

    copy->getValue(L"r")->fromInt(9, false);   // writes through to the copy's element
    EXPECT_EQ(copy->getInt(L"t"), 9);
    EXPECT_EQ(source->getInt(L"t"), 2);
    EXPECT_EQ(source->getValue(L"r")->getReference().getLinkedItem(), source->getLink(L"t"));
    EXPECT_NE(copy->getIid(), source->getIid());
}

TEST(ArrayDeepCopy, InternalReferencesOfANestedArrayAreRebased)
{
    kvo::test::LogCapture capture;
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    root->addArray(L"n", nested, none);
    nested->addInt(L"t", 3, none);
    // The reference lives inside nested but is based at root, so its path "n.t" runs through an
    // array outside the part being copied. The copy has to replace the base with itself and
    // shorten the path to "t", and it logs one entry when it does so.
    const auto reference = referenceTo(*root, L"n.t", intType);
    nested->addReference(L"r", *reference, none);
    ASSERT_NE(nested->getValue(L"r")->getReference().getItemNoThrow(), nullptr);

    const SmartItem<Array> copy = nested->deepCopy(true, false);
    Reference& copied = copy->getValue(L"r")->getReference();
    EXPECT_EQ(copied.getBase(), static_cast<LinkParentBase*>(copy.get()));
    EXPECT_EQ(copied.getPath().toWString(), L"t");
    EXPECT_EQ(copied.getLinkedItem(), copy->getLink(L"t"));
    ASSERT_EQ(capture.entries().size(), 1u);
    const auto entry = capture.entries()[0];
    // The message may be logged directly or as the cause of another one, and either form passes.
    EXPECT_TRUE(entry.message == &msg::MayNotHaveInternalReferences
                || entry.causeMessage == &msg::MayNotHaveInternalReferences);
}

// ---- Update

TEST(ArrayUpdate, RemovesAddsAndIgnoresAsAskedAndSendsOneUpdate)
{
    // Declared before the array it listens to, so it is destroyed after the handle that holds the
    // array.
    ChangeRecorder recorder;
    const SmartItem<Array> target(new Array);
    target->addInt(L"a", 1, none);
    target->addInt(L"b", 2, none);
    target->addInt(L"c", 3, none);
    const SmartItem<Array> updates(new Array);
    updates->addInt(L"c", 30, none);
    updates->addInt(L"x", 40, none);
    // Listening starts once the elements are in place, so filling the array leaves no entries.
    recorder.listenTo(*target);

    // The updates lack "a" and "b" and bring a new "x". With all three switches off, such a
    // difference is an error.
    EXPECT_TRUE(thrownBy([&] { target->update(*updates, false, false, false, null); })
                    .matchesAll(&msg::TheArrayWithUpdatesDoesNotMatch, &FNC_update, nullptr, nullptr, 0, 0));
    // Discards whatever the failed call may have recorded, so the next check sees one call only.
    recorder.reset();
    // The third switch passes over elements without a counterpart. Only "c" is set, from 3 to 30,
    // so the result is 1 and a single Update is sent.
    EXPECT_EQ(target->update(*updates, false, false, true, null), 1);
    EXPECT_EQ(recorder.kinds(), std::vector<int>{ArrayChange::Update});
    EXPECT_EQ(target->getInt(L"c"), 30);
    recorder.reset();

    // The result adds up removed, set and added elements: 2 + 1 + 1 = 4. "c" already holds 30 from
    // the previous call and is still counted.
    EXPECT_EQ(target->update(*updates, true, true, false, null), 4);   // a, b removed; c set; x added
    using C = ArrayChange;
    // Every removal and addition is followed by its own Size entry, while setting "c" gets no
    // entry besides the one Update that closes the call.
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{C::Remove, C::Size, C::Remove, C::Size, C::Add, C::Size, C::Update}));
    EXPECT_EQ(target->getSize(), 2u);
    EXPECT_EQ(target->getInt(L"x"), 40);

    const SmartItem<Array> anonymous(new Array);
    // Elements are matched by identifier, so one that has none can't be assigned to a target
    // element.
    anonymous->addInt(1, none);
    EXPECT_TRUE(thrownBy([&] { target->update(*anonymous, false, false, false, null); })
                    .matchesAll(&msg::UnableToUpdateAnElementWithoutIdentifier, nullptr, nullptr, nullptr, 0, 0));
}

TEST(ArrayUpdate, TypeConversionFollowsTheMode)
{
    const SmartItem<Array> target(new Array);
    target->addInt(L"i", 1, none);
    const SmartItem<Array> updates(new Array);
    // A whole number, so converting it to Int gives 4 without raising the question of rounding.
    updates->addDouble(L"i", 4.0, none);
    target->setTypeConversionMode(Array::Strict, none);
    EXPECT_TRUE(thrownBy([&] { target->update(*updates, false, false, false, null); })
                    .matchesAll(&msg::CanNotConvert, &FNC_updateElement, nullptr, nullptr, 0, 0));
    // In this mode the update converts the value and leaves the element's type alone: it stays Int
    // and receives 4. In Strict mode the same update fails.
    target->setTypeConversionMode(Array::Convert, none);
    EXPECT_EQ(target->update(*updates, false, false, false, null), 1);
    EXPECT_EQ(target->getType(0u), ValueTypeCode::Int);
    EXPECT_EQ(target->getInt(0u), 4);
}

// ---- Iterators

TEST(NestedArrayIterator, VisitsDepthFirstWithAndWithoutLeavesOnly)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> pair(new Array);
    const SmartItem<Array> empty(new Array);
    root->addInt(1, none);
    root->addArray(pair, none);
    pair->addInt(2, none);
    pair->addInt(3, none);
    root->addArray(empty, none);
    root->addInt(4, none);

    // Returns one label per visited element, "A" plus the size for an array and the number for an
    // Int. After the loop it also checks that an iterator at its end throws both on reading and on
    // advancing.
    auto walk = [&](bool leavesOnly) {
        std::vector<std::wstring> seen;
        NestedArrayIterator iterator(*root, leavesOnly);
        for (; !iterator.isEnd(); ++iterator)
            seen.push_back(iterator.getType() == ValueTypeCode::Array
                               ? L"A" + std::to_wstring(iterator.getArray()->getSize())
                               : std::to_wstring(iterator.getInt()));
        const kvo::Exception error = thrownBy([&] { iterator.getValue(); });
        EXPECT_TRUE(error.matchesAll(&msg::IteratorOutOfBounds, &FNC_getValue, &CLS_ArrayIterator, nullptr, 0, 0));
        // The line number carried by the exception is pinned as well, so this check fails if that
        // number changes.
        EXPECT_EQ(error.getLine(), 89);
        EXPECT_TRUE(thrownBy([&] { ++iterator; }).matchesAll(&msg::IteratorOutOfBounds, &FNC_operatorPrefixIncrement,
                                                             nullptr, nullptr, 0, 0));
        return seen;
    };
    // An array comes before its contents: A2 is followed by 2 and 3, and the empty array appears
    // as A0 with nothing after it. With leaves only, both arrays are skipped and the empty one
    // leaves no trace.
    EXPECT_EQ(walk(false), (std::vector<std::wstring>{L"1", L"A2", L"2", L"3", L"A0", L"4"}));
    EXPECT_EQ(walk(true), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));

    // Root holds only Int and Array elements, so the constructor finds no match and the iterator
    // is at its end at once.
    ArrayIterator filtered(*root, ValueTypeCode::Double);
    EXPECT_TRUE(filtered.isEnd());

    // A filtered nested walk finds matches at every depth, the first one included.
    std::vector<int32_t> found;
    for (NestedArrayIterator ints(*pair, ValueTypeCode::Int, false); !ints.isEnd(); ++ints)
        found.push_back(ints.getInt());
    EXPECT_EQ(found, (std::vector<int32_t>{2, 3}));
    found.clear();
    // The first element is an array, which the filter rejects but the walk still enters. The
    // iterator therefore starts on 2 inside pair, goes on to 3 and then returns to the outer level
    // for 5.
    const SmartItem<Array> deep(new Array);
    deep->addArray(pair, none);
    deep->addInt(5, none);
    for (NestedArrayIterator ints(*deep, ValueTypeCode::Int, false); !ints.isEnd(); ++ints)
        found.push_back(ints.getInt());
    EXPECT_EQ(found, (std::vector<int32_t>{2, 3, 5}));
}

// ---- Dump and problems

TEST(ArrayDump, VerboseDumpOfAnEmptyRootIsExact)
{
    const SmartItem<Array> root(new Array);
    WStringWriter writer;
    root->dump(writer);
    const std::wstring rule(79, L'-');
    // The header stands between two rules and the elements between the second and a third. With no
    // elements, the last two rules follow each other directly. The first address is null because
    // root is not held by an element. The cast to PathNode matters because a base part may have
    // another address than the whole object.
    const std::wstring expected = rule + L"\r\n"
                                  L"bwp      = " + kvo::StringConverter::pointerToHexWString(nullptr) + L"\r\n"
                                  L"this     = " + kvo::StringConverter::pointerToHexWString(
                                                      static_cast<PathNode*>(root.get())) + L"\r\n"
                                  L"uid      = 0x00020018\r\n"
                                  L"identity = 0x00000000\r\n"
                                  L"size     = 0\r\n" + rule + L"\r\n" + rule + L"\r\n";
    EXPECT_EQ(writer.getString(), expected);
}

TEST(ArrayDump, RangesAndNesting)
{
    const SmartItem<Array> root(new Array);
    root->addInt(1, none);
    root->addInt(2, none);
    root->addInt(3, none);
    WStringWriter ranged;
    // The range is half open: from 1 up to but not including 2, which prints just the element at
    // index 1.
    root->dump(ranged, 0, true, 1, 2, false);
    EXPECT_EQ(ranged.getString(), L"first element = 1\r\n[1]\t = 2\r\n");
    WStringWriter tooFar;
    // A start beyond the end produces a sentence in the output instead of an exception.
    root->dump(tooFar, 0, true, 5, 0, false);
    EXPECT_EQ(tooFar.getString(), L"first (5) is greater than the size (3) of the array.\r\n");

    const SmartItem<Array> nested(new Array);
    nested->addWString(L"w", L"x", none);
    root->addArray(L"n", nested, none);
    WStringWriter tree;
    // An end of 0 sets no upper limit. The nested array's elements are indented by two spaces and
    // numbered from 0 again.
    root->dump(tree, 0, true, 3, 0, false);
    EXPECT_EQ(tree.getString(), L"first element = 3\r\n[3]\t\"n\"\t = \r\n  [0]\t\"w\"\t = L\"x\"\r\n");
}

TEST(ArrayProblems, NilAndDanglingReferencesAreReportedUnderTheirPaths)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> a(new Array);
    root->addArray(L"a", a, none);
    a->addNil(L"b", none);
    ReferenceValue* dangling = new ReferenceValue;
    // The base is valid, so resolving fails only because root has no element called "nowhere", not
    // because of a missing base.
    dangling->getReference().setBase(root.get());
    dangling->fromWString(L"nowhere", false);
    root->addValue(L"c", dangling, none);
    root->addInt(L"ok", 1, none);

    const SmartItem<Array> result(new Array);
    // Problems are collected into a flat array. The identifier is the path from root, as in "a.b",
    // and the value is a number for the kind of problem. The sound element "ok" adds nothing, so
    // the size is 2.
    root->collectProblems(true, true, true, *result);
    ASSERT_EQ(result->getSize(), 2u);
    EXPECT_EQ(result->getInt(L"a.b"), 1);
    EXPECT_EQ(result->getInt(L"c"), 171);

    WStringWriter line;
    root->dump(line, 0, true, 1, 2, false);
    EXPECT_EQ(line.getString(), L"first element = 1\r\n[1]\t\"c\"\t = ) Invalid Link: 'nowhere'\r\n\r\n");
}

TEST(ReferenceLifetime, ArraysWithReferencesToTheirOwnElementsGoAwayCleanly)
{
    // Runs once with the target at index 0 and once with the reference there, so that clearing
    // meets both orders.
    for (bool referenceFirst : {false, true}) {
        ChangeRecorder recorder;
        const SmartItem<Array> root(new Array);
        recorder.listenTo(*root);
        if (!referenceFirst)
            root->addInt(L"t", 1, none);
        // When the reference goes in first, "t" does not exist yet, which works because only the
        // path is needed here. The temporary reference dies at the end of this statement, so the
        // value has to keep a reference of its own.
        root->addValue(L"r", new ReferenceValue(*referenceTo(*root, L"t", intType)), none);
        if (referenceFirst)
            root->addInt(L"t", 1, none);
        // Without this call there would be no link from root to its own element, and clearing
        // would not be put to the test.
        ASSERT_NE(root->getValue(L"r")->getReference().getItemNoThrow(), nullptr);
        EXPECT_EQ(root->getLinkCount(L"t", 1), 1);

        const SmartItem<Array> copy = root->deepCopy(true, false);
        EXPECT_EQ(static_cast<ReferenceValue*>(copy->getValue(L"r"))->dereference(), copy->getValue(L"t"));
        // The copy's reference leads to the copy's own "t", so it still reads 1 after the source
        // has lost its elements.
        root->clear(null);
        EXPECT_EQ(copy->getInt(L"r"), 1);
        root->removeListener(&recorder, &ChangeRecorder::onChange);
    }
}

TEST(ReferenceValue, LinkedCopiesAndVerboseLines)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"t", 4, none);
    root->addReference(L"r", *referenceTo(*root, L"t", intType), none);
    ReferenceValue& value = static_cast<ReferenceValue&>(*root->getValue(L"r"));
    // Establishes the link that newValueType() is then expected to carry over to the copy.
    ASSERT_NE(value.dereference(), nullptr);
    std::unique_ptr<ValueType> copy(value.newValueType());
    EXPECT_TRUE(copy->getReference().isLinked());
    EXPECT_EQ(copy->getReference().getLinkedItem(), value.getReference().getLinkedItem());

    WStringWriter writer;
    root->dump(writer, 0, true, 1, 0, true);
    const std::wstring text = writer.getString();
    // For a linked reference the verbose line shows the target's type, marked with &, and the
    // target's value instead of the path.
    EXPECT_NE(text.find(L"[1]\tL\"r\"\t = (Int &)\t 4\r\n"), std::wstring::npos) << text;

    // Here the options ask for a reference that is linked from the start, so no getItem() is
    // needed. Its usage is 2, and getLinkCount() with 2 finds this one alone although other links
    // to "t" exist.
    std::unique_ptr<ArrayElementReference> made = root->getReferenceTo(0, ReferenceOptions{nullptr, true, 2});
    EXPECT_TRUE(made->isLinked());
    EXPECT_EQ(made->getPath().toWString(), L"t");
    EXPECT_EQ(root->getLinkCount(L"t", 2), 1);
    // Yields the array that contains the element named by the path, which for a single component
    // is root itself. An unknown name throws instead of giving an empty result.
    EXPECT_EQ(root->getHolder(WStringPath(L"t", L".")).get(), root.get());
    EXPECT_TRUE(thrownBy([&] { root->getHolder(WStringPath(L"zz", L".")); })
                    .matchesAll(&msg::PathNotFound, &FNC_getHolder, nullptr, nullptr, 0, 0));
}

TEST(ArrayDeepCopy, CopyHasItsOwnIdentityAndKeepsModeAndStoredUid)
{
    ChangeRecorder recorder;
    const SmartItem<Array> source(new Array);
    source->addInt(L"a", 1, none);
    source->setCurrent(0u, none);
    source->setTypeConversionMode(Array::Force, none);
    source->setStorableUid(0x50003);
    // Attached after the setup calls, so the empty recording below shows that copying sends no
    // change from the source.
    recorder.listenTo(*source);
    const SmartItem<Array> copy = source->deepCopy(true, false);
    EXPECT_FALSE(copy->hasCurrent());
    EXPECT_FALSE(copy->hasListeners());
    EXPECT_NE(copy->getIid(), source->getIid());
    EXPECT_EQ(copy->getTypeConversionMode(), Array::Force);
    EXPECT_EQ(copy->getStorableUid(), 0x50003u);
    // The two arrays compare as equal although their identities differ and only the source had a
    // current element and a listener.
    EXPECT_EQ(copy->compare(*source, false, true, 3), 0);
    EXPECT_TRUE(recorder.entries().empty());
    source->removeListener(&recorder, &ChangeRecorder::onChange);
}

TEST(ArrayDump, NestedArrayPointsBackToItsElementNode)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    root->addArray(L"n", nested, none);
    WStringWriter writer;
    root->dump(writer);
    const std::wstring text = writer.getString();
    // The dump prints the address of the PathNode part, so the link is first cast down to the
    // element node and then to that base.
    const std::wstring node = kvo::StringConverter::pointerToHexWString(
        static_cast<PathNode*>(static_cast<ArrayElementNode*>(root->getLink(L"n"))));
    EXPECT_NE(text.find(L"element  = " + node + L"\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"  bwp      = " + node + L"\r\n"), std::wstring::npos);
    // The nested block is indented by two spaces and its rule is shortened to 77 dashes, which
    // keeps the full width at 79.
    EXPECT_NE(text.find(L"  " + std::wstring(77, L'-') + L"\r\n"), std::wstring::npos);
}

TEST(ReferenceLifecycle, PathsBasesAndTypeInformationWithoutLinking)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    root->addArray(L"n", nested, none);
    nested->addInt(L"t", 1, none);
    Reference reference(root.get(), 1);
    reference.setPath(pathOf(L"n.t"));
    EXPECT_TRUE(reference.supportsTypeInfo());   // asks a linked copy
    EXPECT_FALSE(reference.isLinked());
    EXPECT_EQ(reference.getTypeInfo().getType(), ValueTypeCode::Int);
    // A display path requires a link. The same call succeeds further down, once getItem() has
    // linked the reference, and then gives an empty path.
    EXPECT_TRUE(thrownBy([&] { reference.getDisplayPath(); })
                    .matchesAll(&msg::DisplayPathIsNotAvailable, nullptr, nullptr, nullptr, 0, 0));

    reference.setPath(pathOf(L"N.T"));   // equal without regard to case: nothing changes
    EXPECT_EQ(reference.getPath().toWString(), L"n.t");
    reference.getItem();
    EXPECT_TRUE(reference.isLinked());
    EXPECT_EQ(reference.getDisplayPath().getSize(), 0u);   // no settings object names itself

    // adjustBase() keeps the target and recomputes the path, so "n.t" seen from root becomes "t"
    // seen from nested. setBase() keeps neither: the link goes, and with it the path that was
    // derived from it.
    reference.adjustBase(nested.get());
    EXPECT_TRUE(reference.isLinked());
    EXPECT_EQ(reference.getPath().toWString(), L"t");
    reference.setBase(root.get());   // moving the base leaves it dangling
    EXPECT_FALSE(reference.isLinked());
    EXPECT_EQ(reference.getPath().getSize(), 0u);

    Reference orphan(nullptr, 1);
    const kvo::Exception error = thrownBy([&] { orphan.getItem(); });
    // The literal is split because a hex escape takes in all hex digits that follow, and the E of
    // "Empty" would be one of them.
    EXPECT_EQ(error.getArguments()->getArgument(0), L"\xE000" L"Empty");
}
