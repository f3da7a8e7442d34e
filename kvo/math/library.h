// kvo/math/library.h
#pragma once

#include <cstdint>

namespace kvo {
class Identifiable;
}

namespace kvo::math {

// A new, empty record of a creatable class of this library, owned by the caller; null for any
// other uid.
kvo::Identifiable* createObject(uint32_t uid);

// Registers the library's factory and transition records, each once, and those of the display
// styles (kvo::geom::trg); later calls do nothing.
void initializeLibrary();

} // namespace kvo::math
