#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/units/unit.h"

#include <string>

namespace kvo::base {

// A named unit that answers every question with its target unit; registered per quantity
// under its name ("default", "display").
class UnitReference final : public Unit
{
public:
    UnitReference(const std::wstring& name, Unit* unit);
    ~UnitReference() override;

    // Registers a new reference to the unit under the unit's quantity and the name,
    // replacing an entry of the same name.
    static SmartItem<UnitReference> registerUnit(const std::wstring& name, Unit* unit);
    // The reference registered under the name (exact) for the quantity.
    static SmartItem<Unit> get(const std::wstring& name, short quantityId);

    // Releases the registry; a later registration starts a new one. Registered as exit
    // function.
    static void cleanUpRegistry();

    const std::wstring& getName() const { return m_name; }

    bool isReference() const override { return true; }
    short getId() const override;
    short getQuantityId() const override;
    unsigned char getPrecision() const override;
    unsigned char getRounding() const override;
    const std::wstring& getSymbol(bool withSeparator) const override;
    const std::wstring& getUnitName() const override;
    const std::wstring& getUnitsName() const override;
    const std::wstring& getAbbreviation() const override;
    double getOffset() const override;
    double getFactor() const override;
    std::wstring dump() const override;

private:
    std::wstring m_name;
    SmartItem<Unit> m_unit;
};

} // namespace kvo::base
