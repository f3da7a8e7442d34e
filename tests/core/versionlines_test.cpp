/*
 * Checks the counting of table entries in a version range and the rules that version tables must
 * meet, each on small local tables. The results rest on the version order, in which build 0 is the
 * final release and sorts after the numbered builds of the same version.
 */
#include "kvo/versionlines.h"

#include <gtest/gtest.h>

#include <iterator>

using kvo::VersionNumber;

// The generic forms over given tables; the application's own tables are tested with it.

TEST(VersionLines, CountsEntriesInARange)
{
    const VersionNumber table[] = {{1, 2, 0, 0}, {1, 3, 0, 5}, {1, 3, 0, 0}, {1, 4, 0, 9}};
    const std::size_t n = std::size(table);
    EXPECT_EQ(kvo::countVersionLinesBetween({1, 2, 0, 5}, true, {1, 4, 0, 9}, true, table, n), 4u);
    EXPECT_EQ(kvo::countVersionLinesBetween({1, 2, 0, 5}, false, {1, 4, 0, 9}, false, table, n), 2u);
    // Not a reversed range: 1.3.0 sorts after 1.3.0-1, so 1.3.0-5 and 1.3.0 lie in it.
    EXPECT_EQ(kvo::countVersionLinesBetween({1, 3, 0, 1}, true, {1, 3, 0, 0}, true, table, n), 2u);
    // Bounds in the wrong order give 0.
    EXPECT_EQ(kvo::countVersionLinesBetween({1, 4, 0, 0}, true, {1, 2, 0, 0}, true, table, n), 0u);
    EXPECT_EQ(kvo::countVersionLinesBetween({1, 5, 0, 0}, true, {1, 6, 0, 0}, true, table, n), 0u);
}

TEST(VersionLines, ChecksOfGivenTables)
{
    const VersionNumber gtl[] = {{0, 81, 0, 0}, {1, 3, 0, 46}, {1, 5, 0, 61}};
    const VersionNumber dbl[] = {{1, 3, 3, 1}, {1, 5, 0, 78}};
    EXPECT_TRUE(kvo::checkGlobalTransitionLineOrder(gtl, std::size(gtl)));
    EXPECT_TRUE(kvo::checkDataBranchLineTable(dbl, std::size(dbl)));
    EXPECT_TRUE(kvo::checkGlobalLinesBeforeDataBranches(gtl, std::size(gtl), dbl, std::size(dbl)));

    const VersionNumber repeated[] = {{0, 81, 0, 0}, {1, 3, 0, 46}, {1, 3, 0, 46}};
    const VersionNumber startsAtZero[] = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    const VersionNumber finalBeforeBuild[] = {{1, 3, 0, 0}, {1, 3, 0, 46}};
    EXPECT_FALSE(kvo::checkGlobalTransitionLineOrder(repeated, std::size(repeated)));
    EXPECT_FALSE(kvo::checkGlobalTransitionLineOrder(startsAtZero, std::size(startsAtZero)));
    EXPECT_FALSE(kvo::checkGlobalTransitionLineOrder(finalBeforeBuild, std::size(finalBeforeBuild)));

    // The entries ascend but share 1.3, and a branch may have one line only.
    const VersionNumber twoInOneBranch[] = {{1, 3, 3, 1}, {1, 3, 4, 1}};
    const VersionNumber descending[] = {{1, 5, 0, 78}, {1, 3, 3, 1}};
    EXPECT_FALSE(kvo::checkDataBranchLineTable(twoInOneBranch, std::size(twoInOneBranch)));
    EXPECT_FALSE(kvo::checkDataBranchLineTable(descending, std::size(descending)));

    // Within 1.5 a line may reach 1.5.0-78 but not pass it, so build 80 fails; 1.7 has no entry in
    // dbl to limit it.
    const VersionNumber lineAfterBranch[] = {{1, 3, 0, 46}, {1, 5, 0, 80}};
    const VersionNumber lineOnBranch[] = {{1, 3, 0, 46}, {1, 5, 0, 78}, {1, 7, 0, 1}};
    EXPECT_FALSE(kvo::checkGlobalLinesBeforeDataBranches(lineAfterBranch, 2, dbl, std::size(dbl)));
    EXPECT_TRUE(kvo::checkGlobalLinesBeforeDataBranches(lineOnBranch, 3, dbl, std::size(dbl)));
}
