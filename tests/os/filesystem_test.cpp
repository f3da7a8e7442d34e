#include "kvo/os/filesystem.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/messages.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

using kvo::os::FileSystem;
using kvo::os::WindowsPath;
using namespace kvo::test;

TEST(FileSystemQueries, MissingAndEmptyPathsAreNothing)
{
    TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/dir");
    writeNativeFile(temp.systemRoot() + "/file.txt", "x");
    // A missing file, an empty path and an unknown drive are ordinary answers here, not errors.
    // C:\DIR finds dir, so letter case is ignored, and a drive without a separator counts as a
    // folder.
    const struct { const wchar_t* path; bool exists; bool file; bool directory; } cases[] = {
        {L"C:\\missing", false, false, false},
        {L"", false, false, false},
        {L"Q:\\anything", false, false, false},
        {L"C:\\dir", true, false, true},
        {L"C:\\DIR", true, false, true},
        {L"C:\\file.txt", true, true, false},
        {L"C:", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::exists(WindowsPath(c.path)), c.exists) << c.path;
        EXPECT_EQ(FileSystem::isFile(WindowsPath(c.path)), c.file) << c.path;
        EXPECT_EQ(FileSystem::isDirectory(WindowsPath(c.path)), c.directory) << c.path;
    }
}

TEST(FileSystemQueries, SpecialAndProcessFolders)
{
    TempDir drive;
    EXPECT_EQ(FileSystem::getProgramFilesDirectory().toWString(), L"C:\\Program Files");
    EXPECT_EQ(FileSystem::getCommonApplicationDataDirectory().toWString(), L"C:\\ProgramData");
    // An unknown folder number gives an empty path instead of an error.
    EXPECT_EQ(FileSystem::getSpecialFolder(0x7777).toWString(), L"");
    const std::wstring temp = FileSystem::getTempDirectory().toWString();
    // back() on an empty string is undefined, so the test must stop here if there is no text.
    ASSERT_FALSE(temp.empty());
    EXPECT_NE(temp.back(), L'\\');
    // These two depend on the running process rather than on the temporary drive, so only their
    // kind is checked, not their value.
    EXPECT_TRUE(FileSystem::isFile(FileSystem::getApplicationPath()));
    EXPECT_TRUE(FileSystem::isDirectory(FileSystem::getCurrentDirectory()));
}

TEST(FileSystemQueries, OverwritePolicyTexts)
{
    EXPECT_EQ(FileSystem::getOverwritePolicyText(0), L"May overwrite");
    EXPECT_EQ(FileSystem::getOverwritePolicyText(1), L"May not overwrite");
    // A policy without a text yields the marker character alone, so callers still get a string and
    // no error.
    EXPECT_EQ(FileSystem::getOverwritePolicyText(7), L"\xE000");
}

TEST(FileSystemCreatePath, CreatesEveryMissingParent)
{
    TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/x");
    // x exists already, so y and z are the parts to be made, from the top down.
    FileSystem::createPath(WindowsPath(L"C:\\x\\y\\z"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.systemRoot() + "/x/y/z"));
    FileSystem::createPath(WindowsPath(L"C:\\x\\y\\z"));  // an existing folder: nothing to do
    FileSystem::createPath(WindowsPath(L"C:\\p\\q\\"));   // a trailing separator is accepted
    EXPECT_TRUE(std::filesystem::is_directory(temp.systemRoot() + "/p/q"));
}

TEST(FileSystemCreatePath, RefusesAFileInTheWay)
{
    TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/x");
    writeNativeFile(temp.systemRoot() + "/x/f", "");
    const auto error = KVO_EXPECT_OS_EXCEPTION(FileSystem::createPath(WindowsPath(L"C:\\x\\f")), 43);
    EXPECT_EQ(messageText(error), L"Path 'C:\\x\\f' already exists as a file.");
    // The obstacle is found by looking, not by a failed system call, so no system text is
    // attached.
    EXPECT_EQ(error.getData(), nullptr);
    // A file in the middle of the path gets the same number as one at its end.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::createPath(WindowsPath(L"C:\\x\\f\\g")), 43);
}

TEST(FileSystemCreatePath, FollowsLinksOnTheWayRefusesOneAtTheEndAndIgnoresLetterCase)
{
    TempDir temp;
    const std::string root = temp.systemRoot();
    std::filesystem::create_directories(root + "/real/inner");
    // The link points to an existing folder, yet its place in the path decides: in the middle it
    // is followed, as the last part it counts as something in the way.
    std::filesystem::create_directory_symlink(root + "/real", root + "/via");
    FileSystem::createPath(WindowsPath(L"C:\\via\\inner"));   // there already, through a link on the way
    FileSystem::createPath(WindowsPath(L"C:\\via\\inner\\new"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/real/inner/new"));
    (void)KVO_EXPECT_OS_EXCEPTION(FileSystem::createPath(WindowsPath(L"C:\\via")), 43);
    FileSystem::createPath(WindowsPath(L"C:\\REAL\\Inner\\x"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/real/inner/x"));
    // The native check does see letter case, so it shows that the existing real was used and no
    // second folder REAL was made beside it.
    EXPECT_FALSE(std::filesystem::exists(root + "/REAL"));
}

TEST(FileSystemDirectories, CreateAndDeleteReportTheirOwnMessages)
{
    TempDir temp;
    FileSystem::createDirectory(WindowsPath(L"C:\\d"));
    // An existing folder gives 7 and a missing parent 16, so a caller can tell the cases apart.
    // createPath would accept both.
    auto error = KVO_EXPECT_OS_EXCEPTION(FileSystem::createDirectory(WindowsPath(L"C:\\d")), 7);
    EXPECT_EQ(dataText(error), L"\xE000" L"File exists");
    error = KVO_EXPECT_OS_EXCEPTION(FileSystem::createDirectory(WindowsPath(L"C:\\missing\\d")), 16);
    EXPECT_EQ(argument(error, 0), L"\xE000" L"C:\\missing\\d");
    writeNativeFile(temp.systemRoot() + "/d/f", "");
    // The folder still holds f, so it may not go; once the file is deleted the same call succeeds.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::deleteEmptyDirectory(WindowsPath(L"C:\\d")), 14);
    FileSystem::deleteFile(WindowsPath(L"C:\\d\\f"));
    FileSystem::deleteEmptyDirectory(WindowsPath(L"C:\\d"));
    EXPECT_FALSE(FileSystem::exists(WindowsPath(L"C:\\d")));
}

TEST(FileSystemCopy, PolicyDecidesWhetherAnExistingFileIsReplaced)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/a.txt", "new");
    writeNativeFile(temp.systemRoot() + "/b.txt", "old");
    const auto error = KVO_EXPECT_OS_EXCEPTION(
        FileSystem::copyFile(WindowsPath(L"C:\\a.txt"), WindowsPath(L"C:\\b.txt"), 1), 11);
    // The third argument carries the policy as text, which the message then shows in its last
    // line.
    EXPECT_EQ(argument(error, 2), L"May not overwrite");
    EXPECT_EQ(messageText(error),
              L"Error copying file 'C:\\a.txt' to 'C:\\b.txt'.\n(Overwrite policy: May not overwrite.)");
    // The refusal must come before the target is opened for writing, or old would be lost.
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/b.txt"), "old");
    FileSystem::copyFile(WindowsPath(L"C:\\a.txt"), WindowsPath(L"C:\\b.txt"), 0);
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/b.txt"), "new");
}

TEST(FileSystemDelete, ReadOnlyFileIsNotDeletedEvenByRoot)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/ro.txt", "keep");
    kvo::os::FileProperties properties(WindowsPath(L"C:\\ro.txt"));
    properties.setReadOnly(true);
    properties.applyTo(WindowsPath(L"C:\\ro.txt"));
    // On Linux deleting depends on the folder's permissions, not the file's, so a read-only file
    // would normally go. The call has to look at the file's state first and refuse.
    const auto error = KVO_EXPECT_OS_EXCEPTION(FileSystem::deleteFile(WindowsPath(L"C:\\ro.txt")), 15);
    EXPECT_EQ(messageText(error), L"Can not delete file 'C:\\ro.txt'.");
    EXPECT_EQ(dataText(error), L"\xE000" L"Permission denied");
    EXPECT_TRUE(FileSystem::isFile(WindowsPath(L"C:\\ro.txt")));
}

TEST(FileSystemRename, NeverReplacesAnExistingTarget)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/a.txt", "a");
    writeNativeFile(temp.systemRoot() + "/b.txt", "b");
    // A native rename replaces an existing target silently, so this refusal needs care in the
    // implementation. The check of b.txt proves that its content survived.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::rename(WindowsPath(L"C:\\a.txt"), WindowsPath(L"C:\\b.txt")), 44);
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/b.txt"), "b");
    FileSystem::rename(WindowsPath(L"C:\\a.txt"), WindowsPath(L"C:\\c.txt"));
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/c.txt"), "a");
}

TEST(FileSystemCreateFile, NeverReplacesAFileAndCanLeaveNothingBehind)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/here.txt", "keep");
    // A file already there is reported by returning false, not by an error, and it stays as it
    // was.
    EXPECT_FALSE(FileSystem::createFile(WindowsPath(L"C:\\here.txt"), false));
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/here.txt"), "keep");
    // With true the file is removed again after it was made, so the call answers whether the name
    // can be created. With false, below, it stays.
    EXPECT_TRUE(FileSystem::createFile(WindowsPath(L"C:\\probe.txt"), true));
    EXPECT_FALSE(FileSystem::exists(WindowsPath(L"C:\\probe.txt")));
    EXPECT_TRUE(FileSystem::createFile(WindowsPath(L"C:\\kept.txt"), false));
    EXPECT_TRUE(FileSystem::isFile(WindowsPath(L"C:\\kept.txt")));
}
