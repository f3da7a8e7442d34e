// kvo/dev/calib/compat/tableselector.cpp
#include "kvo/dev/calib/compat/tableselector.h"

#include "kvo/math/axis.h"

namespace kvo::dev::calib {

namespace {

// Translates between the numbers, names and index triples that denote tables and offsets. One
// fixed list serves both directions of the table numbering: a number indexes it, and a selector is
// searched in it. Names are read by letter position, and a bad letter shows up as an index that
// the validity test refuses.
constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;
constexpr int R = TableSelector::Rotation;
constexpr int T = TableSelector::Translation;

// Tables 1 to 18 as the first calibration files numbered them.
const TableSelector& numbered(int number)
{
    static const TableSelector table[18] = {
        {R, X, X}, {R, X, Z}, {R, X, Y}, {R, Y, X}, {R, Y, Z}, {R, Y, Y},
        {T, X, Z}, {R, Z, Z}, {T, Y, Z}, {R, Z, X}, {T, Y, X}, {T, Z, X},
        {T, X, Y}, {R, Z, Y}, {T, Z, Y}, {T, X, X}, {T, Y, Y}, {T, Z, Z},
    };
    // The caller must keep number within 1 to 18. Each combination occurs once in the list, so
    // toNumber exactly reverses fromNumber.
    return table[number - 1];
}

int letterAt(const std::string& name, size_t position)
{
    return position < name.size() ? axisOfLetter(name[position]) : 3;
}

} // namespace

int axisOfLetter(char letter)
{
    return math::toAxisIndex(std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(letter))));
}

TableSelector TableSelector::fromNumber(int number)
{
    // The default selector equals table 1, so a caller that must tell them apart checks the number
    // first.
    return isValidNumber(number) ? numbered(number) : TableSelector();
}

TableSelector TableSelector::fromName(const std::string& name)
{
    // "RotXY" gives rotation, 0, 1, which is table 3; "TransZX" gives translation, 2, 0, which is
    // table 12. A name shorter than three characters compares as unequal.
    const bool rotation = name.compare(0, 3, "Rot") == 0;
    const size_t position = rotation ? 3 : 5;
    return TableSelector(rotation ? Rotation : Translation, letterAt(name, position), letterAt(name, position + 1));
}

int TableSelector::toNumber() const
{
    for (int number = 1; number <= 18; ++number)
        if (numbered(number) == *this)
            return number;
    return 0;
}

bool TableSelector::isValid() const
{
    return (kind == Rotation || kind == Translation) && tableIndex >= X && tableIndex <= Z && axis >= X && axis <= Z;
}

bool OffsetSelector::fromNumber(int number, OffsetSelector& selector)
{
    if (number < 1 || number > 18)
        return false;
    // Per machine axis six offsets: rotation about Z for X and Y, about Y for Z and X, about X
    // for Y and Z.
    static const int rows[6][2] = {{Z, X}, {Z, Y}, {Y, Z}, {Y, X}, {X, Y}, {X, Z}};
    // Number 9 gives row 2 and axis 1: rotation about Y, coordinate Z, machine axis Y.
    const int row = (number - 1) % 6;
    selector.axis = (number - 1) / 6;
    selector.rotationAxis = rows[row][0];
    selector.coordinate = rows[row][1];
    return true;
}

} // namespace kvo::dev::calib
