// The installer's tables registered the way a program's start-up code may do it: from a static
// initialiser, before main and before the registries' own translation units have run theirs.
#include "tests/app/tob_installer/startupregistration.h"

#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/versionlines.h"

#include <gtest/gtest.h>

namespace kvo::test {

namespace {

StartupSnapshot& snapshot()
{
    static StartupSnapshot taken;
    return taken;
}

[[maybe_unused]] const bool registeredBeforeMain = (app::installer::registerApplicationTables(), true);

// Runs in main, before the first test: no test has registered anything yet.
class SnapshotAtMain : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartupSnapshot& state = snapshot();
        if (state.taken)
            return;
        state.taken = true;
        state.currentDataVersion = currentDataVersion();
        state.globalTransitionLineKnown = isGlobalTransitionLine(VersionNumber(1, 5, 0, 61));
        state.mainProductVersion = findProductVersion(2).getVersion();
        state.mainModuleShortName = getSoftwareModuleShortName(2);
    }
};

[[maybe_unused]] ::testing::Environment* const snapshotAtMain =
    ::testing::AddGlobalTestEnvironment(new SnapshotAtMain);

} // namespace

const StartupSnapshot& getStartupSnapshot()
{
    return snapshot();
}

} // namespace kvo::test
