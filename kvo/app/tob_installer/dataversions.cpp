/*
 * Hands the framework one set of data-version tables: the current version, two bounds, the
 * transition and branch lines and the blacklist. The arrays are static because the set holds only
 * pointers to them and is itself a local that ends with the call.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/versionlines.h"

#include <iterator>

namespace kvo::app::installer {

void registerDataVersions()
{
    // Constant tables, complete before any start-up code asks for them.
    static constexpr VersionNumber globalTransitionLines[] = {
        {0, 81, 0, 0},  {0, 82, 0, 0},  {0, 83, 0, 0},   {0, 84, 0, 0},   {1, 0, 0, 0},
        {1, 1, 0, 0},   {1, 2, 0, 0},   {1, 2, 1, 0},    {1, 3, 0, 46},   {1, 3, 0, 173},
        {1, 3, 0, 209}, {1, 3, 0, 216}, {1, 3, 0, 219},  {1, 3, 0, 223},  {1, 3, 0, 227},
        {1, 3, 2, 25},  {1, 4, 0, 77},  {1, 4, 0, 161},  {1, 4, 0, 167},  {1, 5, 0, 61},
    };
    // One line each for the branches 1.3, 1.5 and 1.6.
    static constexpr VersionNumber dataBranchLines[] = {{1, 3, 3, 1}, {1, 5, 0, 78}, {1, 6, 2, 181}};
    static constexpr VersionNumber blackListedDataVersions[] = {
        {1, 3, 0, 42}, {1, 3, 0, 43}, {1, 3, 0, 44}, {1, 5, 0, 5},
        {1, 5, 0, 7},  {1, 6, 100, 5}, {1, 6, 100, 7}, {1, 7, 0, 135},
    };

    VersionLineTables tables;
    tables.currentDataVersion = VersionNumber(1, 7, 1, 13);
    // The same version as the first row of globalTransitionLines.
    tables.firstDataVersion = VersionNumber(0, 81, 0, 0);
    tables.oldDataVersionLimit = VersionNumber(1, 3, 0, 42);
    tables.globalTransitionLines = globalTransitionLines;
    // Counted from the array, so a row added above needs no second edit here.
    tables.globalTransitionLineCount = std::size(globalTransitionLines);
    tables.dataBranchLines = dataBranchLines;
    tables.dataBranchLineCount = std::size(dataBranchLines);
    tables.blackListedDataVersions = blackListedDataVersions;
    tables.blackListedDataVersionCount = std::size(blackListedDataVersions);
    registerVersionLineTables(tables);
}

} // namespace kvo::app::installer
