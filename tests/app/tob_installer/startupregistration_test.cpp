#include "tests/app/tob_installer/startupregistration.h"

#include <gtest/gtest.h>

using kvo::VersionNumber;

// The registries are built on first use, so a registration made before their own start-up code
// ran is still in place when main begins.
TEST(StartupRegistration, TablesRegisteredByAStaticInitialiserAreFoundInMain)
{
    const kvo::test::StartupSnapshot& snapshot = kvo::test::getStartupSnapshot();
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.currentDataVersion, VersionNumber(1, 7, 1, 13));
    EXPECT_TRUE(snapshot.globalTransitionLineKnown);
    EXPECT_EQ(snapshot.mainProductVersion, VersionNumber(1, 5, 0, 2));
    EXPECT_EQ(snapshot.mainModuleShortName, L"OfTv");
}
