#pragma once

#include "kvo/base/smartitem.h"

#include <cstdint>
#include <map>
#include <memory>

namespace kvo::base {

class FixedUnitDefinition;
class UnitDefinition;

// The process-wide caches of fixed unit definitions (by quantity id and unit id) and of
// unit definitions (by quantity id and key). Made on first use; one clean-up for both.
namespace UnitCaches {

using FixedInner = std::map<short, SmartItem<FixedUnitDefinition>>;
using FixedCache = std::map<short, std::unique_ptr<FixedInner>>;
using DefinitionInner = std::map<int32_t, SmartItem<UnitDefinition>>;
using DefinitionCache = std::map<short, std::unique_ptr<DefinitionInner>>;

// Create the cache on first use, registering the clean-up when neither cache exists.
FixedCache& fixedCache();
DefinitionCache& definitionCache();

// Releases the definition cache, then the fixed-definition cache.
void cleanUp();

} // namespace UnitCaches

} // namespace kvo::base
