// kvo/app/install/installlibrary.h
#pragma once

#include <vector>

namespace kvo {
class Identifiable;
}

namespace kvo::base {
class VersionTransition;
}

namespace kvo::app::install {

// Enters the library's classes into the global object factory (library 52) and its transition
// records into the version-transition registry; each part once per process.
void initializeLibrary();
// A new InstallLink, InstallFile or InstallScript by class uid (owned by the caller); null otherwise.
kvo::Identifiable* createObject(int uid);

// The library's transition records, in registration order.
const kvo::base::VersionTransition* getVersionTransitions(unsigned& count);

// The payload entry holding the install script, and its password: the build setting's
// characters, each taken as its 7-bit code.
const wchar_t* getInfoEntryName();
std::vector<char> getInfoEntryPassword();

} // namespace kvo::app::install
