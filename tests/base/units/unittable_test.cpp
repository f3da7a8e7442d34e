/*
 * Pins the contents of the unit tables that getUnitTable hands out for quantity ids 0 to 13. The
 * tests fetch a table through the local helper table() and compare rows by fixed position, so
 * inserting or reordering rows breaks them even when the texts stay right. A row carries its texts
 * plus a factor and an offset that lead to the scale of row 0. Many texts begin with U+E000, and
 * that character counts as part of the text in the comparisons.
 */
#include "kvo/base/units/unittable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using kvo::base::getUnitTable;
using kvo::base::UnitTableEntry;

namespace {

const std::wstring M = L"\uE000";

struct Table
{
    // Starts with values no known id yields, so an id that getUnitTable leaves alone shows up as a
    // count of -1 instead of garbage.
    const UnitTableEntry* rows = nullptr;
    int count = -1;
};

// Only a pointer and a count are copied. Callers bind references to rows after the temporary Table
// is gone, so the rows must live in storage that outlasts the call.
Table table(short quantityId)
{
    Table t;
    getUnitTable(quantityId, t.rows, t.count);
    return t;
}

} // namespace

TEST(UnitTable, SizesPerQuantity)
{
    // The position is the quantity id. A new quantity needs an entry here and a higher loop bound,
    // and also moves the first unknown id, 14, used in the next test.
    const int sizes[] = {1, 27, 21, 24, 21, 23, 21, 21, 27, 2, 3, 3, 3, 1};
    for (short id = 0; id <= 13; ++id)
        EXPECT_EQ(table(id).count, sizes[id]) << id;
    // Compares addresses, not contents: ids 1 and 8 must share one and the same table.
    EXPECT_EQ(table(1).rows, table(8).rows);
}

TEST(UnitTable, UnknownQuantityLeavesOutputsUntouched)
{
    for (short id : {short(-1), short(14), short(200)}) {
        // The address of the loop variable is just a recognisable non-null pointer. It is compared
        // but never dereferenced.
        const UnitTableEntry* first = reinterpret_cast<const UnitTableEntry*>(&id);
        int count = 77;
        getUnitTable(id, first, count);
        EXPECT_EQ(first, reinterpret_cast<const UnitTableEntry*>(&id)) << id;
        EXPECT_EQ(count, 77) << id;
    }
}

TEST(UnitTable, RowZeroDefinesTheScale)
{
    for (short id = 0; id <= 13; ++id) {
        EXPECT_EQ(table(id).rows[0].factor, 1.0) << id;
        EXPECT_EQ(table(id).rows[0].offset, 0.0) << id;
    }
}

TEST(UnitTable, PrefixedRowsFollowTheBaseRow)
{
    // Prefixed rows run from the largest factor down, with 1e24 in row 1 and 1e-24 in row 20. A
    // row number stands for the same prefix in different tables: row 13 is 0.001 for both meter
    // and kelvin.
    const struct { short quantity; int row; const wchar_t* symbol; const wchar_t* name;
                   const wchar_t* names; double factor; } cases[] = {
        {1, 13, L"\uE000mm", L"millimeter", L"millimeters", 0.001},
        {1, 8, L"\uE000km", L"kilometer", L"kilometers", 1e3},
        {3, 14, L"\uE000\u00B5s", L"microsecond", L"microseconds", 1e-6},
        {7, 10, L"\uE000dacd", L"\uE000dekacandela", L"\uE000dekacandela", 10},
        {5, 13, L"\uE000mK", L"millikelvin", L"millikelvin", 0.001},
        {2, 20, L"\uE000yg", L"\uE000yoctogram", L"\uE000yoctograms", 1e-24},
        {4, 1, L"\uE000YA", L"\uE000yottaampere", L"\uE000yottaamperes", 1e24},
    };
    for (const auto& c : cases) {
        const UnitTableEntry& row = table(c.quantity).rows[c.row];
        EXPECT_EQ(row.symbol, c.symbol) << c.name;
        EXPECT_EQ(row.abbreviation, c.symbol) << c.name;
        EXPECT_EQ(row.unitName, c.name);
        EXPECT_EQ(row.unitsName, c.names) << c.name;
        EXPECT_EQ(row.separator, M + L" ") << c.name;
        // Exact comparison, so the table has to hold the same double as the literal here, not a
        // product that differs in the last bit.
        EXPECT_EQ(row.factor, c.factor) << c.name;
        EXPECT_EQ(row.offset, 0.0) << c.name;
    }
}

TEST(UnitTable, NamesOfBaseQuantitiesAreTranslatableOrMarked)
{
    EXPECT_EQ(table(1).rows[0].unitName, L"meter");
    EXPECT_EQ(table(3).rows[0].unitName, L"second");
    EXPECT_EQ(table(5).rows[0].unitName, L"kelvin");
    EXPECT_EQ(table(2).rows[0].unitName, M + L"gram");
    EXPECT_EQ(table(4).rows[0].unitName, M + L"ampere");
    EXPECT_EQ(table(6).rows[0].unitsName, M + L"mole");
    EXPECT_EQ(table(7).rows[0].unitsName, M + L"candela");
}

TEST(UnitTable, FurtherLengthRows)
{
    // Rows 21 and up follow the prefixed ones. Inch and foot have a separator without a space and
    // a symbol that differs from the abbreviation. Factors are in meters: a pica, 0.0254 / 6, is
    // twelve points of 0.0254 / 72.
    const struct { int row; const wchar_t* separator; const wchar_t* symbol;
                   const wchar_t* abbreviation; double factor; } cases[] = {
        {21, L"\uE000", L"\uE000\"", L"in", 0.0254},
        {22, L"\uE000", L"\uE000'", L"ft", 0.3048},
        {23, L"\uE000 ", L"yd", L"yd", 0.9144},
        {24, L"\uE000 ", L"mile", L"mile", 1609.344},
        {25, L"\uE000 ", L"pt", L"pt", 0.0254 / 72},
        {26, L"\uE000 ", L"pica", L"pica", 0.0254 / 6},
    };
    for (const auto& c : cases) {
        const UnitTableEntry& row = table(1).rows[c.row];
        EXPECT_EQ(row.separator, c.separator) << c.row;
        EXPECT_EQ(row.symbol, c.symbol) << c.row;
        EXPECT_EQ(row.abbreviation, c.abbreviation) << c.row;
        EXPECT_EQ(row.factor, c.factor) << c.row;
    }
    EXPECT_EQ(table(1).rows[26].unitsName, L"picas");
}

TEST(UnitTable, TemperatureScalesMeetAtTheirFixedPoints)
{
    const UnitTableEntry* rows = table(5).rows;
    const UnitTableEntry& celsius = rows[21];
    const UnitTableEntry& fahrenheit = rows[22];
    EXPECT_EQ(celsius.unitName, L"Celsius");
    EXPECT_EQ(celsius.separator, M);
    EXPECT_EQ(celsius.symbol, M + L"\u00B0C");
    EXPECT_DOUBLE_EQ(20 * celsius.factor + celsius.offset, 293.15);
    // A reading becomes kelvin as value * factor + offset. Rounding in the product and sum calls
    // for the tolerant comparison here, unlike the exact ones above.
    EXPECT_DOUBLE_EQ(32 * fahrenheit.factor + fahrenheit.offset, 273.15);
    EXPECT_DOUBLE_EQ(212 * fahrenheit.factor + fahrenheit.offset, 373.15);
    EXPECT_EQ(rows[22].unitsName, L"Fahrenheit");
}

TEST(UnitTable, TimeRows)
{
    const UnitTableEntry* rows = table(3).rows;
    EXPECT_EQ(rows[21].factor, 60);
    EXPECT_EQ(rows[22].unitName, L"hour");
    EXPECT_EQ(rows[22].unitsName, L"hour");
    EXPECT_EQ(rows[22].factor, 3600);
    EXPECT_EQ(rows[23].unitsName, L"days");
    EXPECT_EQ(rows[23].factor, 86400);
}

TEST(UnitTable, SmallTables)
{
    EXPECT_EQ(table(9).rows[1].unitName, L"degree");
    EXPECT_EQ(table(9).rows[1].symbol, M + L"\u00B0");
    EXPECT_EQ(table(9).rows[1].abbreviation, L"deg");
    // 180 degrees must give pi, so row 0 of this table, with factor 1, counts in radians.
    EXPECT_DOUBLE_EQ(180 * table(9).rows[1].factor, M_PI);
    EXPECT_EQ(table(10).rows[1].symbol, M + L"mm/s");
    EXPECT_EQ(table(10).rows[1].factor, 0.001);
    EXPECT_EQ(table(11).rows[2].symbol, M + L"\u00B5m/s\u00B2");
    EXPECT_EQ(table(12).rows[0].unitName, M + L"1");
    EXPECT_EQ(table(12).rows[0].symbol, M);
    EXPECT_EQ(table(12).rows[2].symbol, M + L"\u2030");
    EXPECT_EQ(table(12).rows[2].unitName, L"per mill");
    // Ids 0 and 13 have a single row whose five texts consist of the mark alone.
    for (short id : {short(0), short(13)}) {
        const UnitTableEntry& only = table(id).rows[0];
        for (const std::wstring* text : {&only.separator, &only.symbol, &only.unitName,
                                         &only.unitsName, &only.abbreviation})
            EXPECT_EQ(*text, M) << id;
    }
}
