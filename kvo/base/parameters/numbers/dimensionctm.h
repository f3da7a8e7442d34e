// kvo/base/parameters/numbers/dimensionctm.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/base/smartitem.h"

#include <cstdint>

namespace kvo::base {

class Unit;

// How one kind of dimension value is shown: quantity, unit and number of decimals.
class DimensionCtm : public Structured
{
public:
    DimensionCtm() = default;
    DimensionCtm(const DimensionCtm& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds "Quantity", "Precision" and "Unit" and switches the record active.
    void set(int16_t quantityId, int16_t unitId, unsigned char precision);
    int16_t getQuantityId() const;
    // The shared unit definition of the record (low 8 bits of the precision, no rounding).
    SmartItem<Unit> getUnit() const;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    DisplayName getDisplayName_L() const override;
};

// The display of nominal values and of deviations of one quantity.
class DimensionDisplayCtm : public Structured
{
public:
    DimensionDisplayCtm() = default;
    DimensionDisplayCtm(const DimensionDisplayCtm& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Both records in the quantity's display unit with that unit's precision; switches active.
    void setQuantity(int16_t quantityId);
    SmartItem<DimensionCtm> getDimension(bool deviation) const;
    int16_t getQuantityId() const;
    SmartItem<Unit> getUnit(bool deviation) const;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    // The quantity's name.
    DisplayName getDisplayName_L() const override;
};

} // namespace kvo::base
