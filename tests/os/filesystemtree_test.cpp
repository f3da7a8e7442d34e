#include "kvo/os/filesystem.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/messages.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using kvo::os::FileSystem;
using kvo::os::WindowsPath;
using namespace kvo::test;

namespace {

namespace fs = std::filesystem;

// A tree: root/a.txt, root/sub/b.txt, root/sub/deeper/c.txt, root/empty/
void makeTree(const std::string& root)
{
    fs::create_directories(root + "/sub/deeper");
    fs::create_directories(root + "/empty");
    writeNativeFile(root + "/a.txt", "a");
    writeNativeFile(root + "/sub/b.txt", "b");
    writeNativeFile(root + "/sub/deeper/c.txt", "c");
}

// Points the temporary folder (TMPDIR) at a fresh folder for the test's lifetime.
class TempFolder
{
public:
    // The TempDir must outlive this object, since the folder is made inside it; tests therefore
    // declare the TempDir first.
    explicit TempFolder(const TempDir& temp)
        : m_path(temp.path() + "/tmp")
    {
        fs::create_directories(m_path);
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~TempFolder()
    {
        // An empty saved value leads to removal of the variable, so a later test does not inherit
        // a path that is gone.
        if (m_previous.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previous.c_str(), 1);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_previous;
};

// Puts a native absolute path on drive Z:, so /tmp/a becomes Z:\tmp\a. It converts byte by byte
// and so expects plain ASCII.
std::wstring windowsForm(const std::string& native)
{
    std::wstring text = L"Z:";
    for (char c : native)
        text += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return text;
}

} // namespace

TEST(FileSystemDeleteDirectory, RemovesTheWholeTree)
{
    TempDir temp;
    makeTree(temp.systemRoot() + "/tree");
    FileSystem::deleteDirectory(WindowsPath(L"C:\\tree"), false);
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/tree"));
}

TEST(FileSystemDeleteDirectory, EmptyOnlyAndReadOnlyFilesStopIt)
{
    TempDir temp;
    makeTree(temp.systemRoot() + "/tree");
    // With true only an empty folder may go. The refusal must leave the tree whole, because the
    // next step needs b.txt in it.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::deleteDirectory(WindowsPath(L"C:\\tree"), true), 14);
    kvo::os::FileProperties properties(WindowsPath(L"C:\\tree\\sub\\b.txt"));
    properties.setReadOnly(true);
    properties.applyTo(WindowsPath(L"C:\\tree\\sub\\b.txt"));
    // One read-only file deep in the tree stops the deletion with the number for files. Only that
    // file is checked afterwards, as others may already have been deleted by then.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::deleteDirectory(WindowsPath(L"C:\\tree"), false), 15);
    EXPECT_TRUE(fs::exists(temp.systemRoot() + "/tree/sub/b.txt"));
}

TEST(FileSystemDeleteDirectory, NeverFollowsSymbolicLinks)
{
    TempDir temp;
    // Lies beside the drive's root, not below it, so the link is the one way from the tree to
    // these files.
    makeTree(temp.path() + "/outside");
    fs::create_directories(temp.systemRoot() + "/tree");
    fs::create_directory_symlink(temp.path() + "/outside", temp.systemRoot() + "/tree/link");
    FileSystem::deleteDirectory(WindowsPath(L"C:\\tree"), false);
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/tree"));
    // The link itself goes with the tree, but what it points to must stay.
    EXPECT_EQ(readNativeFile(temp.path() + "/outside/sub/deeper/c.txt"), "c");
}

TEST(FileSystemCopyDirectory, PolicyAndMergeDecideAboutAnExistingDestination)
{
    // Policy 0 may overwrite and 1 may not; an error of 0 means success. Without merging, a
    // refusal concerns the folder as a whole and gives 10. With merging, the first clash is a.txt,
    // so it gives the file copy's number 11. only.txt exists just in the destination and
    // disappears only when the folder is replaced.
    const struct { int32_t policy; bool merge; int error; bool oldFileStays; const char* a; } cases[] = {
        {0, false, 0, false, "a"},    // replaced as a whole
        {1, false, 10, true, "old"},  // refused
        {0, true, 0, true, "a"},      // merged, existing files overwritten
        {1, true, 11, true, "old"},   // merged, but an existing file may not be overwritten
    };
    for (const auto& c : cases) {
        TempDir temp;
        makeTree(temp.systemRoot() + "/src");
        fs::create_directories(temp.systemRoot() + "/dst");
        writeNativeFile(temp.systemRoot() + "/dst/a.txt", "old");
        writeNativeFile(temp.systemRoot() + "/dst/only.txt", "only");
        const auto copy = [&] {
            FileSystem::copyDirectory(WindowsPath(L"C:\\src"), WindowsPath(L"C:\\dst"), c.policy, c.merge);
        };
        if (c.error)
            KVO_EXPECT_OS_EXCEPTION(copy(), c.error);
        else
            copy();
        EXPECT_EQ(fs::exists(temp.systemRoot() + "/dst/only.txt"), c.oldFileStays) << c.policy << c.merge;
        EXPECT_EQ(readNativeFile(temp.systemRoot() + "/dst/a.txt"), c.a) << c.policy << c.merge;
        // After a refusal it is not fixed how much was copied, so the rest of the tree is checked
        // only on success. The empty folder must arrive too, though it holds no file.
        if (!c.error) {
            EXPECT_EQ(readNativeFile(temp.systemRoot() + "/dst/sub/deeper/c.txt"), "c");
            EXPECT_TRUE(fs::is_directory(temp.systemRoot() + "/dst/empty"));
        }
    }
}

TEST(FileSystemCopyDirectory, RefusesMissingSourcesFilesInTheWayAndCopiesIntoItself)
{
    TempDir temp;
    makeTree(temp.systemRoot() + "/src");
    writeNativeFile(temp.systemRoot() + "/file", "f");
    const auto error = KVO_EXPECT_OS_EXCEPTION(
        FileSystem::copyDirectory(WindowsPath(L"C:\\missing"), WindowsPath(L"C:\\file"), 0, false), 17);
    EXPECT_EQ(messageText(error), L"Directory 'C:\\missing' does not exist.");
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/file"), "f");
    KVO_EXPECT_OS_EXCEPTION(FileSystem::copyDirectory(WindowsPath(L"C:\\src"), WindowsPath(L"C:\\file"), 0, false), 10);
    // SRC is the same folder as src when letter case is ignored. Replacing the destination would
    // first delete the source, so this has to be refused.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::copyDirectory(WindowsPath(L"C:\\src"), WindowsPath(L"C:\\SRC"), 0, false), 10);
    // Copying into a folder below the source could go on without end, as the copy would keep
    // meeting its own output. Merging does not lift the refusal.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::copyDirectory(WindowsPath(L"C:\\src"), WindowsPath(L"C:\\src\\in"), 0, true), 10);
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/src/sub/deeper/c.txt"), "c");
}

TEST(FileSystemCopyDirectory, CopiesLinksAsLinks)
{
    TempDir temp;
    makeTree(temp.path() + "/outside");
    fs::create_directories(temp.systemRoot() + "/src");
    fs::create_directory_symlink(temp.path() + "/outside", temp.systemRoot() + "/src/link");
    FileSystem::copyDirectory(WindowsPath(L"C:\\src"), WindowsPath(L"C:\\dst"), 0, false);
    EXPECT_TRUE(fs::is_symlink(temp.systemRoot() + "/dst/link"));
    // The target text is kept unchanged, so the copy leads to the same place and no outside file
    // is duplicated.
    EXPECT_EQ(fs::read_symlink(temp.systemRoot() + "/dst/link"), temp.path() + "/outside");
}

TEST(FileSystemTempNames, CountUpFromTheFirstFreeName)
{
    TempDir temp;
    TempFolder folder(temp);
    const std::wstring base = windowsForm(folder.path());
    // A pattern without %1 has no place for a number and is refused, even though abc.tmp itself
    // would be free.
    KVO_EXPECT_OS_EXCEPTION(FileSystem::generateTempFilename(L"abc.tmp", false, false), 77);

    // The first flag asks for a number from the start, the second keeps the file. Here %1 simply
    // vanishes, and x.tmp stays free for the next call.
    EXPECT_EQ(FileSystem::generateTempFilename(L"x%1.tmp", false, false).toWString(), base + L"\\x.tmp");
    EXPECT_FALSE(fs::exists(folder.path() + "/x.tmp"));  // not kept
    EXPECT_EQ(FileSystem::generateTempFilename(L"x%1.tmp", false, true).toWString(), base + L"\\x.tmp");
    EXPECT_TRUE(fs::exists(folder.path() + "/x.tmp"));
    // x.tmp is now taken and stands for the first try, so counting goes on at 1. When a number is
    // asked for from the start, below, it begins at 0, which is still free.
    EXPECT_EQ(FileSystem::generateTempFilename(L"x%1.tmp", false, true).toWString(), base + L"\\x 00000001.tmp");
    EXPECT_EQ(FileSystem::generateTempFilename(L"x%1.tmp", true, false).toWString(), base + L"\\x 00000000.tmp");
    for (int i = 0; i < 10; ++i)
        FileSystem::generateTempFilename(L"y%1.tmp", true, true);
    // Ten kept files use up 0 to 9, and the next number is 0000000A: eight digits in upper-case
    // hexadecimal.
    EXPECT_EQ(FileSystem::generateTempFilename(L"y%1.tmp", true, false).toWString(), base + L"\\y 0000000A.tmp");
}

TEST(FileSystemTempNames, TemporaryFoldersArePrivateAndNumbered)
{
    TempDir temp;
    TempFolder folder(temp);
    const std::wstring base = windowsForm(folder.path());
    const WindowsPath first = FileSystem::createTempDirectory();
    // The first folder is kept, so the second call has to move on to the next number.
    const WindowsPath second = FileSystem::createTempDirectory();
    EXPECT_EQ(first.toWString(), base + L"\\Kremb 00000000.tmp");
    EXPECT_EQ(second.toWString(), base + L"\\Kremb 00000001.tmp");
    struct stat info;
    ASSERT_EQ(::stat((folder.path() + "/Kremb 00000000.tmp").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask leaves the permission bits, and 0700 gives access to the owner alone, since the
    // temporary folder may be shared.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(FileSystemWildcard, MatchesAsTheFindRulesSay)
{
    // Letter case is ignored. A question mark may match nothing before a dot or at the end, so
    // a?.txt takes a.txt and a*? takes abc, but it does not stand for the dot itself, so a?txt
    // fails. The pattern must cover the whole name: ab does not match abc, and an empty pattern
    // does not either.
    const struct { const wchar_t* name; const wchar_t* pattern; bool match; } cases[] = {
        {L"readme.txt", L"*.TXT", true},
        {L"a.txt", L"a?.txt", true},
        {L"ab.txt", L"a?.txt", true},
        {L"a.txt", L"a?txt", false},
        {L"abc", L"a*", true},
        {L"abc", L"a*?", true},
        {L"", L"*", true},
        {L"abc", L"", false},
        {L"abc", L"abd", false},
        {L"a.b.c", L"*.c", true},
        {L"abc", L"ab", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::matchesWildcard(c.name, c.pattern), c.match) << c.name << L" ~ " << c.pattern;
}
