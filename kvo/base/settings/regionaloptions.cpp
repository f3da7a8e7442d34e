// kvo/base/settings/regionaloptions.cpp
#include "kvo/base/settings/regionaloptions.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/uid.h"

namespace kvo::base {

namespace {

// Keeps eight integer elements in step with a table of presets, each row being a region number
// followed by seven formats. When a set comes from outside, afterSet() either copies the row of
// the new region number through applyRegion() or, for another element, asks findRegion() whether
// the formats now fit a row. The follow-up sets carry the record's own Iid as originator, which
// keeps afterSet() from answering itself.
const int presets[RegionalOptions::PresetCount][RegionalOptions::KeyCount] = {
    {-1, -1, -1, -1, -1, 1, -1, -1},
    {33, 2, 1, 2, 0, 1, 1, 1},
    {49, 2, 2, 2, 0, 1, 1, 1},
    {31, 2, 0, 3, 0, 1, 1, 1},
    {1, 3, 1, 1, 0, 1, 0, 0},
};

enum Column : int { RegionNumber, DateFormat, DateSeparator, TimeFormat, TimeSeparator, DateTimeSeparator };

} // namespace

uint32_t RegionalOptions::getUid() const
{
    return Uid::RegionalOptions;
}

bool RegionalOptions::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::RegionalOptions || Structured::isSubclassOf(uid);
}

std::wstring RegionalOptions::getClassName() const
{
    return L"RegionalOptions";
}

SmartItem<Customizable> RegionalOptions::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new RegionalOptions(*this, info));
}

const std::wstring& RegionalOptions::key(int column)
{
    static const std::wstring keys[KeyCount] = {L"RegionNumber",  L"DateFormat",        L"DateSeparator",
                                                L"TimeFormat",    L"TimeSeparator",     L"DateTimeSeparator",
                                                L"DecimalSeparator", L"ListSeparator"};
    return keys[column];
}

int RegionalOptions::preset(int row, int column)
{
    return presets[row][column];
}

void RegionalOptions::applyRegion(int row, const kvo::Iid& originator)
{
    // Held across the loop so that a guarded reader in another thread cannot see a half-applied
    // row.
    WriteLockGuard guard(*this);
    for (int column = 0; column < KeyCount; ++column)
        setInt(key(column), presets[row][column], originator);
    notifyChange(originator, nullptr, 0, true);
    guard.end();
}

// Leaves the region number out of the comparison, so a record with the formats of row 1 yields 1
// even while its number is 0. Called from afterSet(), the read nests in that thread's write.
int RegionalOptions::findRegion() const
{
    ReadLockGuard guard(*this);
    auto* self = const_cast<RegionalOptions*>(this);
    int values[KeyCount] = {};
    for (int column = 1; column < KeyCount; ++column)
        values[column] = self->getInt(key(column));
    for (int row = 0; row < PresetCount; ++row) {
        bool equal = true;
        for (int column = 1; column < KeyCount && equal; ++column)
            equal = values[column] == presets[row][column];
        if (equal)
            return row;
    }
    return -1;
}

void RegionalOptions::afterSet(unsigned index, const kvo::Iid& originator)
{
    Structured::afterSet(index, originator);
    const kvo::Iid& self = getIid();
    if (originator == self)
        return;   // our own adjustments below
    // One write for all adjustments: their changes go out together once it ends.
    WriteLockGuard guard(*this);
    const std::wstring identifier = hasId(index) ? getId(index) : std::wstring();
    if (identifier == key(RegionNumber)) {
        const int region = getInt(key(RegionNumber));
        // A number found in no row changes nothing else: the formats stay as they are.
        for (int row = 0; row < PresetCount; ++row) {
            if (presets[row][RegionNumber] == region) {
                applyRegion(row, self);
                break;
            }
        }
    } else {
        // With region 33 in force, changing DateSeparator from 1 to 2 gives the formats of row 2,
        // and the region becomes 49. A change that fits no row sets it to 0, a number no row uses.
        const int row = findRegion();
        if (row >= 0)
            applyRegion(row, self);
        else if (getInt(key(RegionNumber)) != 0)
            setIntAndNotify(key(RegionNumber), 0, self);   // a set under our own write is not announced by itself
        // No row has a DateFormat of 0, so the region is already 0 here. The two number separators
        // keep their values.
        if (identifier == key(DateFormat) && getInt(key(DateFormat)) == 0) {
            setInt(key(DateSeparator), 0, self);
            setInt(key(TimeFormat), 2, self);
            setInt(key(TimeSeparator), 0, self);
            setInt(key(DateTimeSeparator), 0, self);
            notifyChange(self, nullptr, 0, true);
        }
    }
    guard.end();
}

} // namespace kvo::base
