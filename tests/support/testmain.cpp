#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Local times in tests are printed in UTC.
    ::setenv("TZ", "UTC", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
