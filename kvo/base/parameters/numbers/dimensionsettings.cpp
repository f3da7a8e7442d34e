// kvo/base/parameters/numbers/dimensionsettings.cpp
#include "kvo/base/parameters/numbers/dimensionsettings.h"

#include "kvo/base/collections/collection.h"
#include "kvo/base/parameters/numbers/dimensionctm.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"

namespace kvo::base {

namespace {
// Keeps display settings for angles, lengths and multipliers and answers in which unit a value is
// shown. An element stores one display record under the name of each quantity; the two public
// queries take the read lock and share lookUpUnit, which picks the nominal or the deviation unit.
// The collection fills a new element with the default records before handing it out, so that
// lookups find their entries.
constexpr uint32_t DimensionSettingsElementUid = 0x20051;
constexpr uint32_t DimensionSettingsCollectionUid = 0x20077;

constexpr int16_t Length = 1;
constexpr int16_t PositiveLength = 8;
constexpr int16_t Angle = 9;
constexpr int16_t Multiplier = 12;
} // namespace

// ---- DimensionSettingsElement

uint32_t DimensionSettingsElement::getUid() const
{
    return DimensionSettingsElementUid;
}

bool DimensionSettingsElement::isSubclassOf(uint32_t uid) const
{
    return uid == DimensionSettingsElementUid || ListElement::isSubclassOf(uid);
}

std::wstring DimensionSettingsElement::getClassName() const
{
    return L"DimensionSettingsElement";
}

void DimensionSettingsElement::addDefaultDimensions()
{
    // These are the quantities lookUpUnit accepts; one accepted there but left out here would have
    // no entry to find in a new element.
    for (const int16_t quantityId : {Angle, Length, Multiplier}) {
        SmartItem<DimensionDisplayCtm> display(new DimensionDisplayCtm);
        display->setQuantity(quantityId);
        // The quantity's name is the key, and lookUpUnit builds its key with the same function, so
        // both must change together.
        addArray(Quantity::getName(quantityId), display, kvo::Iid::none());
    }
    // Activated once the three records are in place.
    setActive(true);
}

SmartItem<Unit> DimensionSettingsElement::getNominalUnit(int16_t quantityId) const
{
    ReadLockGuard guard(*this);
    return lookUpUnit(quantityId, false);
}

SmartItem<Unit> DimensionSettingsElement::getDeviationUnit(int16_t quantityId) const
{
    ReadLockGuard guard(*this);
    return lookUpUnit(quantityId, true);
}

// Expects the caller to hold the read lock. For quantity 8 it reads the entry of quantity 1 and,
// if that shows three decimals, returns the same unit id with three decimals but quantity 8. For
// quantity 2 it returns an empty item.
SmartItem<Unit> DimensionSettingsElement::lookUpUnit(int16_t quantityId, bool deviation) const
{
    const int16_t lookedUp = quantityId == PositiveLength ? Length : quantityId;
    // Leaves before the storage is touched, so an unsupported quantity yields an empty result and
    // not a failed lookup.
    if (lookedUp != Length && lookedUp != Angle && lookedUp != Multiplier)
        return SmartItem<Unit>();
    auto* self = const_cast<DimensionSettingsElement*>(this);
    const std::wstring name = Quantity::getName(lookedUp);
    const SmartItem<DimensionDisplayCtm> display = storedAs<DimensionDisplayCtm>(
        self->getArray(name), name, KVO_HERE(FNC_lookUpUnit, CLS_DimensionSettingsElement));
    SmartItem<Unit> unit = display->getUnit(deviation);
    // The other quantities already carry the right id in their record, so their unit goes out
    // unchanged.
    if (quantityId != PositiveLength)
        return unit;
    // Shown like a length, but the value keeps its own quantity.
    return SmartItem<Unit>(
        UnitDefinition::getCached(unit->getId(), PositiveLength, unit->getPrecision(), Unit::None).get());
}

SmartItem<Customizable> DimensionSettingsElement::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new DimensionSettingsElement(*this, info));
}

std::wstring DimensionSettingsElement::getDefaultElementName_L() const
{
    return L"Dimension Settings";
}

// ---- DimensionSettingsCollection

DimensionSettingsCollection::DimensionSettingsCollection() : CollectionFacade(false, true)
{
}

DimensionSettingsCollection::DimensionSettingsCollection(const DimensionSettingsCollection& source)
    : CollectionFacade(source)
{
}

DimensionSettingsCollection::~DimensionSettingsCollection() = default;

uint32_t DimensionSettingsCollection::getUid() const
{
    return DimensionSettingsCollectionUid;
}

bool DimensionSettingsCollection::isSubclassOf(uint32_t uid) const
{
    return uid == DimensionSettingsCollectionUid || CollectionFacade::isSubclassOf(uid);
}

std::wstring DimensionSettingsCollection::getClassName() const
{
    return L"DimensionSettingsCollection";
}

SmartItem<Storable> DimensionSettingsCollection::createClone() const
{
    // Held while the copy constructor reads this collection, so that no writer changes it halfway
    // through.
    ReadLockGuard guard(*this);
    return SmartItem<Storable>(new DimensionSettingsCollection(*this));
}

SmartItem<Element> DimensionSettingsCollection::createElement()
{
    // Kept under its concrete type because addDefaultDimensions is not part of Element; it still
    // holds the object while the returned item is built from the raw pointer.
    SmartItem<DimensionSettingsElement> element(new DimensionSettingsElement);
    element->addDefaultDimensions();
    return SmartItem<Element>(element.get());
}

int DimensionSettingsCollection::getElementUid()
{
    // Must stay the uid of the type that createElement makes.
    return static_cast<int>(DimensionSettingsElementUid);
}

} // namespace kvo::base
