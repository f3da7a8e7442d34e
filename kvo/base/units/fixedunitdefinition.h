#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/mutex.h"

#include <string>

namespace kvo::base {

class Quantity;

// The data of one unit-table row of one quantity, held once and shared by the unit
// definitions made from it. Separator and symbol are translated once, when it is made.
class FixedUnitDefinition final : public SmartBodyTmpl<kvo::os::Mutex>
{
public:
    FixedUnitDefinition(short id, double offset, double factor, const std::wstring& separator,
                        const std::wstring& symbol, const std::wstring& unitName,
                        const std::wstring& unitsName, const std::wstring& abbreviation,
                        Quantity* quantity);
    ~FixedUnitDefinition() override;
    FixedUnitDefinition(const FixedUnitDefinition&) = delete;
    FixedUnitDefinition& operator=(const FixedUnitDefinition&) = delete;

    // The one shared row object of the quantity and unit id.
    static SmartItem<FixedUnitDefinition> getCached(short unitId, short quantityId);
    static FixedUnitDefinition* create(short unitId, short quantityId);

    short getId() const { return m_id; }
    double getOffset() const { return m_offset; }
    double getFactor() const { return m_factor; }
    const std::wstring& getSymbol() const { return m_symbol; }
    const std::wstring& getSymbolWithSeparator() const { return m_symbolWithSeparator; }
    const std::wstring& getUnitName() const { return m_unitName; }
    const std::wstring& getUnitsName() const { return m_unitsName; }
    const std::wstring& getAbbreviation() const { return m_abbreviation; }
    SmartItem<Quantity> getQuantity() const;

private:
    short m_id;
    double m_offset;
    double m_factor;
    std::wstring m_symbol;
    std::wstring m_symbolWithSeparator;
    std::wstring m_unitName;
    std::wstring m_unitsName;
    std::wstring m_abbreviation;
    SmartItem<Quantity> m_quantity;
};

} // namespace kvo::base
