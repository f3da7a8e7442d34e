#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/shellfolders.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform = kvo::os::platform;

TEST(PlatformDrives, MapsDrivesCAndZAndRootedPaths)
{
    kvo::test::TempDir temp;
    const std::string root = temp.systemRoot();
    const struct { const wchar_t* windows; std::string native; } cases[] = {
        {L"C:\\Program Files\\X", root + "/Program Files/X"},
        {L"c:\\a", root + "/a"},
        {L"\\a\\b", root + "/a/b"},
        {L"C:\\", root},
        {L"Z:\\tmp\\a", "/tmp/a"},
        {L"C:\\..\\..\\etc", root + "/etc"},  // never leaves the drive
        {L"C:\\a\\.\\b\\..\\c", root + "/a/c"},
    };
    for (const auto& c : cases) {
        std::string native;
        ASSERT_TRUE(platform::toNative(c.windows, native)) << c.windows;
        EXPECT_EQ(native, c.native);
    }
    std::string native;
    EXPECT_FALSE(platform::toNative(L"D:\\x", native));
    EXPECT_FALSE(platform::toNative(L"\\\\server\\share", native));
    EXPECT_FALSE(platform::toNative(L"", native));
}

TEST(PlatformDrives, NativePathsComeBackInWindowsForm)
{
    kvo::test::TempDir temp;
    EXPECT_EQ(platform::fromNative(temp.systemRoot() + "/Users/x"), L"C:\\Users\\x");
    EXPECT_EQ(platform::fromNative(temp.systemRoot()), L"C:\\");
    EXPECT_EQ(platform::fromNative("/tmp/a"), L"Z:\\tmp\\a");
}

TEST(PlatformDrives, FindsExistingNamesWithoutRegardToCase)
{
    kvo::test::TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/Program Files/Orlane");
    std::string native;
    ASSERT_TRUE(platform::toNative(L"C:\\PROGRAM FILES\\orlane\\New.txt", native));
    EXPECT_EQ(native, temp.systemRoot() + "/Program Files/Orlane/New.txt");  // new names keep their spelling
}

TEST(PlatformDrives, CreatesTheSystemRootOnFirstUse)
{
    kvo::test::TempDir temp;
    const std::string root = temp.path() + "/fresh/drive_c";
    ::setenv("KVO_SYSTEM_ROOT", root.c_str(), 1);
    EXPECT_EQ(platform::systemRoot(), root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST(PlatformShellFolders, AnswersTheWindowsLayoutForTheUser)
{
    const char* previous = std::getenv("USER");
    const std::string saved = previous ? previous : "";
    ::setenv("USER", "anna", 1);
    const struct { int csidl; const wchar_t* path; } cases[] = {
        {0x26, L"C:\\Program Files"},
        {0x23, L"C:\\ProgramData"},
        {0x05, L"C:\\Users\\anna\\Documents"},
        {0x2E, L"C:\\Users\\Public\\Documents"},
        {0x10, L"C:\\Users\\anna\\Desktop"},
        {0x02, L"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
        {0x18, L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
        {0x09, L"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\SendTo"},
        {0x25, L"C:\\Windows\\System32"},
    };
    for (const auto& c : cases) {
        std::wstring path;
        EXPECT_TRUE(platform::getShellFolder(c.csidl, path)) << c.csidl;
        EXPECT_EQ(path, c.path) << c.csidl;
    }
    std::wstring path;
    EXPECT_FALSE(platform::getShellFolder(0x7F, path));
    if (previous)
        ::setenv("USER", saved.c_str(), 1);
    else
        ::unsetenv("USER");
}
