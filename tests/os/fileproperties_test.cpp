/*
 * Checks reading, changing and applying file attributes and times, and granting all users rights
 * on a folder. FileProperties works as a detached copy: it is filled from a path or with defaults,
 * changed in memory, and reaches the disk only through applyTo, so tests read the file again to
 * see the effect. The rights tests look at the result from outside, through the getfacl tool, and
 * skip where the tool or the file system's support is absent.
 */
#include "kvo/ansitime.h"
#include "kvo/os/accessrights.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/windowspath.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

using kvo::os::FileProperties;
using kvo::os::WindowsPath;
using namespace kvo::test;

namespace {

// Returns what the command writes to standard output. The exit status is dropped, and a pipe that
// cannot be opened gives the same empty string as a silent command, so callers can test only the
// text.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

} // namespace

TEST(FileProperties, MissingFileThrowsAtHighImportance)
{
    TempDir temp;
    const auto error = KVO_EXPECT_OS_EXCEPTION(FileProperties(WindowsPath(L"C:\\missing.txt")), 68);
    EXPECT_EQ(error.getImportance(), 75);
    EXPECT_EQ(messageText(error), L"Cannot get file properties of 'C:\\missing.txt'.");
}

TEST(FileProperties, DefaultsAreNormalWithThreeEqualTimes)
{
    const FileProperties properties;
    // 0x80 is the Windows attribute for a file with no other attribute set.
    EXPECT_EQ(properties.getAttributes(), 0x80u);
    EXPECT_EQ(properties.getCreationFileTime().toUInt64(), properties.getLastWriteFileTime().toUInt64());
    EXPECT_EQ(properties.getLastAccessFileTime().toUInt64(), properties.getLastWriteFileTime().toUInt64());
}

TEST(FileProperties, ApplyingCopiesAttributesAndTimesToAnotherFile)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/a.txt", "a");
    writeNativeFile(temp.systemRoot() + "/b.txt", "b");
    {
        FileProperties source(WindowsPath(L"C:\\a.txt"));
        // The two times differ by 500 seconds so that mixing up access and write time would show.
        source.setLastWriteTime(kvo::AnsiTime(1000000000));
        source.setLastAccessTime(kvo::AnsiTime(1000000500));
        source.setReadOnly(true);
        source.applyTo(WindowsPath(L"C:\\a.txt"));
    }
    const FileProperties read(WindowsPath(L"C:\\a.txt"));
    // The value is exactly 0x1, read-only: the normal attribute 0x80 stands alone and must vanish
    // once another one is set.
    EXPECT_EQ(read.getAttributes(), 0x1u);
    EXPECT_EQ(read.getLastWriteTime().getTime(), 1000000000);
    read.applyTo(WindowsPath(L"C:\\b.txt"));
    const FileProperties copied(WindowsPath(L"C:\\b.txt"));
    EXPECT_EQ(copied.getAttributes(), 0x1u);
    // File times are compared rather than whole seconds, so a loss in the finer digits would be
    // seen as well.
    EXPECT_EQ(copied.getLastWriteFileTime().toUInt64(), read.getLastWriteFileTime().toUInt64());
    EXPECT_EQ(copied.getLastAccessFileTime().toUInt64(), read.getLastAccessFileTime().toUInt64());

    FileProperties writable(WindowsPath(L"C:\\b.txt"));
    // Clearing the flag must give the write permission back on disk, which the owner's write bit,
    // octal 0200, shows.
    writable.setReadOnly(false);
    writable.applyTo(WindowsPath(L"C:\\b.txt"));
    struct stat info;
    ASSERT_EQ(::stat((temp.systemRoot() + "/b.txt").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0200, 0u);
}

TEST(FileProperties, AnEarlierTimeMovesTheCreationTime)
{
    FileProperties properties;
    const uint64_t created = properties.getCreationFileTime().toUInt64();
    // A write time after creation is plausible and leaves the creation time alone. One before it,
    // such as 100 seconds after the start of 1970, pulls the creation time down to the same value,
    // so a file is never written before it exists.
    properties.setLastWriteTime(kvo::AnsiTime(2000000000));  // later than now
    EXPECT_EQ(properties.getCreationFileTime().toUInt64(), created);
    properties.setLastWriteTime(kvo::AnsiTime(100));
    EXPECT_EQ(properties.getCreationFileTime().toUInt64(), properties.getLastWriteFileTime().toUInt64());
}

TEST(AccessRights, GrantGivesTheUsersGroupADefaultEntryOnce)
{
    TempDir temp;
    const std::string native = temp.systemRoot() + "/ProgramData/Orlane";
    std::filesystem::create_directories(native);
    const WindowsPath folder(L"C:\\ProgramData\\Orlane");
    try {
        kvo::os::AccessRights::grantFullPermissionOnContentsToAllUsers(folder);
    } catch (const kvo::Exception& error) {
        // The last error has to be read before other calls can replace it. Lack of ACL support is
        // a property of the machine and leads to a skip; other errors fail the test.
        if (kvo::os::platform::getLastError() == EOPNOTSUPP)
            GTEST_SKIP() << "the test folder's file system has no POSIX ACL support";
        FAIL() << "grant failed: " << dataText(error);
    }
    if (run("command -v getfacl").empty())
        GTEST_SKIP() << "getfacl (Debian package acl) is not installed";
    const std::string first = run("getfacl -cp '" + native + "' 2>/dev/null");
    EXPECT_NE(first.find("default:group:users:rwx"), std::string::npos) << first;
    kvo::os::AccessRights::grantFullPermissionOnContentsToAllUsers(folder);
    // Granting twice must give the same listing, so the entry is not added a second time.
    EXPECT_EQ(run("getfacl -cp '" + native + "' 2>/dev/null"), first);

    // What is created inside inherits the entry.
    std::filesystem::create_directories(native + "/inner");
    const std::string inner = run("getfacl -cp '" + native + "/inner' 2>/dev/null");
    // The leading newline ties the match to the start of a line; without it the text
    // default:group:users:rwx would match too and hide a missing entry on the folder itself.
    EXPECT_NE(inner.find("\ngroup:users:rwx"), std::string::npos) << inner;
}

TEST(AccessRights, MissingFolderIsReportedWithTheSystemText)
{
    TempDir temp;
    const auto error = KVO_EXPECT_OS_EXCEPTION(
        kvo::os::AccessRights::grantFullPermissionOnContentsToAllUsers(WindowsPath(L"C:\\missing")), 82);
    EXPECT_EQ(messageText(error), L"Could not set extended rights for 'C:\\missing'.");
    EXPECT_EQ(dataText(error), L"\xE000" L"No such file or directory");
}
