#include "kvo/base/storage/writer.h"
#include "kvo/base/versioning/versiontransitionline.h"
#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using kvo::VersionNumber;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionLine;
using kvo::test::catchException;
using kvo::test::thrownNumber;

namespace {

using VersionTransitionLineTest = kvo::test::TransitionTest;

constexpr int classA = 0x20101;
constexpr int classB = 0x20102;
constexpr int classC = 0x20103;
const VersionNumber lineVrm{1, 6, 0, 50};

struct Member
{
    int kind;
    int uid;
    int sub;
};

// Checks a line of records at one VRM; 0 when it passes.
int checkLine(const std::vector<Member>& members)
{
    std::vector<VersionTransition> records;
    for (const Member& member : members)
        records.emplace_back(member.kind, member.uid, lineVrm, member.sub);
    VersionTransitionLine line;
    for (const VersionTransition& record : records)
        line.add(&record);
    return thrownNumber([&] { line.checkIntegrity(); });
}

TEST_F(VersionTransitionLineTest, IntegrityRules)
{
    using T = VersionTransition;
    const struct { std::vector<Member> members; int expected; } cases[] = {
        {{{T::Read, classB, 1}}, 0},
        {{{T::Read, classB, 1}, {T::ReadRef, classC, 1}}, 0},
        {{{T::Read, classB, 1}, {T::Write, classC, 2}}, 160},
        {{{T::Read, classB, 1}, {T::Limited, classA, 2}}, 0},
        {{{T::Read, classB, 1}, {T::Limited, classA, 3}}, 157},
        {{{T::Limited, classA, 1}, {T::Read, classB, 2}}, 172},
        {{{T::Read, classA, 1}, {T::Limited, classA, 2}}, 170},
        {{{T::Limited, classA, 1}}, 156},
        {{{T::ReadRef, classB, 1}, {T::Limited, classA, 2}}, 171},
        {{{T::Read, classB, 1}, {T::Read, classC, 1}, {T::Limited, classA, 2}}, 158},
        {{{T::Write, classB, 1}, {T::Read, classC, 2}, {T::Relimited, classA, 3}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkLine(c.members), c.expected) << "case expecting " << c.expected;
}

TEST_F(VersionTransitionLineTest, MembersOfAnotherVrmAreRefused)
{
    const VersionTransition read(VersionTransition::Read, classB, {1, 6, 0, 49}, 1);
    const VersionTransition limited(VersionTransition::Limited, classA, lineVrm, 2);
    VersionTransitionLine line;
    line.add(&read);
    line.add(&limited);
    EXPECT_EQ(thrownNumber([&] { line.checkIntegrity(); }), 169);

    const VersionTransition first(VersionTransition::Read, classB, {1, 6, 0, 49}, 1);
    const VersionTransition second(VersionTransition::Read, classC, lineVrm, 2);
    VersionTransitionLine reads;
    reads.add(&first);
    reads.add(&second);
    EXPECT_EQ(thrownNumber([&] { reads.checkIntegrity(); }), 169);
}

TEST_F(VersionTransitionLineTest, FailureCarriesTheLineDumpAsComment)
{
    const VersionTransition limited(VersionTransition::Limited, classA, lineVrm, 1);
    VersionTransitionLine line;
    line.add(&limited);
    const auto exception = catchException([&] { line.checkIntegrity(); });
    ASSERT_TRUE(exception);
    EXPECT_EQ(kvo::test::shownText(*exception), L"This is not a line. Use a transition or retransition.");
    EXPECT_STREQ(exception->getFunction()->name, "FNC_checkIntegrity");
    EXPECT_STREQ(exception->getClass()->name, "CLS_VersionTransitionLine");
    EXPECT_EQ(exception->getComment(), L"  _type     = Limited\r\n"
                                       L"  _uid      = 0x00020101\r\n"
                                       L"  _vrm      = 1.6.0.50\r\n"
                                       L"  _sub      = 1\r\n"
                                       L"\r\n");
}

TEST_F(VersionTransitionLineTest, DumpSeparatesMembersByAnEmptyLine)
{
    const VersionTransition read(VersionTransition::Read, classB, lineVrm, 1);
    const VersionTransition limited(VersionTransition::Limited, classA, lineVrm, 2);
    VersionTransitionLine line;
    line.add(&read);
    line.add(&limited);
    kvo::base::SmartItem<kvo::base::WStringWriter> writer(new kvo::base::WStringWriter());
    line.dump(*writer);
    EXPECT_EQ(writer->getString(), L"  _type     = Read\r\n  _uid      = 0x00020102\r\n  _vrm      = 1.6.0.50\r\n"
                                   L"  _sub      = 1\r\n\r\n"
                                   L"  _type     = Limited\r\n  _uid      = 0x00020101\r\n  _vrm      = 1.6.0.50\r\n"
                                   L"  _sub      = 2\r\n\r\n");
    EXPECT_EQ(line.getVrm(), lineVrm);
    EXPECT_EQ(line.getBase(), &limited);
}

TEST_F(VersionTransitionLineTest, RelimitationNeedsTheSameWrittenClasses)
{
    const VersionTransition oldBase(VersionTransition::Limited, classA, {1, 6, 0, 10}, 3);
    const VersionTransition oldWriteC(VersionTransition::Write, classC, {1, 6, 0, 10}, 1);
    const VersionTransition oldWriteB(VersionTransition::Write, classB, {1, 6, 0, 10}, 2);
    VersionTransitionLine old;
    old.add(&oldWriteC);
    old.add(&oldWriteB);
    old.add(&oldBase);

    const VersionTransition onlyBWrite(VersionTransition::Write, classB, {1, 6, 0, 5}, 1);
    const VersionTransition onlyBBase(VersionTransition::Limited, classA, {1, 6, 0, 5}, 2);
    VersionTransitionLine onlyB;
    onlyB.add(&onlyBWrite);
    onlyB.add(&onlyBBase);

    const VersionTransition writeB(VersionTransition::Write, classB, lineVrm, 1);
    const VersionTransition writeC(VersionTransition::Write, classC, lineVrm, 2);
    const VersionTransition base(VersionTransition::Relimited, classA, lineVrm, 3);
    VersionTransitionLine relimited;
    relimited.add(&writeB);
    relimited.add(&writeC);
    relimited.add(&base);

    EXPECT_TRUE(relimited.isRelimited());
    EXPECT_TRUE(relimited.isRelimitationOf(old));
    EXPECT_FALSE(relimited.isRelimitationOf(onlyB));
    EXPECT_FALSE(old.isRelimitationOf(relimited));      // not relimited
    EXPECT_FALSE(relimited.isRelimitationOf(relimited)); // not newer

    std::set<int> uids;
    relimited.collectWrittenUids(true, uids);
    EXPECT_EQ(uids, (std::set<int>{classA, classB, classC}));
}

} // namespace
