// kvo/base/settings/regionaloptions.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::base {

// Date, time and number formats; setting a region applies its preset, and changing a format
// away from every preset clears the region number.
class RegionalOptions : public Structured
{
public:
    RegionalOptions() = default;
    RegionalOptions(const RegionalOptions& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void afterSet(unsigned index, const kvo::Iid& originator) override;

    static constexpr int PresetCount = 5;
    static constexpr int KeyCount = 8;
    // The element identifiers, "RegionNumber" first.
    static const std::wstring& key(int column);
    // The preset table, columns in the order of the keys.
    static int preset(int row, int column);

    // Sets the eight elements to the preset row, then announces one change of the record.
    void applyRegion(int row, const kvo::Iid& originator);
    // The first preset row whose seven formats equal the record's, else -1.
    int findRegion() const;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
};

} // namespace kvo::base
