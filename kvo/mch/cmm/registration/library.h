// kvo/mch/cmm/registration/library.h
#pragma once

#include <cstdint>

namespace kvo {
class Identifiable;
}

namespace kvo::mch::cmm {

// A new, empty record or collection of a creatable class of the CMM library, owned by the caller;
// null for any other uid.
kvo::Identifiable* createObject(uint32_t uid);

// Registers the CMM library's factory (library 8) and its transition records, each once, and
// declares its permissions; later calls do nothing. Called at start-up on the GUI thread, last of
// the library initialisers, before the registry is closed.
void initializeLibrary();

} // namespace kvo::mch::cmm
