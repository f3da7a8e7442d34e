/*
 * Owns the two unit caches and creates each when first asked for. They share one clean-up
 * function, which UnitDefinition passes on to cleanUp here; after it has run, the next request
 * starts afresh.
 */
#include "kvo/base/units/unitcaches.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/units/fixedunitdefinition.h"
#include "kvo/base/units/unitdefinition.h"

namespace kvo::base::UnitCaches {

namespace {

// Filled on first use from the GUI thread and only read afterwards; no lock.
FixedCache* fixed = nullptr;
DefinitionCache* definitions = nullptr;

} // namespace

FixedCache& fixedCache()
{
    if (!fixed) {
        // If the other cache exists, it has already registered the shared clean-up; a second
        // registration would be redundant.
        if (!definitions)
            registerExitFunction(&UnitDefinition::cleanUpCaches, 0);
        fixed = new FixedCache;
    }
    return *fixed;
}

DefinitionCache& definitionCache()
{
    if (!definitions) {
        if (!fixed)
            registerExitFunction(&UnitDefinition::cleanUpCaches, 0);
        definitions = new DefinitionCache;
    }
    return *definitions;
}

void cleanUp()
{
    // Definitions hold references to fixed definitions, so they are released first. Each pointer
    // is cleared before its map is destroyed.
    std::unique_ptr<DefinitionCache> oldDefinitions(definitions);
    definitions = nullptr;
    oldDefinitions.reset();
    std::unique_ptr<FixedCache> oldFixed(fixed);
    fixed = nullptr;
}

} // namespace kvo::base::UnitCaches
