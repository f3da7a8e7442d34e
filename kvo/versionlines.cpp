/*
 * Answers where a version lies relative to tables of version lines: how many lines are crossed
 * between two versions, whether a version is a line, lies on a data branch or is blacklisted. The
 * tables are registered once as a set and kept in a single static object that the queries read.
 * Several queries stop early and so depend on ascending tables. Registration does not test this;
 * the check functions at the end do, and they return false instead of throwing.
 */
#include "kvo/versionlines.h"

namespace kvo {

namespace {

// Filled at start-up only, by the first caller if that is a static initialiser; read from any
// thread without a lock afterwards.
VersionLineTables& registered()
{
    // Constructed on the first call, so registration works from a static initialiser regardless of
    // the order in which source files are initialised.
    static VersionLineTables tables;
    return tables;
}

// Neither below nor equal.
bool isAfter(const VersionNumber& version, const VersionNumber& other)
{
    return !(version < other) && !(version == other);
}

bool contains(const VersionNumber* table, std::size_t size, const VersionNumber& version)
{
    for (std::size_t i = 0; i < size; ++i)
        if (table[i] == version)
            return true;
    return false;
}

} // namespace

void registerVersionLineTables(const VersionLineTables& tables)
{
    // Replaces the whole set at once. References returned earlier by currentDataVersion and its
    // siblings point into this object and show the new values.
    registered() = tables;
}

const VersionNumber& currentDataVersion()
{
    return registered().currentDataVersion;
}

const VersionNumber& firstDataVersion()
{
    return registered().firstDataVersion;
}

const VersionNumber& oldDataVersionLimit()
{
    return registered().oldDataVersionLimit;
}

unsigned countVersionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                  bool countToBranch, const VersionNumber* table, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && table[i] < from)
        ++i;
    unsigned count = 0;
    // Stops at the first line after "to", which is correct only for an ascending table.
    for (; i < size && (table[i] < to || table[i] == to); ++i) {
        if (!countFromBranch && table[i].isSameBranch(from))
            continue;
        if (!countToBranch && table[i].isSameBranch(to))
            continue;
        ++count;
    }
    return count;
}

unsigned countGlobalTransitionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                           bool countToBranch)
{
    return countVersionLinesBetween(from, countFromBranch, to, countToBranch, registered().globalTransitionLines,
                                    registered().globalTransitionLineCount);
}

unsigned countDataBranchLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                     bool countToBranch)
{
    return countVersionLinesBetween(from, countFromBranch, to, countToBranch, registered().dataBranchLines,
                                    registered().dataBranchLineCount);
}

bool isGlobalTransitionLine(const VersionNumber& version)
{
    return contains(registered().globalTransitionLines, registered().globalTransitionLineCount, version);
}

bool isDataBranchLine(const VersionNumber& version)
{
    return contains(registered().dataBranchLines, registered().dataBranchLineCount, version);
}

// True only for a version strictly after the data branch line of its own branch; the line itself
// does not count as being on the branch.
bool isOnDataBranch(const VersionNumber& version)
{
    for (std::size_t i = 0; i < registered().dataBranchLineCount; ++i) {
        const VersionNumber& line = registered().dataBranchLines[i];
        if (line.getBranchKey() < version.getBranchKey())
            continue;
        // The first line whose branch key is not below the version's decides alone. This relies on
        // ascending lines with at most one per branch.
        return line.isSameBranch(version) && isAfter(version, line);
    }
    return false;
}

unsigned getGlobalTransitionLineSegment(const VersionNumber& version)
{
    unsigned segment = 0;
    while (segment < registered().globalTransitionLineCount
           && !isAfter(registered().globalTransitionLines[segment], version))
        ++segment;
    return segment;
}

bool isBlackListedDataVersion(const VersionNumber& version)
{
    const VersionLineTables& tables = registered();
    const std::size_t size = tables.blackListedDataVersionCount;
    // Versions newer than the last entry leave without a scan, so the greatest blacklisted version
    // must stand last. The order of the others does not matter, since contains looks at them all.
    if (size == 0 || isAfter(version, tables.blackListedDataVersions[size - 1]))
        return false;
    return contains(tables.blackListedDataVersions, size, version);
}

bool checkDataBranchLineTable(const VersionNumber* dataBranchLines, std::size_t size)
{
    for (std::size_t i = 1; i < size; ++i) {
        // Comparing neighbours is enough: in strictly ascending order, lines of one branch would
        // stand next to each other. Tables with no line or a single one pass.
        if (dataBranchLines[i].isSameBranch(dataBranchLines[i - 1])
            || !isAfter(dataBranchLines[i], dataBranchLines[i - 1]))
            return false;
    }
    return true;
}

bool checkGlobalTransitionLineOrder(const VersionNumber* globalTransitionLines, std::size_t size)
{
    // The first line is compared with a default-constructed version, so a line equal to that fails
    // even in first place.
    VersionNumber previous;
    for (std::size_t i = 0; i < size; ++i) {
        if (!isAfter(globalTransitionLines[i], previous))
            return false;
        previous = globalTransitionLines[i];
    }
    return true;
}

// Within a branch that has a data branch line, no global transition line may come after it; an
// equal one is allowed. Both tables must be ascending, because j only moves forward while the
// global lines are walked.
bool checkGlobalLinesBeforeDataBranches(const VersionNumber* globalTransitionLines, std::size_t globalSize,
                                        const VersionNumber* dataBranchLines, std::size_t branchSize)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < globalSize; ++i) {
        const VersionNumber& line = globalTransitionLines[i];
        while (j < branchSize && dataBranchLines[j].getBranchKey() < line.getBranchKey())
            ++j;
        // The remaining lines lie in branches above the last data branch line.
        if (j == branchSize)
            return true;
        // A global line in a branch without a data branch line matches nothing here and passes.
        if (dataBranchLines[j].isSameBranch(line) && isAfter(line, dataBranchLines[j]))
            return false;
    }
    return true;
}

// The overloads without parameters apply the same checks to the registered tables, so they are
// meaningful only after registration.
bool checkDataBranchLineTable()
{
    return checkDataBranchLineTable(registered().dataBranchLines, registered().dataBranchLineCount);
}

bool checkGlobalTransitionLineOrder()
{
    return checkGlobalTransitionLineOrder(registered().globalTransitionLines, registered().globalTransitionLineCount);
}

bool checkGlobalLinesBeforeDataBranches()
{
    return checkGlobalLinesBeforeDataBranches(registered().globalTransitionLines, registered().globalTransitionLineCount,
                                              registered().dataBranchLines, registered().dataBranchLineCount);
}

} // namespace kvo
