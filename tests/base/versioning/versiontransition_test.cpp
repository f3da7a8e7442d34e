/*
 * Exercises the records that describe version steps, the version ranges between two records and
 * the rules for which record may follow another. The tests build records directly on the stack and
 * never register them, so a failure here lies in the record, the range or the classification
 * itself. Ranges and classification both take pointers to records made just before. Rejected
 * orders are checked by message number first, then by the function and text the exception names.
 */
#include "kvo/base/storage/writer.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionclassification.h"
#include "kvo/stringconverter.h"
#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

using kvo::VersionNumber;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionClassification;
using kvo::base::VrmRange;
using kvo::test::catchException;
using kvo::test::thrownNumber;

namespace {

using VersionTransitionRecord = kvo::test::TransitionTest;
using VersionTransitionClassificationTest = kvo::test::TransitionTest;
using VrmRangeTest = kvo::test::TransitionTest;

// Does nothing when called. Its address gives a record a callback where the test needs one to be
// present.
void step(kvo::base::TransitionData&) {}

// Returns the text by value, so it remains usable after the writer is released at the end of the
// call.
std::wstring dumpOf(const VersionTransition& record)
{
    kvo::base::SmartItem<kvo::base::WStringWriter> writer(new kvo::base::WStringWriter());
    record.dump(*writer);
    return writer->getString();
}

TEST_F(VersionTransitionRecord, KindNamesFollowTheTableAndUnknownValuesAreUnknown)
{
    // Covers kinds 0 to 12 and one value beyond each end. With 13 and -1 the lookup has to reject
    // both sides before it picks a name.
    const struct { int kind; const wchar_t* name; } cases[] = {
        {0, L"Birth"},       {1, L"Rebirth"},          {2, L"Transition"},     {3, L"Retransition"},
        {4, L"Limited"},     {5, L"Relimited"},        {6, L"Read"},           {7, L"Write"},
        {8, L"Birth (ref)"}, {9, L"Transition (ref)"}, {10, L"Limited (ref)"}, {11, L"Read (ref)"},
        {12, L"Write (ref)"}, {13, L"Unknown"},        {-1, L"Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionTransition::getKindName(c.kind), c.name) << c.kind;
}

TEST_F(VersionTransitionRecord, ReferencesOfConversionStepsNeedConversionWithoutCallback)
{
    // A reference has no callback of its own, yet TransitionRef and LimitedRef answer true because
    // of their kind alone. ReadRef and Birth, built the same way, answer false. The plain
    // Transition at the end is given a callback.
    EXPECT_TRUE(VersionTransition(VersionTransition::TransitionRef, 0x20001, {1, 6, 0, 1}, 0).needsConversion());
    EXPECT_TRUE(VersionTransition(VersionTransition::LimitedRef, 0x20001, {1, 6, 0, 1}, 0).needsConversion());
    EXPECT_FALSE(VersionTransition(VersionTransition::ReadRef, 0x20001, {1, 6, 0, 1}, 0).needsConversion());
    EXPECT_FALSE(VersionTransition(VersionTransition::Birth, 0x20001, {1, 6, 0, 1}, 0).needsConversion());
    EXPECT_TRUE(VersionTransition(VersionTransition::Transition, 0x20001, {1, 6, 0, 1}, 0, &step).needsConversion());
}

TEST_F(VersionTransitionRecord, ReferencePairsMatchOnlyTheirOriginalKind)
{
    const int pairs[][2] = {
        {VersionTransition::BirthRef, VersionTransition::Birth},
        {VersionTransition::TransitionRef, VersionTransition::Transition},
        {VersionTransition::LimitedRef, VersionTransition::Limited},
        {VersionTransition::ReadRef, VersionTransition::Read},
        {VersionTransition::WriteRef, VersionTransition::Write},
    };
    for (const auto& pair : pairs) {
        const VersionTransition reference(pair[0], 1, {1, 6, 0, 1}, 0);
        EXPECT_TRUE(reference.isReference());
        // Tries the whole kind range, including the reference kinds. For BirthRef only kind 0 may
        // match, so the reference must also reject its own kind, 8.
        for (int kind = 0; kind <= 12; ++kind)
            EXPECT_EQ(reference.isReferenceOf(kind), kind == pair[1]) << pair[0] << " " << kind;
    }
    // A record that is not a reference matches nothing, not even its own kind.
    EXPECT_FALSE(VersionTransition(VersionTransition::Write, 1, {1, 6, 0, 1}, 0).isReferenceOf(VersionTransition::Write));
}

TEST_F(VersionTransitionRecord, DumpOfARecordListsKindUidVrmAndSub)
{
    // The uid is written as eight hex digits, so 0x2001F becomes 0x0002001F. The record has a
    // callback, but the dump has no line for it.
    const VersionTransition record(VersionTransition::Transition, 0x2001F, {1, 6, 0, 67}, 3, &step);
    EXPECT_EQ(dumpOf(record), L"  _type     = Transition\r\n"
                              L"  _uid      = 0x0002001F\r\n"
                              L"  _vrm      = 1.6.0.67\r\n"
                              L"  _sub      = 3\r\n");
}

TEST_F(VersionTransitionRecord, DumpOfAReferenceAddsItsOriginal)
{
    VersionTransition original(VersionTransition::Birth, 0x50003, {1, 5, 0, 80}, 0);
    // After the callback, here null, come the version and sub number of the original. They are
    // kept as plain values, so the dump can print them before the original is linked.
    VersionTransition reference(VersionTransition::BirthRef, 0x50003, {1, 6, 0, 4}, 1, nullptr, {1, 5, 0, 80}, 0);
    const std::wstring head = L"  _type     = Birth (ref)\r\n"
                              L"  _uid      = 0x00050003\r\n"
                              L"  _vrm      = 1.6.0.4\r\n"
                              L"  _sub      = 1\r\n"
                              L"  _vrmOfOriginal = 1.5.0.80\r\n"
                              L"  _subOfOriginal = 0\r\n";
    // The pointer line is written even while the original is null, so a reference's dump has the
    // same seven lines before and after setOriginal. Only the last value changes.
    EXPECT_EQ(dumpOf(reference), head + L"  _original      = " + kvo::StringConverter::pointerToHexWString(nullptr) + L"\r\n");
    reference.setOriginal(&original);
    EXPECT_EQ(dumpOf(reference), head + L"  _original      = " + kvo::StringConverter::pointerToHexWString(&original) + L"\r\n");
}

TEST_F(VrmRangeTest, RangeWithinOneSegmentContainsItsStartButNotItsEnd)
{
    const VersionTransition from(VersionTransition::Birth, 7, {1, 6, 0, 67}, 0);
    const VersionTransition to(VersionTransition::Rebirth, 7, {1, 6, 1, 81}, 0);
    const VrmRange range(&from, &to);
    EXPECT_TRUE(range.isValid());
    EXPECT_EQ(range.toWString(), L"1.6.0.67<=vrm<1.6.1.81");
    EXPECT_TRUE(range.contains({1, 6, 0, 67}));
    EXPECT_TRUE(range.contains({1, 6, 0, 200}));
    EXPECT_TRUE(range.contains({1, 6, 0, 0}));   // the final 1.6.0 comes after all its builds
    EXPECT_FALSE(range.contains({1, 6, 1, 81}));
    EXPECT_FALSE(range.contains({1, 6, 1, 0}));
    EXPECT_FALSE(range.contains({1, 6, 0, 66}));
}

TEST_F(VrmRangeTest, InvalidRangesReadInvalidAndContainEverything)
{
    const VersionTransition acrossFrom(VersionTransition::Birth, 7, {1, 3, 0, 86}, 0);
    const VersionTransition acrossTo(VersionTransition::Rebirth, 7, {1, 5, 0, 33}, 0);
    const VersionTransition otherClass(VersionTransition::Rebirth, 8, {1, 6, 1, 81}, 0);
    const VersionTransition from(VersionTransition::Birth, 7, {1, 6, 0, 67}, 0);
    const VersionTransition empty(VersionTransition::Birth, 7, {0, 0, 0, 0}, 0);
    const VrmRange ranges[] = {
        VrmRange(&acrossFrom, &acrossTo), VrmRange(&from, &otherClass), VrmRange(&from, &acrossFrom),
        VrmRange(&empty, &from),          VrmRange(&from, nullptr),     VrmRange(),
    };
    for (const VrmRange& range : ranges) {
        EXPECT_FALSE(range.isValid());
        EXPECT_EQ(range.toWString(), L"Invalid");
        EXPECT_TRUE(range.contains({1, 4, 0, 1}));
        EXPECT_TRUE(range.contains({9, 9, 9, 9}));
    }
}

TEST_F(VersionTransitionClassificationTest, OrderOfKindsWithinOneClass)
{
    using T = VersionTransition;
    // previous kind and VRM, new kind and VRM, expected message (0: accepted).
    const struct { int previous; VersionNumber previousVrm; int kind; VersionNumber vrm; int expected; } cases[] = {
        {T::WriteRef, {1, 6, 0, 1}, T::Transition, {1, 6, 0, 2}, 0},
        {T::Transition, {1, 6, 0, 1}, T::TransitionRef, {1, 6, 0, 2}, 155},
        {T::Read, {1, 6, 0, 1}, T::ReadRef, {1, 6, 0, 2}, 0},
        {T::Limited, {1, 6, 0, 1}, T::Retransition, {1, 6, 0, 2}, 155},
        {T::Limited, {1, 6, 0, 1}, T::Relimited, {1, 6, 0, 2}, 0},
        {T::Relimited, {1, 6, 0, 1}, T::Relimited, {1, 6, 0, 2}, 0},
        {T::Transition, {1, 6, 0, 1}, T::Relimited, {1, 6, 0, 2}, 155},
        {T::Transition, {1, 6, 0, 1}, T::Retransition, {1, 6, 0, 2}, 0},
        {T::Birth, {1, 6, 0, 1}, T::Birth, {1, 6, 0, 2}, 155},
        {T::Read, {1, 6, 0, 1}, T::Rebirth, {1, 6, 0, 2}, 155},
        {T::Retransition, {1, 6, 0, 1}, T::Rebirth, {1, 6, 0, 2}, 0},
        {T::Birth, {1, 6, 0, 1}, T::BirthRef, {1, 6, 0, 2}, 155},
        // Across the global transition line 1.5.0.61.
        {T::Birth, {1, 5, 0, 3}, T::Rebirth, {1, 6, 0, 2}, 154},
        {T::Birth, {1, 5, 0, 3}, T::Transition, {1, 6, 0, 2}, 0},
        {T::Transition, {1, 5, 0, 3}, T::Retransition, {1, 6, 0, 2}, 154},
        {T::Limited, {1, 5, 0, 3}, T::Relimited, {1, 6, 0, 2}, 154},
        {T::BirthRef, {1, 5, 0, 3}, T::TransitionRef, {1, 6, 0, 2}, 0},
    };
    for (const auto& c : cases) {
        const VersionTransition previous(c.previous, 9, c.previousVrm, 0);
        const VersionTransition record(c.kind, 9, c.vrm, 0);
        // Both records use class 9, so the result depends on kinds and versions alone.
        // thrownNumber yields 0 if classify returns without throwing.
        EXPECT_EQ(thrownNumber([&] { VersionTransitionClassification::classify(record, &previous); }), c.expected)
            << VersionTransition::getKindName(c.kind) << " after " << VersionTransition::getKindName(c.previous);
    }
}

TEST_F(VersionTransitionClassificationTest, OnlyABirthMayComeFirst)
{
    const VersionTransition birth(VersionTransition::Birth, 9, {1, 6, 0, 1}, 0);
    EXPECT_EQ(thrownNumber([&] { VersionTransitionClassification::classify(birth, nullptr); }), 0);
    // Kind 0 is the accepted Birth above, so the loop starts at 1. It runs into the reference
    // kinds too: BirthRef does not count as a birth when no record precedes it.
    for (int kind = 1; kind <= 12; ++kind) {
        const VersionTransition record(kind, 9, {1, 6, 0, 1}, 0);
        const auto exception = catchException([&] { VersionTransitionClassification::classify(record, nullptr); });
        // Stops the test here if nothing was thrown, because the lines below dereference the
        // exception.
        ASSERT_TRUE(exception) << kind;
        EXPECT_EQ(kvo::test::messageNumber(*exception), 152);
        EXPECT_EQ(kvo::test::functionName(*exception), "FNC_checkBirth");
        EXPECT_STREQ(exception->getClass()->name, "CLS_VersionTransitionClassification");
        EXPECT_EQ(kvo::test::shownText(*exception), L"Transition without birth.");
        EXPECT_EQ(exception->getImportance(), 50);
    }
}

TEST_F(VersionTransitionClassificationTest, FailuresNameTheirCheck)
{
    const VersionTransition previous(VersionTransition::Birth, 9, {1, 5, 0, 3}, 0);
    const VersionTransition rebirth(VersionTransition::Rebirth, 9, {1, 6, 0, 2}, 0);
    const VersionTransition birth(VersionTransition::Birth, 9, {1, 5, 0, 4}, 0);
    const auto global = catchException([&] { VersionTransitionClassification::classify(rebirth, &previous); });
    ASSERT_TRUE(global);
    EXPECT_EQ(kvo::test::functionName(*global), "FNC_checkGlobal");
    EXPECT_EQ(kvo::test::shownText(*global), L"Transition not allowed after global transition line.");
    const auto order = catchException([&] { VersionTransitionClassification::classify(birth, &previous); });
    ASSERT_TRUE(order);
    EXPECT_EQ(kvo::test::functionName(*order), "FNC_classify");
    EXPECT_EQ(kvo::test::shownText(*order), L"Invalid transition order.");
}

} // namespace
