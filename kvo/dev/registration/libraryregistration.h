// kvo/dev/registration/libraryregistration.h
#pragma once

#include <cstdint>
#include <vector>

namespace kvo {
class Identifiable;
}

namespace kvo::base {
class VersionTransition;
}

namespace kvo::dev {

// The two steps of a library initialiser, each marked when it starts: a step that failed is
// not tried again. Start-up runs on one thread, so the marks are plain flags.
struct LibraryRegistrationSteps
{
    bool factoryRegistered = false;
    bool tableRegistered = false;
};

// Enters the factory into the global object factory under the library number and hands the
// library's transition table to the registry, each step once.
void registerLibrary(LibraryRegistrationSteps& steps, kvo::Identifiable* (*factory)(uint32_t), int libraryNumber,
                     std::vector<base::VersionTransition>& (*transitionTable)());

} // namespace kvo::dev
