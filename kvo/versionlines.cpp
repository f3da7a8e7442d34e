#include "kvo/versionlines.h"

namespace kvo {

namespace {

// Filled at start-up only; read from any thread without a lock afterwards.
VersionLineTables g_tables;

unsigned branchKey(const VersionNumber& version)
{
    return version.getVersion() * 256u + version.getRelease();
}

bool sameBranch(const VersionNumber& a, const VersionNumber& b)
{
    return branchKey(a) == branchKey(b);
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

const VersionNumber& currentDataVersion = g_tables.currentDataVersion;
const VersionNumber& firstDataVersion = g_tables.firstDataVersion;
const VersionNumber& oldDataVersionLimit = g_tables.oldDataVersionLimit;

void registerVersionLineTables(const VersionLineTables& tables)
{
    g_tables = tables;
}

unsigned countVersionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                  bool countToBranch, const VersionNumber* table, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && table[i] < from)
        ++i;
    unsigned count = 0;
    for (; i < size && (table[i] < to || table[i] == to); ++i) {
        if (!countFromBranch && sameBranch(table[i], from))
            continue;
        if (!countToBranch && sameBranch(table[i], to))
            continue;
        ++count;
    }
    return count;
}

unsigned countGlobalTransitionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                           bool countToBranch)
{
    return countVersionLinesBetween(from, countFromBranch, to, countToBranch, g_tables.globalTransitionLines,
                                    g_tables.globalTransitionLineCount);
}

unsigned countDataBranchLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                     bool countToBranch)
{
    return countVersionLinesBetween(from, countFromBranch, to, countToBranch, g_tables.dataBranchLines,
                                    g_tables.dataBranchLineCount);
}

bool isGlobalTransitionLine(const VersionNumber& version)
{
    return contains(g_tables.globalTransitionLines, g_tables.globalTransitionLineCount, version);
}

bool isDataBranchLine(const VersionNumber& version)
{
    return contains(g_tables.dataBranchLines, g_tables.dataBranchLineCount, version);
}

bool isOnDataBranch(const VersionNumber& version)
{
    for (std::size_t i = 0; i < g_tables.dataBranchLineCount; ++i) {
        const VersionNumber& line = g_tables.dataBranchLines[i];
        if (branchKey(line) < branchKey(version))
            continue;
        return sameBranch(line, version) && isAfter(version, line);
    }
    return false;
}

unsigned getGlobalTransitionLineSegment(const VersionNumber& version)
{
    unsigned segment = 0;
    while (segment < g_tables.globalTransitionLineCount
           && !isAfter(g_tables.globalTransitionLines[segment], version))
        ++segment;
    return segment;
}

bool isDependencyConversionVersion(const VersionNumber& version)
{
    const std::size_t size = g_tables.blackListedDataVersionCount;
    if (size == 0 || isAfter(version, g_tables.blackListedDataVersions[size - 1]))
        return false;
    return contains(g_tables.blackListedDataVersions, size, version);
}

bool checkDataBranchLineTable(const VersionNumber* dataBranchLines, std::size_t size)
{
    for (std::size_t i = 1; i < size; ++i) {
        if (sameBranch(dataBranchLines[i], dataBranchLines[i - 1])
            || !isAfter(dataBranchLines[i], dataBranchLines[i - 1]))
            return false;
    }
    return true;
}

bool checkGlobalTransitionLineOrder(const VersionNumber* globalTransitionLines, std::size_t size)
{
    VersionNumber previous;
    for (std::size_t i = 0; i < size; ++i) {
        if (!isAfter(globalTransitionLines[i], previous))
            return false;
        previous = globalTransitionLines[i];
    }
    return true;
}

bool checkGlobalLinesBeforeDataBranches(const VersionNumber* globalTransitionLines, std::size_t globalSize,
                                        const VersionNumber* dataBranchLines, std::size_t branchSize)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < globalSize; ++i) {
        const VersionNumber& line = globalTransitionLines[i];
        while (j < branchSize && branchKey(dataBranchLines[j]) < branchKey(line))
            ++j;
        // The remaining lines lie in branches above the last data branch line.
        if (j == branchSize)
            return true;
        if (sameBranch(dataBranchLines[j], line) && isAfter(line, dataBranchLines[j]))
            return false;
    }
    return true;
}

bool checkDataBranchLineTable()
{
    return checkDataBranchLineTable(g_tables.dataBranchLines, g_tables.dataBranchLineCount);
}

bool checkGlobalTransitionLineOrder()
{
    return checkGlobalTransitionLineOrder(g_tables.globalTransitionLines, g_tables.globalTransitionLineCount);
}

bool checkGlobalLinesBeforeDataBranches()
{
    return checkGlobalLinesBeforeDataBranches(g_tables.globalTransitionLines, g_tables.globalTransitionLineCount,
                                              g_tables.dataBranchLines, g_tables.dataBranchLineCount);
}

} // namespace kvo
