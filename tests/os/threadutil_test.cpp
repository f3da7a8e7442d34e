/*
 * Checks the main-thread query from both sides, and that the error text follows the last error,
 * whether a failed open or setLastError stored it.
 */
#include "kvo/os/file.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/threadutil.h"
#include "kvo/os/windowspath.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadUtil, KnowsTheMainThread)
{
    EXPECT_TRUE(kvo::os::ThreadUtil::isMainThread());
    // Starts true, so the check fails unless the other thread stores false.
    bool onOther = true;
    std::thread other([&] { onOther = kvo::os::ThreadUtil::isMainThread(); });
    other.join();
    EXPECT_FALSE(onOther);
}

TEST(LastErrorText, GivesTheSystemsTextOfTheLastFailure)
{
    kvo::test::TempDir temp;
    kvo::os::File file;
    EXPECT_ANY_THROW(file.open(kvo::os::WindowsPath(L"C:\\missing.txt"), 1));
    EXPECT_EQ(kvo::os::getLastErrorText(), L"No such file or directory");
    kvo::os::platform::setLastError(0);
    EXPECT_EQ(kvo::os::getLastErrorText(), L"Success");
    kvo::os::platform::setLastError(123456);
    // An unknown number gives an empty text, not an exception.
    EXPECT_EQ(kvo::os::getLastErrorText(), L"");
}
