/*
 * Builds the unit tables of fourteen quantity ids from literals and hands them out as pointer and
 * count. Every row passes through row and column, which decide text by text whether the marker
 * goes in front; decimal prefixes are multiplied out once by siTable and shared by the SI
 * quantities. Row 0 of each table has factor 1 and offset 0, so it is the scale the other rows
 * convert to. The tables are filled during static initialisation and not changed afterwards, so
 * later reads need no lock. Calls to getUnitTable belong after that stage, because the order of
 * static initialisation between source files is not fixed.
 */
#include "kvo/base/units/unittable.h"

#include <cmath>
#include <vector>

namespace kvo::base {

namespace {

// A private use character, so it does not collide with the letters and signs of ordinary unit
// texts. It becomes part of the stored string: a reader that shows or compares a text has to
// reckon with it at position 0.
const wchar_t* const marker = L"\uE000";

// Which columns of a row are never translated.
enum Marks : unsigned
{
    // Each column has its own bit, so marks combine with | and column tests one of them with &.
    // MarkSymbols is 1 + 2 + 16 = 19, MarkAll adds 4 + 8 and gives 31.
    MarkSeparator = 1,
    MarkSymbol = 2,
    MarkUnitName = 4,
    MarkUnitsName = 8,
    MarkAbbreviation = 16,
    MarkNames = MarkUnitName | MarkUnitsName,
    MarkSymbols = MarkSeparator | MarkSymbol | MarkAbbreviation,
    MarkAll = MarkSymbols | MarkNames,
};

std::wstring column(const std::wstring& text, unsigned marks, unsigned which)
{
    // An empty text with its bit set becomes a string of one character, the marker alone, and no
    // longer tests as empty.
    return (marks & which) ? marker + text : text;
}

UnitTableEntry row(const std::wstring& separator, const std::wstring& symbol,
                   const std::wstring& unitName, const std::wstring& unitsName,
                   const std::wstring& abbreviation, unsigned marks, double factor,
                   double offset = 0.0)
{
    // The initialiser follows the member order of UnitTableEntry, where offset stands before
    // factor, while the parameters have factor first so that offset can default to 0. Both are
    // doubles, so swapping them would compile without an error.
    return UnitTableEntry{column(separator, marks, MarkSeparator),
                          column(symbol, marks, MarkSymbol),
                          column(unitName, marks, MarkUnitName),
                          column(unitsName, marks, MarkUnitsName),
                          column(abbreviation, marks, MarkAbbreviation),
                          offset,
                          factor};
}

struct Prefix
{
    const wchar_t* name;
    const wchar_t* symbol;
    double factor;
};

// The order here fixes the row numbers in every siTable result: the first prefix becomes row 1,
// kilo row 8, milli row 13 and the last one row 20. Inserting or moving a prefix shifts all later
// rows, including the units that the make functions append.
const Prefix prefixes[] = {
    {L"yotta", L"Y", 1e24}, {L"zetta", L"Z", 1e21}, {L"exa", L"E", 1e18},
    {L"peta", L"P", 1e15},  {L"tera", L"T", 1e12},  {L"giga", L"G", 1e9},
    {L"mega", L"M", 1e6},   {L"kilo", L"k", 1e3},   {L"hecto", L"h", 1e2},
    {L"deka", L"da", 1e1},  {L"deci", L"d", 1e-1},  {L"centi", L"c", 1e-2},
    {L"milli", L"m", 1e-3}, {L"micro", L"\u00B5", 1e-6}, {L"nano", L"n", 1e-9},
    {L"pico", L"p", 1e-12}, {L"femto", L"f", 1e-15}, {L"atto", L"a", 1e-18},
    {L"zepto", L"z", 1e-21}, {L"yocto", L"y", 1e-24},
};

// The base unit of an SI quantity followed by its twenty decimally prefixed forms.
std::vector<UnitTableEntry> siTable(const std::wstring& symbol, const std::wstring& unitName,
                                    const std::wstring& unitsName, unsigned marks)
{
    std::vector<UnitTableEntry> rows;
    // Symbol and abbreviation are the same text for SI units; they differ only in which mark bit
    // applies to them.
    rows.push_back(row(L" ", symbol, unitName, unitsName, symbol, marks, 1.0));
    for (const Prefix& prefix : prefixes)
        rows.push_back(row(L" ", prefix.symbol + symbol, prefix.name + unitName,
                           prefix.name + unitsName, prefix.symbol + symbol, marks,
                           prefix.factor));
    return rows;
}

std::vector<UnitTableEntry> makeUnknownTable()
{
    // A single row with factor 1 and offset 0, so a value passes through unchanged. All its texts
    // consist of the marker alone.
    return {row(L"", L"", L"", L"", L"", MarkAll, 1.0)};
}

std::vector<UnitTableEntry> makeLengthTable()
{
    // Inch and foot leave the abbreviation unmarked: the signs for them stay fixed, while "in" and
    // "ft" may be translated. The units after them mark just the separator.
    const unsigned symbolMarks = MarkSeparator | MarkSymbol;
    std::vector<UnitTableEntry> rows =
        siTable(L"m", L"meter", L"meters", MarkSeparator | MarkSymbol | MarkAbbreviation);
    rows.push_back(row(L"", L"\"", L"inch", L"inches", L"in", symbolMarks, 0.0254));
    rows.push_back(row(L"", L"'", L"foot", L"feet", L"ft", symbolMarks, 0.3048));
    rows.push_back(row(L" ", L"yd", L"yard", L"yards", L"yd", MarkSeparator, 0.9144));
    // The international mile; a factor of 1609 would put every mile 0.344 m short.
    rows.push_back(row(L" ", L"mile", L"mile", L"miles", L"mile", MarkSeparator, 1609.344));
    // 72 points or 6 picas make an inch of 0.0254 m, so one pica equals 12 points.
    rows.push_back(row(L" ", L"pt", L"point", L"points", L"pt", MarkSeparator, 0.0254 / 72));
    rows.push_back(row(L" ", L"pica", L"pica", L"picas", L"pica", MarkSeparator, 0.0254 / 6));
    return rows;
}

std::vector<UnitTableEntry> makeTimeTable()
{
    // The appended units follow the 21 SI rows, so the minute is row 21, the hour row 22 and the
    // day row 23.
    std::vector<UnitTableEntry> rows = siTable(L"s", L"second", L"seconds", MarkSymbols);
    rows.push_back(row(L" ", L"min", L"minute", L"minutes", L"min", MarkSymbols, 60));
    rows.push_back(row(L" ", L"h", L"hour", L"hour", L"h", MarkSymbols, 3600));
    rows.push_back(row(L" ", L"d", L"day", L"days", L"d", MarkSymbols, 86400));
    return rows;
}

std::vector<UnitTableEntry> makeTemperatureTable()
{
    std::vector<UnitTableEntry> rows = siTable(L"K", L"kelvin", L"kelvin", MarkSymbols);
    // The offset is added after the factor: 20 degrees Celsius give 20 * 1 + 273.15 = 293.15
    // kelvin.
    rows.push_back(row(L"", L"\u00B0C", L"Celsius", L"Celsius", L"\u00B0C", MarkSymbols, 1.0,
                       273.15));
    // The 32 degrees are taken off after scaling, so they are scaled too: 212 degrees Fahrenheit
    // give 212 * 5 / 9 + 273.15 - 32 * 5 / 9 = 373.15 kelvin. The literals must stay floating
    // point, as 5 / 9 in integers is 0.
    rows.push_back(row(L"", L"\u00B0F", L"Fahrenheit", L"Fahrenheit", L"\u00B0F", MarkSymbols,
                       5.0 / 9.0, 273.15 - 32.0 * 5.0 / 9.0));
    return rows;
}

std::vector<UnitTableEntry> makeAngleTable()
{
    const unsigned marks = MarkSeparator | MarkSymbol;
    // 4 * atan(1) is pi, so 180 degrees convert to pi radians.
    return {row(L" ", L"rad", L"radian", L"radians", L"rad", marks, 1.0),
            row(L"", L"\u00B0", L"degree", L"degrees", L"deg", marks, 4.0 * std::atan(1.0) / 180.0)};
}

std::vector<UnitTableEntry> makeVelocityTable()
{
    // The prefixed forms are written out because siTable would give all twenty prefixes.
    return {row(L" ", L"m/s", L"meter per second", L"meter per second", L"m/s", MarkSymbols, 1.0),
            row(L" ", L"mm/s", L"millimeter per second", L"millimeter per second", L"mm/s",
                MarkSymbols, 0.001),
            row(L" ", L"\u00B5m/s", L"micrometer per second", L"micrometer per second",
                L"\u00B5m/s", MarkSymbols, 1e-6)};
}

std::vector<UnitTableEntry> makeAccelerationTable()
{
    return {row(L" ", L"m/s\u00B2", L"meter per squared second", L"meter per squared second",
                L"m/s\u00B2", MarkSymbols, 1.0),
            row(L" ", L"mm/s\u00B2", L"millimeter per squared second",
                L"millimeter per squared second", L"mm/s\u00B2", MarkSymbols, 0.001),
            row(L" ", L"\u00B5m/s\u00B2", L"micrometer per squared second",
                L"micrometer per squared second", L"\u00B5m/s\u00B2", MarkSymbols, 1e-6)};
}

std::vector<UnitTableEntry> makeMultiplierTable()
{
    // Percent and per mill convert to the plain ratio of row 0: 25 percent give 0.25, 5 per mill
    // give 0.005.
    return {row(L"", L"", L"1", L"1", L"1", MarkAll, 1.0),
            row(L"", L"%", L"percent", L"percent", L"%", MarkSymbols, 0.01),
            row(L"", L"\u2030", L"per mill", L"per mill", L"\u2030", MarkSymbols, 0.001)};
}

// Built before main in this order and destroyed in reverse at exit; read only afterwards.
const std::vector<UnitTableEntry> unknownTable = makeUnknownTable();
const std::vector<UnitTableEntry> lengthTable = makeLengthTable();
// Row 0 is the gram, not the SI base unit kilogram: masses from this table are scaled to grams,
// and the kilogram is row 8 with factor 1000.
const std::vector<UnitTableEntry> massTable = siTable(L"g", L"gram", L"grams", MarkAll);
const std::vector<UnitTableEntry> timeTable = makeTimeTable();
const std::vector<UnitTableEntry> currentTable = siTable(L"A", L"ampere", L"amperes", MarkAll);
const std::vector<UnitTableEntry> temperatureTable = makeTemperatureTable();
const std::vector<UnitTableEntry> substanceTable = siTable(L"mol", L"mole", L"mole", MarkAll);
const std::vector<UnitTableEntry> luminousTable = siTable(L"cd", L"candela", L"candela", MarkAll);
const std::vector<UnitTableEntry> angleTable = makeAngleTable();
const std::vector<UnitTableEntry> velocityTable = makeVelocityTable();
const std::vector<UnitTableEntry> accelerationTable = makeAccelerationTable();
const std::vector<UnitTableEntry> multiplierTable = makeMultiplierTable();
// Equal in content to unknownTable but a vector of its own, so the two ids yield different
// addresses.
const std::vector<UnitTableEntry> counterTable = makeUnknownTable();

} // namespace

void getUnitTable(short quantityId, const UnitTableEntry*& first, int& count)
{
    // The position in this list is the quantity id, so entries may be appended but not reordered.
    // Index 8 repeats lengthTable.
    static const std::vector<UnitTableEntry>* const tables[] = {
        &unknownTable,   &lengthTable,    &massTable,     &timeTable,         &currentTable,
        &temperatureTable, &substanceTable, &luminousTable, &lengthTable,     &angleTable,
        &velocityTable,  &accelerationTable, &multiplierTable, &counterTable,
    };
    // 13 is the last index of the list above and has to grow with it. A caller that may pass other
    // ids must preset first and count to recognise the refusal.
    if (quantityId < 0 || quantityId > 13)
        return;
    const std::vector<UnitTableEntry>& table = *tables[quantityId];
    // The pointer refers to the storage of a constant vector: it stays valid until static
    // destruction at exit, and the caller must not free it.
    first = table.data();
    count = static_cast<int>(table.size());
}

} // namespace kvo::base
