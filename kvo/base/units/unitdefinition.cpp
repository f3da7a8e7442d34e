/*
 * Provides units that combine a shared table row with a precision and a rounding. getCached packs
 * unit id, precision and rounding into a key, looks it up in the map of the quantity and calls
 * create on a miss. create fetches the row through FixedUnitDefinition::getCached, which also
 * rejects invalid ids. The getters for names, symbol, offset and factor forward to that row.
 */
#include "kvo/base/units/unitdefinition.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/units/fixedunitdefinition.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/units/unitcaches.h"
#include "kvo/stringconverter.h"

#include <cstdint>

namespace kvo::base {

namespace {

// Unit id (sign-extended) in bits 16-31, precision in bits 8-15, rounding in bits 0-7.
int32_t cacheKey(short unitId, unsigned char precision, unsigned char rounding)
{
    // Shifting is done unsigned, so the sign bits of a negative id simply drop out at the top.
    // Unit 13 with precision 4 and rounding 255 gives 0x000D0000 | 0x0400 | 0xFF = 0x000D04FF.
    const uint32_t id = static_cast<uint32_t>(static_cast<int32_t>(unitId));
    return static_cast<int32_t>((id << 16) | (uint32_t(precision) << 8) | rounding);
}

} // namespace

UnitDefinition::UnitDefinition(unsigned char precision, unsigned char rounding,
                               FixedUnitDefinition* fixed)
    : m_precision(precision)
    , m_rounding(rounding)
    , m_fixed(fixed)
{
}

UnitDefinition::~UnitDefinition() = default;

SmartItem<UnitDefinition> UnitDefinition::getCached(short unitId, short quantityId,
                                                    unsigned char precision,
                                                    unsigned char rounding)
{
    UnitCaches::DefinitionCache& cache = UnitCaches::definitionCache();
    // The quantity is not part of the key; it selects the inner map. Unit 0 of two quantities
    // therefore has the same key without a clash.
    const int32_t key = cacheKey(unitId, precision, rounding);
    const auto inner = cache.find(quantityId);
    if (inner != cache.end()) {
        const auto found = inner->second->find(key);
        if (found != inner->second->end())
            return found->second;
        // create may throw for an unknown unit; the map is changed only after it has succeeded.
        SmartItem<UnitDefinition> definition(create(unitId, quantityId, precision, rounding));
        (*inner->second)[key] = definition;
        return definition;
    }
    SmartItem<UnitDefinition> definition(create(unitId, quantityId, precision, rounding));
    // Filled first and moved into the cache last, so a failing create leaves no empty map behind
    // for the quantity.
    auto newInner = std::make_unique<UnitCaches::DefinitionInner>();
    (*newInner)[key] = definition;
    cache[quantityId] = std::move(newInner);
    return definition;
}

UnitDefinition* UnitDefinition::create(short unitId, short quantityId, unsigned char precision,
                                       unsigned char rounding)
{
    // Calls for the same unit with precision 2 and precision 4 get the same row object here. The
    // local reference keeps it alive until the new definition holds its own.
    SmartItem<FixedUnitDefinition> fixed = FixedUnitDefinition::getCached(unitId, quantityId);
    return new UnitDefinition(precision, rounding, fixed.get());
}

void UnitDefinition::cleanUpCaches()
{
    UnitCaches::cleanUp();
}

short UnitDefinition::getId() const
{
    return m_fixed->getId();
}

short UnitDefinition::getQuantityId() const
{
    // The quantity id is not stored here; it comes from the Quantity that the row refers to.
    return m_fixed->getQuantity()->getId();
}

const std::wstring& UnitDefinition::getSymbol(bool withSeparator) const
{
    // The form with separator is translated and starts with the mark U+E000; the plain one is the
    // table text as it was passed in.
    return withSeparator ? m_fixed->getSymbolWithSeparator() : m_fixed->getSymbol();
}

const std::wstring& UnitDefinition::getUnitName() const
{
    return m_fixed->getUnitName();
}

const std::wstring& UnitDefinition::getUnitsName() const
{
    return m_fixed->getUnitsName();
}

const std::wstring& UnitDefinition::getAbbreviation() const
{
    return m_fixed->getAbbreviation();
}

double UnitDefinition::getOffset() const
{
    return m_fixed->getOffset();
}

double UnitDefinition::getFactor() const
{
    return m_fixed->getFactor();
}

std::wstring UnitDefinition::dump() const
{
    // Unit::None (255) means not set and is written as a word; 0 is a real value and appears as a
    // number.
    const auto optional = [](unsigned char value) {
        return value == None ? std::wstring(L"None") : StringConverter::ucharToWString(value);
    };
    // Fetched once for both the number and the name. Quantity::getName throws outside 0 to 13, a
    // range that create has already enforced.
    const short quantityId = getQuantityId();
    WStringWriter writer;
    writer << "UnitDefinition\r\n"
           << "id ................. = " << StringConverter::shortToWString(getId()) << "\r\n"
           << "quantity ........... = " << StringConverter::shortToWString(quantityId)
           << " (\"" << Quantity::getName(quantityId) << "\")\r\n"
           << "offset ............. = " << StringConverter::doubleToWString(getOffset()) << "\r\n"
           << "factor ............. = " << StringConverter::doubleToWString(getFactor()) << "\r\n"
           << "precision .......... = " << optional(m_precision) << "\r\n"
           << "rounding ........... = " << optional(m_rounding) << "\r\n"
           << "symbol ............. = \"" << getSymbol(true) << "\"\r\n"
           << "unitName ........... = \"" << getUnitName() << "\"\r\n"
           << "unitsName .......... = \"" << getUnitsName() << "\"\r\n"
           << "abbreviation ....... = \"" << getAbbreviation() << "\"\r\n";
    return writer.getString();
}

} // namespace kvo::base
