// kvo/globalobjectfactory.h
#pragma once

#include <cstdint>

namespace kvo {

class Identifiable;
struct LogName;

// Makes objects by class uid through the factory function that each library registers
// under its library number (the high 16 bits of its uids).
class GlobalObjectFactory
{
public:
    // Returns a new object (owned by the caller) or null when the library does not know the uid.
    using FactoryFunction = Identifiable* (*)(uint32_t uid);

    static constexpr int MaximumFactoryId = 170;

    // A second registration under the same id replaces the first.
    static void registerPredefinedFactory(FactoryFunction function, int factoryId);
    // A new object for the uid; null when nobody makes it and throwIfMissing is false.
    static Identifiable* make(uint32_t uid, bool throwIfMissing);
    // The id when it lies in 1..170; otherwise "Invalid factory ID" under the given function name.
    static int checkFactoryId(int factoryId, const LogName& function);
};

} // namespace kvo
