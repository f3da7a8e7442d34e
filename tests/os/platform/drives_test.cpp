#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/shellfolders.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    kvo::test::TempDir temp;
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

// USER set for one test, put back at its end.
class UserName
{
public:
    explicit UserName(const char* name)
    {
        const char* previous = std::getenv("USER");
        m_had = previous != nullptr;
        m_previous = previous ? previous : "";
        ::setenv("USER", name, 1);
    }
    ~UserName()
    {
        if (m_had)
            ::setenv("USER", m_previous.c_str(), 1);
        else
            ::unsetenv("USER");
    }

private:
    bool m_had = false;
    std::string m_previous;
};

TEST(PlatformShellFolders, MakeTheUsersOwnFoldersAsWindowsHasThem)
{
    kvo::test::TempDir temp;
    UserName user("anna");
    namespace fs = std::filesystem;
    const struct { int csidl; const char* folder; } cases[] = {
        {0x05, "Users/anna/Documents"},
        {0x10, "Users/anna/Desktop"},
        {0x1A, "Users/anna/AppData/Roaming"},
        {0x07, "Users/anna/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Startup"},
        {0x09, "Users/anna/AppData/Roaming/Microsoft/Windows/SendTo"},
    };
    for (const auto& c : cases) {
        std::wstring path;
        ASSERT_TRUE(platform::getShellFolder(c.csidl, path)) << c.csidl;
        EXPECT_TRUE(fs::is_directory(temp.systemRoot() + "/" + c.folder)) << c.folder;
    }
    // A profile is its owner's alone.
    EXPECT_EQ(fs::status(temp.systemRoot() + "/Users/anna").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // The shared folders are the system's: made by whoever installs into them.
    for (int csidl : {0x23, 0x26, 0x2E, 0x19, 0x24}) {
        std::wstring path;
        ASSERT_TRUE(platform::getShellFolder(csidl, path)) << csidl;
    }
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/ProgramData"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Program Files"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Users/Public"));
}

TEST(PlatformShellFolders, FindAProfileSpelledOtherwiseAndNeverMakeThroughALink)
{
    kvo::test::TempDir temp;
    namespace fs = std::filesystem;
    fs::create_directories(temp.systemRoot() + "/users/ANNA");
    {
        UserName user("anna");
        std::wstring path;
        ASSERT_TRUE(platform::getShellFolder(0x05, path));
        EXPECT_TRUE(fs::is_directory(temp.systemRoot() + "/users/ANNA/Documents"));
        EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Users"));
    }
    const std::string elsewhere = temp.file("elsewhere");
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, temp.systemRoot() + "/users/bert");
    for (const char* name : {"bert", "..", "a/b"}) {
        UserName user(name);
        std::wstring path;
        EXPECT_TRUE(platform::getShellFolder(0x05, path)) << name;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Documents"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/users/a"));
}
