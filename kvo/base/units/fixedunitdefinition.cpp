/*
 * Turns a row of a quantity's unit table into a shared object. getCached looks in a two-level
 * cache, first by quantity id and then by unit id, and calls create on a miss. create checks both
 * ids, reads the row and ties it to the shared Quantity. UnitDefinition builds on these objects,
 * so units that differ just in precision or rounding use the same row.
 */
#include "kvo/base/units/fixedunitdefinition.h"

#include "kvo/base/messages.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/units/unitcaches.h"
#include "kvo/base/units/unittable.h"
#include "kvo/exception.h"
#include "kvo/translate.h"

namespace kvo::base {

FixedUnitDefinition::FixedUnitDefinition(short id, double offset, double factor,
                                         const std::wstring& separator,
                                         const std::wstring& symbol,
                                         const std::wstring& unitName,
                                         const std::wstring& unitsName,
                                         const std::wstring& abbreviation, Quantity* quantity)
    : m_id(id)
    , m_offset(offset)
    , m_factor(factor)
    , m_symbol(symbol)
    // Translated once here; marked so that showing it never translates it again.
    , m_symbolWithSeparator(L"\uE000" + kvo::translate(separator) + kvo::translate(symbol))
    , m_unitName(unitName)
    , m_unitsName(unitsName)
    , m_abbreviation(abbreviation)
    , m_quantity(quantity)
{
}

// Defined here, where quantity.h is included, because the header only forward-declares the
// Quantity that m_quantity refers to.
FixedUnitDefinition::~FixedUnitDefinition() = default;

SmartItem<Quantity> FixedUnitDefinition::getQuantity() const
{
    return m_quantity;
}

SmartItem<FixedUnitDefinition> FixedUnitDefinition::getCached(short unitId, short quantityId)
{
    UnitCaches::FixedCache& cache = UnitCaches::fixedCache();
    const auto inner = cache.find(quantityId);
    if (inner != cache.end()) {
        const auto found = inner->second->find(unitId);
        if (found != inner->second->end())
            return found->second;
        // If create throws, nothing has been stored yet, so a bad unit id leaves the cache as it
        // was.
        SmartItem<FixedUnitDefinition> fixed(create(unitId, quantityId));
        (*inner->second)[unitId] = fixed;
        return fixed;
    }
    SmartItem<FixedUnitDefinition> fixed(create(unitId, quantityId));
    // The inner map is filled before it enters the cache, so the cache does not hold an empty map
    // for a quantity whose first unit failed.
    auto newInner = std::make_unique<UnitCaches::FixedInner>();
    (*newInner)[unitId] = fixed;
    cache[quantityId] = std::move(newInner);
    return fixed;
}

FixedUnitDefinition* FixedUnitDefinition::create(short unitId, short quantityId)
{
    // Must come before getUnitTable, which is asked only for quantities 0 to 13.
    if (quantityId < 0 || quantityId > 13)
        throw makeException(msg::QuantityNotFound, KVO_HERE(FNC_create, CLS_FixedUnitDefinition));
    const UnitTableEntry* rows = nullptr;
    int count = 0;
    getUnitTable(quantityId, rows, count);
    // The unit id is the row index, so the order of the table rows fixes the ids; with 22 rows,
    // ids 0 to 21 pass.
    if (unitId < 0 || unitId >= count)
        throw makeException(msg::UnitNotFound, KVO_HERE(FNC_create, CLS_FixedUnitDefinition));
    // Keeps the quantity alive until the new object holds its own reference.
    SmartItem<Quantity> quantity = Quantity::get(quantityId);
    const UnitTableEntry& row = rows[unitId];
    return new FixedUnitDefinition(unitId, row.offset, row.factor, row.separator, row.symbol,
                                   row.unitName, row.unitsName, row.abbreviation,
                                   quantity.get());
}

} // namespace kvo::base
