// kvo/versionlines.h
//
// The application's data versions: the data version it writes, the first one that exists, the
// limit of old data, the global transition lines (GTL), the data branch lines (DBL) and the
// versions that cannot be converted. The framework declares them and the queries on them; the
// application program registers its values at start-up, before any library registers its
// transitions. The tables must be sorted increasingly; the three checks test that.
#pragma once

#include <cstddef>

#include "kvo/versionnumber.h"

namespace kvo {

struct VersionLineTables
{
    VersionNumber currentDataVersion;
    VersionNumber firstDataVersion;
    VersionNumber oldDataVersionLimit;
    // The tables live until the process ends.
    const VersionNumber* globalTransitionLines = nullptr;
    std::size_t globalTransitionLineCount = 0;
    const VersionNumber* dataBranchLines = nullptr;
    std::size_t dataBranchLineCount = 0;
    // The last entry is the highest: nothing above it is black-listed.
    const VersionNumber* blackListedDataVersions = nullptr;
    std::size_t blackListedDataVersionCount = 0;
};

void registerVersionLineTables(const VersionLineTables& tables);

// The registered constants (0.0.0.0 until registration): the data version this program writes,
// the first data version of stored data, and the limit at or below which data counts as old.
const VersionNumber& currentDataVersion();
const VersionNumber& firstDataVersion();
const VersionNumber& oldDataVersionLimit();

// The entries from `from` up to `to`, both included, leaving out those on from's branch unless
// countFromBranch and those on to's branch unless countToBranch. The table must be increasing.
unsigned countVersionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                  bool countToBranch, const VersionNumber* table, std::size_t size);
unsigned countGlobalTransitionLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                           bool countToBranch);
unsigned countDataBranchLinesBetween(const VersionNumber& from, bool countFromBranch, const VersionNumber& to,
                                     bool countToBranch);
bool isGlobalTransitionLine(const VersionNumber& version);
bool isDataBranchLine(const VersionNumber& version);
// True when the version lies after the data branch line of its own branch.
bool isOnDataBranch(const VersionNumber& version);
// The number of GTL entries at or below the version.
unsigned getGlobalTransitionLineSegment(const VersionNumber& version);
// True when the version is black-listed: data saved by it cannot be converted.
bool isBlackListedDataVersion(const VersionNumber& version);

// The consistency checks of the registered tables.
bool checkDataBranchLineTable();
bool checkGlobalTransitionLineOrder();
bool checkGlobalLinesBeforeDataBranches();
// The same checks of given tables.
bool checkDataBranchLineTable(const VersionNumber* dataBranchLines, std::size_t size);
bool checkGlobalTransitionLineOrder(const VersionNumber* globalTransitionLines, std::size_t size);
bool checkGlobalLinesBeforeDataBranches(const VersionNumber* globalTransitionLines, std::size_t globalSize,
                                        const VersionNumber* dataBranchLines, std::size_t branchSize);

} // namespace kvo
