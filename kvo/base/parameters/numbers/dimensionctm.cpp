// kvo/base/parameters/numbers/dimensionctm.cpp
#include "kvo/base/parameters/numbers/dimensionctm.h"

#include "kvo/base/array/displaypath.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"

namespace kvo::base {

namespace {
// Stores how dimension values are displayed, as keyed records on two levels. An inner record holds
// quantity, unit and precision as unsigned numbers; an outer one holds two inner records, for
// nominal values and for deviations. setQuantity fills both from the display unit of the quantity,
// and getUnit turns the stored numbers back into a cached unit. A record must be filled before it
// is read.
const std::wstring KeyQuantity = L"Quantity";
const std::wstring KeyPrecision = L"Precision";
const std::wstring KeyUnit = L"Unit";
const std::wstring KeyNominal = L"Nominal";
const std::wstring KeyDeviation = L"Deviation";

constexpr uint32_t DimensionCtmUid = 0x2004F;
constexpr uint32_t DimensionDisplayCtmUid = 0x20050;
} // namespace

// ---- DimensionCtm

uint32_t DimensionCtm::getUid() const
{
    return DimensionCtmUid;
}

bool DimensionCtm::isSubclassOf(uint32_t uid) const
{
    return uid == DimensionCtmUid || Structured::isSubclassOf(uid);
}

std::wstring DimensionCtm::getClassName() const
{
    return L"DimensionCtm";
}

void DimensionCtm::set(int16_t quantityId, int16_t unitId, unsigned char precision)
{
    const kvo::Iid none = kvo::Iid::none();
    // Ids are signed 16-bit numbers kept as unsigned 32-bit ones: -1 is stored as 0xFFFFFFFF, and
    // the cast to 16 bits in the getters gives -1 again.
    addUInt(KeyQuantity, static_cast<uint32_t>(quantityId), none);
    addUInt(KeyPrecision, precision, none);
    addUInt(KeyUnit, static_cast<uint32_t>(unitId), none);
    // Comes after the three entries, so the record is not marked initialized while one is still to
    // be added.
    setInitialized();
}

int16_t DimensionCtm::getQuantityId() const
{
    ReadLockGuard guard(*this);
    return static_cast<int16_t>(const_cast<DimensionCtm*>(this)->getUInt(KeyQuantity));
}

SmartItem<Unit> DimensionCtm::getUnit() const
{
    // One lock spans the three reads, so a writer cannot slip in between and pair one unit with
    // the precision of another.
    ReadLockGuard guard(*this);
    auto* self = const_cast<DimensionCtm*>(this);
    const auto unitId = static_cast<short>(self->getUInt(KeyUnit));
    const auto quantityId = static_cast<short>(self->getUInt(KeyQuantity));
    // Keeps the low byte only: a stored 258 (0x102) gives 2.
    const auto precision = static_cast<unsigned char>(self->getUInt(KeyPrecision) & 0xFF);
    // The unit id comes first here, whereas set takes the quantity id first; both are 16-bit, so
    // swapped arguments would still compile.
    return SmartItem<Unit>(UnitDefinition::getCached(unitId, quantityId, precision, Unit::None).get());
}

SmartItem<Customizable> DimensionCtm::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new DimensionCtm(*this, info));
}

DisplayName DimensionCtm::getDisplayName_L() const
{
    return DisplayName(std::wstring());
}

// ---- DimensionDisplayCtm

uint32_t DimensionDisplayCtm::getUid() const
{
    return DimensionDisplayCtmUid;
}

bool DimensionDisplayCtm::isSubclassOf(uint32_t uid) const
{
    return uid == DimensionDisplayCtmUid || Structured::isSubclassOf(uid);
}

std::wstring DimensionDisplayCtm::getClassName() const
{
    return L"DimensionDisplayCtm";
}

void DimensionDisplayCtm::setQuantity(int16_t quantityId)
{
    const SmartItem<Unit> unit = UnitManager::getDisplayUnit(quantityId);
    // Each key gets a record of its own with the same starting values, so that a later change to
    // the deviation display leaves the nominal one alone.
    for (const std::wstring* key : {&KeyNominal, &KeyDeviation}) {
        SmartItem<DimensionCtm> dimension(new DimensionCtm);
        dimension->set(quantityId, unit->getId(), unit->getPrecision());
        addArray(*key, dimension, kvo::Iid::none());
    }
    setInitialized();
}

SmartItem<DimensionCtm> DimensionDisplayCtm::getDimension(bool deviation) const
{
    auto* self = const_cast<DimensionDisplayCtm*>(this);
    const std::wstring key = deviation ? KeyDeviation : KeyNominal;
    return storedAs<DimensionCtm>(self->getArray(key), key, KVO_HERE(FNC_getDimension, CLS_DimensionDisplayCtm));
}

int16_t DimensionDisplayCtm::getQuantityId() const
{
    // The nominal record can answer for both, as setQuantity writes the same quantity into each.
    return getDimension(false)->getQuantityId();
}

SmartItem<Unit> DimensionDisplayCtm::getUnit(bool deviation) const
{
    // This lock is held while the inner record takes its own, so the order is outer record first,
    // then inner.
    ReadLockGuard guard(*this);
    return getDimension(deviation)->getUnit();
}

SmartItem<Customizable> DimensionDisplayCtm::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new DimensionDisplayCtm(*this, info));
}

DisplayName DimensionDisplayCtm::getDisplayName_L() const
{
    return DisplayName(Quantity::getName(getDimension(false)->getQuantityId()));
}

} // namespace kvo::base
