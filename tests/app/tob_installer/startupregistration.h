#pragma once

#include "kvo/versionnumber.h"

#include <string>

namespace kvo::test {

// What the registries answered when main began, after the installer's tables had been
// registered by a static initialiser of another translation unit.
struct StartupSnapshot
{
    bool taken = false;
    VersionNumber currentDataVersion;
    bool globalTransitionLineKnown = false;
    VersionNumber mainProductVersion;
    std::wstring mainModuleShortName;
};

const StartupSnapshot& getStartupSnapshot();

} // namespace kvo::test
