#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    // Local times in tests are printed in UTC.
    ::setenv("TZ", "UTC", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Drive C for tests that make no folder of their own: a framework thread's crash handler
    // asks for the documents folder, which the platform makes, and never in the user's home.
    std::unique_ptr<kvo::test::TempDir> fallbackDrive;
    if (!std::getenv("KVO_SYSTEM_ROOT"))
        fallbackDrive = std::make_unique<kvo::test::TempDir>();
    return RUN_ALL_TESTS();
}
