#include "kvo/base/array/array.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

using kvo::VersionNumber;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;
using kvo::test::argument;
using kvo::test::catchException;
using kvo::test::thrownNumber;

namespace {

using VersionTransitionRegistryTest = kvo::test::TransitionTest;
using T = VersionTransition;

constexpr int classA = 0x20201;
constexpr int classB = 0x20202;

void step(kvo::base::TransitionData&) {}
void blockedStep(kvo::base::TransitionData&) { TRANSITION_BLOCKED; }
void throwingStep(kvo::base::TransitionData&) { throw std::runtime_error("no"); }

template <std::size_t N>
void registerTable(VersionTransition (&table)[N])
{
    VersionTransitionRegistry::registerTransitions(table, static_cast<unsigned>(N));
}

std::wstring marked(const wchar_t* text)
{
    return std::wstring(1, L'\xE000') + text;
}

TEST_F(VersionTransitionRegistryTest, FirstRecordThatIsNoBirthIsRefusedButLeavesItsClass)
{
    for (int kind : {T::Transition, T::Retransition, T::Relimited}) {
        VersionTransitionRegistry::cleanUp();
        VersionTransition table[] = {{kind, classA, {1, 6, 0, 5}, 0, &step}};
        EXPECT_EQ(thrownNumber([&] { registerTable(table); }), 152) << kind;
        VersionNumber reference{9, 9, 9, 9};
        VersionNumber vrm{9, 9, 9, 9};
        VersionTransitionRegistry::getMaximumVrm(classA, false, reference, vrm);
        EXPECT_EQ(vrm, VersionNumber());
        EXPECT_EQ(reference, VersionNumber());
    }
}

TEST_F(VersionTransitionRegistryTest, RecordAtAGlobalLineAboveTheOldDataLimitIsRefused)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 1, 0, 5}, 0},
        {T::Transition, classA, {1, 2, 1, 0}, 0, &step},   // a global line below 1.3.0.42
        {T::Transition, classA, {1, 5, 0, 61}, 2, &step},  // the newest global line
    };
    const auto exception = catchException([&] { registerTable(table); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 179);
    EXPECT_EQ(kvo::test::functionName(*exception), "FNC_checkTransition");
    EXPECT_STREQ(exception->getClass()->name, "CLS_VersionTransitionRegistry");
    EXPECT_EQ(argument(*exception, 0), marked(L"1.5.0.61"));
    EXPECT_EQ(kvo::test::shownText(*exception), L"Version number 1.5.0.61:2 is used by a transition and a GTL.");
    // The records before the failing one stay registered.
    VersionNumber reference;
    VersionNumber vrm;
    VersionTransitionRegistry::getMaximumVrm(classA, false, reference, vrm);
    EXPECT_EQ(vrm, VersionNumber(1, 2, 1, 0));
}

TEST_F(VersionTransitionRegistryTest, AnyRecordAtADataBranchLineIsRefused)
{
    VersionTransition table[] = {{T::Birth, classA, {1, 5, 0, 78}, 4}};
    const auto exception = catchException([&] { registerTable(table); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 180);
    EXPECT_EQ(kvo::test::shownText(*exception), L"Version number 1.5.0.78:4 is used by a transition and a DBL.");
}

TEST_F(VersionTransitionRegistryTest, TwoReferencesToOneOriginalAreRefused)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 4, 0, 200}, 0},
        {T::Transition, classA, {1, 5, 0, 80}, 0, &step},                       // on the data branch of 1.5
        {T::TransitionRef, classA, {1, 6, 0, 10}, 0, nullptr, {1, 5, 0, 80}, 0},
        {T::TransitionRef, classA, {1, 6, 0, 11}, 0, nullptr, {1, 5, 0, 80}, 0},
    };
    const auto exception = catchException([&] { registerTable(table); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 187);
    EXPECT_EQ(kvo::test::functionName(*exception), "FNC_checkOriginal");
    EXPECT_EQ(argument(*exception, 0), marked(L"1.6.0.11"));
    EXPECT_EQ(argument(*exception, 2), marked(L"1.5.0.80"));
    EXPECT_EQ(table[2].getOriginal(), &table[1]);
}

TEST_F(VersionTransitionRegistryTest, ReferenceChecks)
{
    // Each table ends with the reference under test; expected message.
    struct Case
    {
        std::vector<VersionTransition> records;
        int expected;
    };
    const Case cases[] = {
        {{{T::Birth, classA, {1, 4, 0, 200}, 0},
          {T::Transition, classA, {1, 5, 0, 80}, 0, &step},
          {T::TransitionRef, classA, {1, 6, 0, 10}, 0, nullptr, {1, 5, 0, 81}, 0}},
         188},
        {{{T::Birth, classA, {1, 4, 0, 200}, 0},
          {T::Transition, classA, {1, 5, 0, 80}, 0, &step},
          {T::LimitedRef, classA, {1, 6, 0, 10}, 1, nullptr, {1, 5, 0, 80}, 0}},
         183},
        {{{T::Birth, classA, {1, 4, 0, 200}, 0},
          {T::Transition, classA, {1, 4, 0, 201}, 0, &step},
          {T::TransitionRef, classA, {1, 5, 0, 10}, 0, nullptr, {1, 4, 0, 201}, 0}},
         184},
        {{{T::Birth, classA, {1, 4, 0, 200}, 0},
          {T::Transition, classA, {1, 5, 0, 80}, 0, &step},
          {T::TransitionRef, classA, {1, 6, 2, 190}, 0, nullptr, {1, 5, 0, 80}, 0}},
         185},
        {{{T::Birth, classA, {1, 3, 0, 100}, 0},
          {T::Transition, classA, {1, 3, 3, 5}, 0, &step},
          {T::TransitionRef, classA, {1, 5, 0, 10}, 0, nullptr, {1, 3, 3, 5}, 0}},
         186},
        {{{T::Birth, classA, {1, 4, 0, 200}, 0},
          {T::Transition, classA, {1, 5, 0, 80}, 0, &step},
          {T::TransitionRef, classA, {1, 6, 0, 10}, 0, nullptr, {1, 5, 0, 80}, 0}},
         0},
    };
    for (const Case& c : cases) {
        VersionTransitionRegistry::cleanUp();
        std::vector<VersionTransition> records = c.records;
        EXPECT_EQ(thrownNumber([&] {
                      VersionTransitionRegistry::registerTransitions(records.data(),
                                                                     static_cast<unsigned>(records.size()));
                  }),
                  c.expected);
    }
}

TEST_F(VersionTransitionRegistryTest, OriginalWithoutReferenceIsRefusedAtClosingWithItsVersions)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 3, 3, 2}, 0},
        {T::Transition, classA, {1, 5, 0, 90}, 0, &step},
        {T::Transition, classA, {1, 5, 0, 80}, 1, &step},
    };
    registerTable(table);
    const auto exception = catchException([] { VersionTransitionRegistry::closeRegistration(true); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 189);
    EXPECT_EQ(kvo::test::functionName(*exception), "FNC_checkOriginalTransitionsWithoutReferences");
    EXPECT_EQ(kvo::test::shownText(*exception), L"Transitions found that were added after a DBL, but have no reference transitions.");
    const auto* data = dynamic_cast<const kvo::base::LogDataArray*>(exception->getData());
    ASSERT_NE(data, nullptr);
    kvo::base::SmartItem<kvo::base::Array> versions = data->getArray();
    ASSERT_EQ(versions->getSize(), 3u);
    EXPECT_EQ(versions->getId(0), L"1");
    EXPECT_EQ(versions->getValue(L"1")->toWString(), L"1.3.3.2");
    EXPECT_EQ(versions->getValue(L"2")->toWString(), L"1.5.0.80");
    EXPECT_EQ(versions->getValue(L"3")->toWString(), L"1.5.0.90");
    EXPECT_EQ(versions->getValue(L"3")->getType(), kvo::base::ValueTypeCode::WString);
}

TEST_F(VersionTransitionRegistryTest, RegisteredVersionNewerThanTheProgramsDataVersionIsRefused)
{
    VersionTransition newest[] = {{T::Birth, classA, {1, 7, 1, 13}, 0}, {T::Birth, classB, {1, 7, 0, 1}, 0}};
    registerTable(newest);
    EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 0);

    VersionTransitionRegistry::cleanUp();
    VersionTransition tooNew[] = {{T::Birth, classA, {1, 7, 0, 1}, 0}, {T::Birth, classB, {1, 7, 1, 14}, 0}};
    registerTable(tooNew);
    const auto exception = catchException([] { VersionTransitionRegistry::closeRegistration(true); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 167);
    EXPECT_EQ(kvo::test::shownText(*exception), L"A newer transition has been found.");
    EXPECT_EQ(kvo::test::functionName(*exception), "FNC_closeRegistration");
}

TEST_F(VersionTransitionRegistryTest, RebirthBlocksEarlierRecordsAsOneRange)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 6, 0, 67}, 0},
        {T::Transition, classA, {1, 6, 0, 100}, 0, &blockedStep},
        {T::Rebirth, classA, {1, 6, 1, 81}, 0},
        {T::Transition, classA, {1, 6, 1, 90}, 0, &step},
    };
    registerTable(table);
    VersionTransitionRegistry::closeRegistration(true);

    const kvo::base::VrmRange* range = VersionTransitionRegistry::findBlockingRange(classA, {1, 6, 0, 70});
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->toWString(), L"1.6.0.67<=vrm<1.6.1.81");
    EXPECT_EQ(VersionTransitionRegistry::findBlockingRange(classA, {1, 6, 1, 81}), nullptr);
    EXPECT_EQ(VersionTransitionRegistry::findBlockingRange(classB, {1, 6, 0, 70}), nullptr);

    const auto* conversions = VersionTransitionRegistry::getConversionTransitions(classA);
    ASSERT_NE(conversions, nullptr);
    ASSERT_EQ(conversions->size(), 1u);
    EXPECT_EQ(conversions->begin()->second, &table[3]);
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(classB), nullptr);
}

TEST_F(VersionTransitionRegistryTest, BlockedStepMustThrowTheBlockedException)
{
    for (auto callback : {&step, &throwingStep}) {
        VersionTransitionRegistry::cleanUp();
        VersionTransition table[] = {
            {T::Birth, classA, {1, 6, 0, 67}, 0},
            {T::Transition, classA, {1, 6, 0, 100}, 0, callback},
            {T::Retransition, classA, {1, 6, 0, 101}, 0, &step},
        };
        registerTable(table);
        EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 164);
    }
}

TEST_F(VersionTransitionRegistryTest, KnownVersionsAreThoseUpToTheNewestOfTheirBranch)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 4, 0, 20}, 0},
        {T::Transition, classA, {1, 4, 1, 115}, 0, &step},
    };
    registerTable(table);
    EXPECT_FALSE(VersionTransitionRegistry::isKnownVersion({1, 4, 0, 50}));   // still open
    VersionTransitionRegistry::closeRegistration(true);
    EXPECT_TRUE(VersionTransitionRegistry::isKnownVersion({1, 4, 0, 50}));
    EXPECT_FALSE(VersionTransitionRegistry::isKnownVersion({1, 4, 1, 116}));
    EXPECT_FALSE(VersionTransitionRegistry::isKnownVersion({1, 3, 0, 5}));
}

TEST_F(VersionTransitionRegistryTest, ClosingWithoutRegistrationKnowsNothing)
{
    VersionTransitionRegistry::closeRegistration(true);
    EXPECT_FALSE(VersionTransitionRegistry::isKnownVersion({1, 6, 0, 1}));
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(classA), nullptr);
}

TEST_F(VersionTransitionRegistryTest, MaximumVrmOfAnUnknownClassIsRefused)
{
    VersionNumber reference;
    VersionNumber vrm;
    const auto exception = catchException([&] { VersionTransitionRegistry::getMaximumVrm(0x2ABCD, false, reference, vrm); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 153);
    EXPECT_EQ(kvo::test::shownText(*exception), L"Maximum VRM for UID 0x0002ABCD is not found.");
}

TEST_F(VersionTransitionRegistryTest, MaximumVrmOnlyIfNewerKeepsNewerOutputs)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 4, 0, 200}, 0},
        {T::Transition, classA, {1, 5, 0, 80}, 0, &step},
        {T::TransitionRef, classA, {1, 6, 0, 10}, 0, nullptr, {1, 5, 0, 80}, 0},
        {T::Read, classA, {1, 6, 0, 12}, 1},
    };
    registerTable(table);
    VersionNumber reference{1, 6, 1, 1};
    VersionNumber vrm{1, 0, 0, 1};
    VersionTransitionRegistry::getMaximumVrm(classA, true, reference, vrm);
    EXPECT_EQ(reference, VersionNumber(1, 6, 1, 1));
    EXPECT_EQ(vrm, VersionNumber(1, 5, 0, 80));   // a Read does not count
    VersionTransitionRegistry::getMaximumVrm(classA, false, reference, vrm);
    EXPECT_EQ(reference, VersionNumber(1, 6, 0, 10));
}

TEST_F(VersionTransitionRegistryTest, LimitedLinesAreCheckedAtClosing)
{
    VersionTransition good[] = {
        {T::Birth, classA, {1, 6, 0, 1}, 0},
        {T::Birth, classB, {1, 6, 0, 1}, 0},
        {T::Read, classB, {1, 6, 0, 50}, 1},
        {T::Limited, classA, {1, 6, 0, 50}, 2, &step},
    };
    registerTable(good);
    EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 0);

    VersionTransitionRegistry::cleanUp();
    VersionTransition alone[] = {
        {T::Birth, classA, {1, 6, 0, 1}, 0},
        {T::Limited, classA, {1, 6, 0, 50}, 1, &step},
    };
    registerTable(alone);
    EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 156);
}

TEST_F(VersionTransitionRegistryTest, RelimitedLineNeedsTheLineItReplaces)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 6, 0, 1}, 0},
        {T::Birth, classB, {1, 6, 0, 1}, 0},
        {T::Write, classB, {1, 6, 0, 50}, 1},
        {T::Limited, classA, {1, 6, 0, 50}, 2, &step},
        {T::Read, classB, {1, 6, 0, 60}, 1},
        {T::Relimited, classA, {1, 6, 0, 60}, 2, &step},
    };
    registerTable(table);
    // The relimited line writes nothing but its base, the line it replaces also wrote B.
    EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 168);
}

TEST_F(VersionTransitionRegistryTest, RelimitedLineRefusesStepsOfItsWrittenClassesInBetween)
{
    for (bool stepInBetween : {false, true}) {
        VersionTransitionRegistry::cleanUp();
        std::vector<VersionTransition> records = {
            {T::Birth, classA, {1, 6, 0, 1}, 0},
            {T::Birth, classB, {1, 6, 0, 1}, 0},
            {T::Write, classB, {1, 6, 0, 50}, 1},
            {T::Limited, classA, {1, 6, 0, 50}, 2, &blockedStep},
        };
        if (stepInBetween)
            records.emplace_back(T::Transition, classB, VersionNumber(1, 6, 0, 55), 0, &step);
        records.emplace_back(T::Write, classB, VersionNumber(1, 6, 0, 60), 1);
        records.emplace_back(T::Relimited, classA, VersionNumber(1, 6, 0, 60), 2, &step);
        VersionTransitionRegistry::registerTransitions(records.data(), static_cast<unsigned>(records.size()));
        EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), stepInBetween ? 162 : 0);
    }
}

TEST_F(VersionTransitionRegistryTest, ReferenceLineRepeatsTheLineOfThePreviousBranch)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 4, 0, 200}, 0},
        {T::Birth, classB, {1, 4, 0, 200}, 0},
        {T::Read, classB, {1, 5, 0, 80}, 1},
        {T::Limited, classA, {1, 5, 0, 80}, 2, &step},
        {T::ReadRef, classB, {1, 6, 0, 10}, 1, nullptr, {1, 5, 0, 80}, 1},
        {T::LimitedRef, classA, {1, 6, 0, 10}, 2, nullptr, {1, 5, 0, 80}, 2},
    };
    registerTable(table);
    EXPECT_EQ(thrownNumber([] { VersionTransitionRegistry::closeRegistration(true); }), 0);
    EXPECT_EQ(table[5].getOriginal(), &table[3]);
    EXPECT_EQ(VersionTransitionRegistry::countRegisteredBranchesBetween(0x104, 0x106), 3);
    // The reference runs with its original's step.
    const auto* conversions = VersionTransitionRegistry::getConversionTransitions(classA);
    ASSERT_NE(conversions, nullptr);
    EXPECT_EQ(conversions->size(), 2u);
    EXPECT_EQ(conversions->at(VersionNumber(1, 6, 0, 10)), &table[5]);
}

TEST_F(VersionTransitionRegistryTest, FirstRegistrationChecksTheVersionLineTables)
{
    static const VersionNumber increasing[] = {{1, 3, 0, 46}, {1, 4, 0, 77}};
    static const VersionNumber decreasing[] = {{1, 4, 0, 77}, {1, 3, 0, 46}};
    static const VersionNumber twoOnOneBranch[] = {{1, 3, 0, 1}, {1, 3, 0, 40}};
    static const VersionNumber beforeThe13Line[] = {{1, 3, 0, 1}};
    const struct { const VersionNumber* globalLines; const VersionNumber* branchLines; std::size_t branchCount; int expected; } cases[] = {
        {increasing, twoOnOneBranch, 2, 191},
        {decreasing, beforeThe13Line, 1, 192},
        {increasing, beforeThe13Line, 1, 193},   // 1.3.0.46 lies after the 1.3 data branch line
        {increasing, increasing + 1, 1, 0},
    };
    for (const auto& c : cases) {
        VersionTransitionRegistry::cleanUp();
        kvo::VersionLineTables tables;
        tables.currentDataVersion = VersionNumber(1, 7, 1, 13);
        tables.oldDataVersionLimit = VersionNumber(1, 3, 0, 42);
        tables.globalTransitionLines = c.globalLines;
        tables.globalTransitionLineCount = 2;
        tables.dataBranchLines = c.branchLines;
        tables.dataBranchLineCount = c.branchCount;
        kvo::registerVersionLineTables(tables);
        VersionTransition table[] = {{T::Birth, classA, {1, 6, 0, 1}, 0}};
        EXPECT_EQ(thrownNumber([&] { registerTable(table); }), c.expected);
    }
}

TEST_F(VersionTransitionRegistryTest, UnknownKindIsRefused)
{
    VersionTransition table[] = {{13, classA, {1, 6, 0, 1}, 0}};
    EXPECT_EQ(thrownNumber([&] { registerTable(table); }), 194);
}

TEST_F(VersionTransitionRegistryTest, BlockedExceptionIsRecognisedByMessageFunctionAndClass)
{
    const auto exception = catchException([] { TRANSITION_BLOCKED; });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::messageNumber(*exception), 163);
    EXPECT_EQ(kvo::test::shownText(*exception), L"Transition blocked.");
    EXPECT_EQ(kvo::test::functionName(*exception), "FNC_throwTransitionBlockedException");
}

} // namespace
