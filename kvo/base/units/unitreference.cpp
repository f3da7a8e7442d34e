/*
 * Keeps named references to units in a registry, first by quantity id and then by name.
 * registerUnit takes the quantity from the unit itself, while get needs quantity and name.
 * UnitManager registers "default" and "display" for each quantity before it calls get. A reference
 * returned by get acts as a Unit and forwards its calls to the target, so callers need not know
 * which unit stands behind the name.
 */
#include "kvo/base/units/unitreference.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/base/storage/writer.h"

#include <map>
#include <memory>

namespace kvo::base {

namespace {

using Inner = std::map<std::wstring, SmartItem<UnitReference>>;
using Registry = std::map<short, std::unique_ptr<Inner>>;

// Filled on first use from the GUI thread and only read afterwards; no lock.
Registry* registry = nullptr;

} // namespace

UnitReference::UnitReference(const std::wstring& name, Unit* unit)
    : m_name(name)
    , m_unit(unit)
{
}

UnitReference::~UnitReference() = default;

SmartItem<UnitReference> UnitReference::registerUnit(const std::wstring& name, Unit* unit)
{
    if (!registry) {
        registerExitFunction(&UnitReference::cleanUpRegistry, 0);
        registry = new Registry;
    }
    // A null or dead unit is the fatal error of an empty smart pointer, before anything changes.
    const short quantityId = SmartItem<Unit>(unit)->getQuantityId();
    // operator[] adds an empty slot for a new quantity, which the next step fills with a map.
    std::unique_ptr<Inner>& inner = (*registry)[quantityId];
    if (!inner)
        inner = std::make_unique<Inner>();
    else
        inner->erase(name);
    // A new object replaces the old one instead of redirecting it, so whoever still holds the old
    // reference keeps its former target.
    SmartItem<UnitReference> reference(new UnitReference(name, unit));
    (*inner)[name] = reference;
    return reference;
}

// Does not register anything on demand: with no registry, or none for this quantity, it throws
// QuantityNotFound; with an unknown name, UnitNotFound.
SmartItem<Unit> UnitReference::get(const std::wstring& name, short quantityId)
{
    if (!registry)
        throw makeException(msg::QuantityNotFound, KVO_HERE(FNC_get, CLS_UnitReference));
    const auto inner = registry->find(quantityId);
    if (inner == registry->end())
        throw makeException(msg::QuantityNotFound, KVO_HERE(FNC_get, CLS_UnitReference));
    const auto found = inner->second->find(name);
    if (found == inner->second->end())
        throw makeException(msg::UnitNotFound, KVO_HERE(FNC_get, CLS_UnitReference));
    return found->second;
}

void UnitReference::cleanUpRegistry()
{
    // Takes ownership first, so that the registry pointer is already null when the references are
    // destroyed on return.
    std::unique_ptr<Registry> old(registry);
    registry = nullptr;
}

short UnitReference::getId() const
{
    // The id of the target. For quantity 5, "default" answers 0 and "display" answers 21 as
    // UnitManager registers them.
    return m_unit->getId();
}

short UnitReference::getQuantityId() const
{
    return m_unit->getQuantityId();
}

unsigned char UnitReference::getPrecision() const
{
    return m_unit->getPrecision();
}

unsigned char UnitReference::getRounding() const
{
    return m_unit->getRounding();
}

const std::wstring& UnitReference::getSymbol(bool withSeparator) const
{
    // The returned string belongs to the target's data, not to this object; the same holds for the
    // name getters below.
    return m_unit->getSymbol(withSeparator);
}

const std::wstring& UnitReference::getUnitName() const
{
    return m_unit->getUnitName();
}

const std::wstring& UnitReference::getUnitsName() const
{
    return m_unit->getUnitsName();
}

const std::wstring& UnitReference::getAbbreviation() const
{
    return m_unit->getAbbreviation();
}

double UnitReference::getOffset() const
{
    return m_unit->getOffset();
}

double UnitReference::getFactor() const
{
    return m_unit->getFactor();
}

std::wstring UnitReference::dump() const
{
    // The target's own dump follows the arrow directly, so its heading shares the arrow's line and
    // its line breaks end the text.
    WStringWriter writer;
    writer << "UnitReference\r\n"
           << "name ............... = \"" << m_name << "\"\r\n"
           << "unit ............... = ---> " << m_unit->dump();
    return writer.getString();
}

} // namespace kvo::base
