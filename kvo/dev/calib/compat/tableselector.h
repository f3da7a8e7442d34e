// kvo/dev/calib/compat/tableselector.h
#pragma once

#include <string>

namespace kvo::dev::calib {

// The axis index of a letter of a file's table or key name: 0 X, 1 Y, 2 Z, either case; 3 for any
// other character.
int axisOfLetter(char letter);

// Names one table of the first-generation calibration table: its kind, its table index (the
// rotation axis or the deviation direction) and the machine axis, each index 0 X, 1 Y, 2 Z.
// Tables are also named "RotXY" (rotation about X of the Y axis) or "TransZX", and numbered 1..18.
struct TableSelector
{
    enum Kind : int { Rotation = 0, Translation = 1 };

    int kind = Rotation;
    int tableIndex = 0;
    int axis = 0;

    TableSelector() = default;
    TableSelector(int kind_, int tableIndex_, int axis_) : kind(kind_), tableIndex(tableIndex_), axis(axis_) {}

    // The selector of a table number; the default selector for a number outside 1..18.
    static TableSelector fromNumber(int number);
    // "Rot" followed by the table's and the axis's letter, or any other five characters followed
    // by them ("TransXY"). A letter other than X, Y or Z, or a missing one, gives index 3.
    static TableSelector fromName(const std::string& name);
    static bool isValidNumber(int number) { return number >= 1 && number <= 18; }

    // The table number; 0 for a selector that has none.
    int toNumber() const;
    // A kind of 0 or 1 and indexes that name one of the three axes.
    bool isValid() const;
    bool operator==(const TableSelector& other) const
    {
        return kind == other.kind && tableIndex == other.tableIndex && axis == other.axis;
    }
};

// Names one offset of a rotation table by its number 1..18: the rotation axis, the machine axis
// and the coordinate of the lever arm that the offset extends.
struct OffsetSelector
{
    int rotationAxis = 0;
    int axis = 0;
    int coordinate = 0;

    // False for a number outside 1..18.
    static bool fromNumber(int number, OffsetSelector& selector);
    // The offset's index inside its rotation table: about X, 0 belongs to Z and 1 to Y; about Y,
    // 0 to Z and 1 to X; about Z, 0 to Y and 1 to X.
    int getOffsetIndex() const { return coordinate < rotationAxis ? 1 - coordinate : 2 - coordinate; }
};

} // namespace kvo::dev::calib
