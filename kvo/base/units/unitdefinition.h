#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/units/unit.h"

namespace kvo::base {

class FixedUnitDefinition;

// A unit made from one unit-table row with a display precision and a rounding.
// The four numbers unit id, quantity id, precision and rounding identify it completely.
class UnitDefinition final : public Unit
{
public:
    UnitDefinition(unsigned char precision, unsigned char rounding, FixedUnitDefinition* fixed);
    ~UnitDefinition() override;

    // The one shared definition of the four numbers.
    static SmartItem<UnitDefinition> getCached(short unitId, short quantityId,
                                               unsigned char precision, unsigned char rounding);
    static UnitDefinition* create(short unitId, short quantityId, unsigned char precision,
                                  unsigned char rounding);

    // Releases both definition caches; a later request starts new ones. Registered as exit
    // function.
    static void cleanUpCaches();

    short getId() const override;
    short getQuantityId() const override;
    unsigned char getPrecision() const override { return m_precision; }
    unsigned char getRounding() const override { return m_rounding; }
    const std::wstring& getSymbol(bool withSeparator) const override;
    const std::wstring& getUnitName() const override;
    const std::wstring& getUnitsName() const override;
    const std::wstring& getAbbreviation() const override;
    double getOffset() const override;
    double getFactor() const override;
    std::wstring dump() const override;

private:
    unsigned char m_precision;
    unsigned char m_rounding;
    SmartItem<FixedUnitDefinition> m_fixed;
};

} // namespace kvo::base
