/*
 * Keeps one shared object per quantity id and maps ids to names. get searches the registry and
 * adds an object on a miss; the first addition also creates the registry and registers its
 * clean-up. Names come from a fixed table and need no registry.
 */
#include "kvo/base/units/quantity.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"

#include <map>
#include <memory>

namespace kvo::base {

namespace {

// Indexed by quantity id, so the order must not change, and a new name also needs the bound in
// getName raised.
const wchar_t* const names[] = {
    L"Unknown",
    L"Length",
    L"Mass",
    L"Time",
    L"Electric Current",
    L"Thermodynamic Temperature",
    L"Amount of Substance",
    L"Luminous Intensity",
    L"Positive Length",
    L"Angle",
    L"Velocity",
    L"Acceleration",
    L"Multiplier",
    L"Counter",
};

// Filled on first use and only read afterwards; no lock (see the unit registries).
std::map<short, SmartItem<Quantity>>* registry = nullptr;

} // namespace

Quantity::Quantity(short id)
    : m_id(id)
{
}

const wchar_t* Quantity::getName(short id)
{
    // The cast makes negative ids large, so one comparison covers both ends: -1 becomes 65535 and
    // throws.
    if (static_cast<unsigned short>(id) > 13)
        throw makeException(msg::InvalidQuantityIdentifier, KVO_HERE(FNC_getName, CLS_Quantity));
    return names[id];
}

std::wstring Quantity::getName() const
{
    return getName(m_id);
}

SmartItem<Quantity> Quantity::get(short id)
{
    if (registry) {
        const auto found = registry->find(id);
        if (found != registry->end())
            return found->second;
    }
    SmartItem<Quantity> quantity(new Quantity(id));
    if (!registry) {
        registerExitFunction(&Quantity::cleanUpRegistry, 0);
        registry = new std::map<short, SmartItem<Quantity>>;
    }
    (*registry)[id] = quantity;
    return quantity;
}

void Quantity::cleanUpRegistry()
{
    // The local owner deletes the map on return, when the registry pointer is already null.
    std::unique_ptr<std::map<short, SmartItem<Quantity>>> old(registry);
    registry = nullptr;
}

} // namespace kvo::base
