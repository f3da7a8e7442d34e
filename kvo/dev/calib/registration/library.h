// kvo/dev/calib/registration/library.h
#pragma once

#include <cstdint>

namespace kvo {
class Identifiable;
}

namespace kvo::dev::calib {

// A new, empty object of a creatable class of the calibration library, owned by the caller; null
// for any other uid, the abstract bases among them.
kvo::Identifiable* createObject(uint32_t uid);

// Registers the calibration library's factory (library 29) and its transition records, each once;
// later calls do nothing. Called at start-up on the GUI thread after the device library's
// initialiser and before the mathematics library's.
void initializeLibrary();

} // namespace kvo::dev::calib
