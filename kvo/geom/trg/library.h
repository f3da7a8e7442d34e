// kvo/geom/trg/library.h
#pragma once

#include <cstdint>
#include <vector>

namespace kvo {
class Identifiable;
}

namespace kvo::base {
class VersionTransition;
}

namespace kvo::geom::trg {

// A new, empty style of a creatable class of this library (line, nominal and focus styles),
// owned by the caller; null for any other uid.
kvo::Identifiable* createObject(uint32_t uid);

// The Birth records of the creatable styles, built on first use and kept until exit. The
// mathematics library registers them with its own (see kvo::math::initializeLibrary).
std::vector<base::VersionTransition>& getTransitionTable();

} // namespace kvo::geom::trg
