// kvo/base/storage/storablefactory.h
#pragma once

#include <cstdint>
#include <vector>

namespace kvo {
class Identifiable;
}

namespace kvo::base {

class VersionTransition;

// Makes a default object of each creatable class of the base library from its class uid.
class StorableFactory
{
public:
    StorableFactory() = delete;

    // A new object with a reference count of 0, owned by the caller; null for a uid that names
    // no creatable class of this library.
    static kvo::Identifiable* create(uint32_t uid);
};

// Registers the factory and the library's transition records, once; later calls do nothing.
void initializeLibrary();

// The library's transition records, built on first use; they live until the process ends.
std::vector<VersionTransition>& getTransitionTable();

} // namespace kvo::base
