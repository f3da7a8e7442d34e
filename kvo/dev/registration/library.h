// kvo/dev/registration/library.h
#pragma once

#include <cstdint>

namespace kvo {
class Identifiable;
}

namespace kvo::dev {

// A new, empty record of a creatable class of the device library, owned by the caller; null for
// any other uid.
kvo::Identifiable* createObject(uint32_t uid);

// Registers the device library's factory (library 18) and its transition records, each once;
// later calls do nothing. Called at start-up on the GUI thread, before the registry is closed.
void initializeLibrary();

} // namespace kvo::dev
