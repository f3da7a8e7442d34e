/*
 * Pins the data version constants and the lookups over two tables of versions, the global
 * transition lines and the data branch lines. The application's tables are registered before each
 * test, since the lookups read them. The table checks run without arguments on the registered
 * tables, and with an array and its length on small broken ones.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/versionlines.h"

#include <gtest/gtest.h>

using kvo::VersionNumber;

namespace {

// Registers the tables before every test, so each can run alone or in any order. Registration
// therefore has to bear being repeated in one process.
class DataVersions : public ::testing::Test
{
protected:
    void SetUp() override { kvo::app::installer::registerApplicationTables(); }
};

} // namespace

TEST_F(DataVersions, Constants)
{
    EXPECT_EQ(kvo::currentDataVersion(), VersionNumber(1, 7, 1, 13));
    EXPECT_EQ(kvo::firstDataVersion(), VersionNumber(0, 81, 0, 0));
    EXPECT_EQ(kvo::oldDataVersionLimit(), VersionNumber(1, 3, 0, 42));
}

TEST_F(DataVersions, GlobalTransitionLineSegment)
{
    const struct { VersionNumber version; unsigned segment; } cases[] = {
        {{0, 0, 0, 0}, 0},   {{0, 80, 0, 0}, 0},  {{0, 81, 0, 0}, 1},  {{0, 81, 0, 5}, 0},
        {{0, 82, 0, 0}, 2},  {{1, 3, 0, 42}, 8},  {{1, 3, 0, 43}, 8},  {{1, 3, 0, 46}, 9},
        {{1, 5, 0, 60}, 19}, {{1, 5, 0, 61}, 20}, {{1, 7, 1, 13}, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::getGlobalTransitionLineSegment(c.version), c.segment) << c.version.toWString().c_str();
}

TEST_F(DataVersions, DataBranches)
{
    const struct { VersionNumber version; bool onBranch; } cases[] = {
        {{1, 3, 3, 1}, false}, {{1, 3, 3, 2}, true}, {{1, 3, 4, 0}, true},  {{1, 3, 3, 0}, true},
        {{1, 4, 0, 5}, false}, {{1, 5, 0, 78}, false}, {{1, 5, 0, 79}, true}, {{1, 7, 0, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::isOnDataBranch(c.version), c.onBranch) << c.version.toWString().c_str();
    EXPECT_TRUE(kvo::isDataBranchLine({1, 5, 0, 78}));
    EXPECT_FALSE(kvo::isDataBranchLine({1, 5, 0, 79}));
    EXPECT_TRUE(kvo::isGlobalTransitionLine({1, 2, 1, 0}));
    EXPECT_FALSE(kvo::isGlobalTransitionLine({1, 2, 1, 1}));
}

TEST_F(DataVersions, CountsLinesBetween)
{
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 3, 0, 1}, true, {1, 3, 0, 227}, true), 7u);
    // The last flag alone takes this range from 7 lines to 0, so it decides more than whether the
    // end point counts.
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 3, 0, 1}, true, {1, 3, 0, 227}, false), 0u);
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 2, 0, 5}, true, {1, 4, 0, 100}, true), 11u);
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 2, 0, 5}, false, {1, 4, 0, 100}, false), 8u);
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 3, 0, 0}, true, {1, 3, 1, 0}, true), 0u);
    // A range whose end lies below its start counts as empty.
    EXPECT_EQ(kvo::countGlobalTransitionLinesBetween({1, 5, 0, 0}, true, {1, 2, 0, 0}, true), 0u);
    // A range of one version counts its line once, and not at all when the first flag excludes the
    // start.
    EXPECT_EQ(kvo::countDataBranchLinesBetween({1, 5, 0, 78}, true, {1, 5, 0, 78}, true), 1u);
    EXPECT_EQ(kvo::countDataBranchLinesBetween({1, 5, 0, 78}, false, {1, 5, 0, 78}, true), 0u);
}

TEST_F(DataVersions, BlackListedVersions)
{
    for (const VersionNumber& v : {VersionNumber(1, 3, 0, 42), VersionNumber(1, 5, 0, 7), VersionNumber(1, 7, 0, 135)})
        EXPECT_TRUE(kvo::isBlackListedDataVersion(v)) << v.toWString().c_str();
    for (const VersionNumber& v : {VersionNumber(1, 6, 100, 6), VersionNumber(1, 7, 0, 0), VersionNumber(1, 7, 1, 13)})
        EXPECT_FALSE(kvo::isBlackListedDataVersion(v)) << v.toWString().c_str();
}

TEST_F(DataVersions, ShippedTablesPassTheirChecks)
{
    EXPECT_TRUE(kvo::checkDataBranchLineTable());
    EXPECT_TRUE(kvo::checkGlobalTransitionLineOrder());
    EXPECT_TRUE(kvo::checkGlobalLinesBeforeDataBranches());
}

TEST_F(DataVersions, BrokenTablesFailTheirChecks)
{
    // The shipped tables with one fault each.
    const VersionNumber gtlWithRepeat[] = {{0, 81, 0, 0}, {1, 3, 0, 46}, {1, 3, 0, 46}, {1, 5, 0, 61}};
    const VersionNumber gtlAfterBranchLine[] = {{0, 81, 0, 0}, {1, 3, 0, 46}, {1, 5, 0, 61}, {1, 5, 0, 80}};
    const VersionNumber dbl[] = {{1, 3, 3, 1}, {1, 5, 0, 78}, {1, 6, 2, 181}};
    const VersionNumber dblTwoInOneBranch[] = {{1, 3, 3, 1}, {1, 5, 0, 78}, {1, 5, 2, 1}};
    EXPECT_FALSE(kvo::checkGlobalTransitionLineOrder(gtlWithRepeat, 4));
    EXPECT_FALSE(kvo::checkGlobalLinesBeforeDataBranches(gtlAfterBranchLine, 4, dbl, 3));
    EXPECT_FALSE(kvo::checkDataBranchLineTable(dblTwoInOneBranch, 3));
}
