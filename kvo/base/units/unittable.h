#pragma once

#include <string>

namespace kvo::base {

// One unit of a quantity's unit table. A number x in this unit is x * factor + offset in
// the scale of the table's row 0. Texts that begin with U+E000 are never translated.
struct UnitTableEntry
{
    std::wstring separator;
    std::wstring symbol;
    std::wstring unitName;
    std::wstring unitsName;
    std::wstring abbreviation;
    double offset;
    double factor;
};

// Sets first and count to the unit table of the quantity; leaves both untouched for an id
// outside 0..13. Length (1) and Positive Length (8) share one table.
void getUnitTable(short quantityId, const UnitTableEntry*& first, int& count);

} // namespace kvo::base
