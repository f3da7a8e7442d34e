/*
 * Checks, against real files in a temporary drive, that work done through a held folder stays in
 * the folder that was opened, whatever later takes its name. The fixture holds C:\top with a
 * folder "outside" next to it. Most tests plant a link, a swap or a foreign file by native calls,
 * act through the platform layer, and then look at the result natively again. That keeps the code
 * under test from vouching for itself. Further tests kill child processes in mid-write, write as
 * another user from a thread, change the umask of the process and compare ACLs, so several of them
 * need root or skip without it.
 */
#include "kvo/os/platform/acl.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/siblings.h"
#include "kvo/os/platform/useraccess.h"

#include "tests/support/namedsiblings.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform = kvo::os::platform;
namespace fs = std::filesystem;

namespace {

// Makes the parent folders first and cuts an existing file down to the new text. The stream
// follows links, so tests write their targets by their own names and plant links separately.
void writeNative(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readNative(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads on until a call returns 0 or less, so a failed read ends the text early just as the end of
// the file does. The 7-byte buffer is smaller than the 8 bytes of "contents", so that text takes
// at least two reads and a position that did not advance would show.
std::string readAll(platform::HeldFile& file)
{
    std::string bytes;
    char buffer[7];
    for (int64_t n; (n = file.read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    return bytes;
}

// A folder of the temporary drive C, held as a trusted top.
class HeldFolderTest : public ::testing::Test
{
protected:
    // Both "top/a" and "outside" get a folder "b". A path a\b that is led astray through a link
    // from "a" to "outside" would therefore find a folder and succeed, which lets a test see the
    // wrong file instead of a mere error. A failed ASSERT here keeps the test body from running
    // with a closed top.
    void SetUp() override
    {
        fs::create_directories(root() + "/top/a/b");
        fs::create_directories(root() + "/outside/b");
        ASSERT_TRUE(top.openTop(L"C:\\top", true)) << platform::getLastError();
    }

    std::string root() const { return m_dir.systemRoot(); }

    // Declared before top and so destroyed after it: the held folder is let go while the temporary
    // folder's object still exists.
    kvo::test::TempDir m_dir;
    platform::HeldFolder top;
};

} // namespace

// The second argument of openTop turns the owner check on: the same foreign folder opens with
// false and is refused with EPERM with true. A link and a plain file are refused even with false,
// each with its own error.
TEST_F(HeldFolderTest, ATopMustBeARealFolderOfOurs)
{
    fs::create_directory_symlink(root() + "/top", root() + "/linked");
    writeNative(root() + "/file", "x");
    platform::HeldFolder other;
    EXPECT_FALSE(other.openTop(L"C:\\linked", false));
    EXPECT_EQ(platform::getLastError(), platform::ErrorStoppedOnSymlink);
    EXPECT_FALSE(other.openTop(L"C:\\file", false));
    EXPECT_EQ(platform::getLastError(), ENOTDIR);
    // Giving a folder to another user takes root, so this part is left out for other users.
    if (::geteuid() == 0) {
        fs::create_directories(root() + "/foreign");
        ASSERT_EQ(::chown((root() + "/foreign").c_str(), 65534, 65534), 0);
        EXPECT_TRUE(other.openTop(L"C:\\foreign", false));
        EXPECT_FALSE(other.openTop(L"C:\\foreign", true));
        EXPECT_EQ(platform::getLastError(), EPERM);
    }
    // Names are looked up without regard to case, as on Windows.
    EXPECT_TRUE(other.openTop(L"C:\\TOP", true));
}

// Every step from the held folder down is tested here: case, links, "..", missing names and
// creation.
TEST_F(HeldFolderTest, TheWayDownRefusesLinksAndClimbing)
{
    fs::create_directory_symlink(root() + "/outside", root() + "/top/a/linked");
    platform::HeldFolder below;
    std::wstring failedAt;
    // Asked for as A\B but reported as a\b: the path carries the spelling on disk, not the
    // caller's.
    EXPECT_TRUE(top.openBelow(L"A\\B", false, below));
    EXPECT_EQ(below.getPath(), L"C:\\top\\a\\b");
    // The failure names the link itself, C:\top\a\linked, not the whole path that was asked for,
    // although "b" does exist behind the link.
    EXPECT_FALSE(top.openBelow(L"a\\linked\\b", false, below, &failedAt));
    EXPECT_EQ(platform::getLastError(), platform::ErrorStoppedOnSymlink);
    EXPECT_EQ(failedAt, L"C:\\top\\a\\linked");
    // With creation allowed, the walk must stop at the link before it makes anything. Otherwise
    // "new" would turn up in the folder outside.
    EXPECT_FALSE(top.openBelow(L"a\\linked\\new", true, below));
    EXPECT_FALSE(fs::exists(root() + "/outside/new"));
    // Taken literally, this climbs from top/a over top to the root and down into "outside", which
    // exists. EINVAL thus shows that the climbing itself is refused, not that something was
    // missing.
    EXPECT_FALSE(top.openBelow(L"a\\..\\..\\outside", false, below));
    EXPECT_EQ(platform::getLastError(), EINVAL);
    EXPECT_FALSE(top.openBelow(L"a\\missing", false, below));
    EXPECT_EQ(platform::getLastError(), platform::ErrorPathNotFound);
    // Two levels are missing, "new" and "deeper", and one call makes both.
    EXPECT_TRUE(top.openBelow(L"a\\new\\deeper", true, below));
    EXPECT_TRUE(fs::is_directory(root() + "/top/a/new/deeper"));
}

// "b" is held before its parent is renamed and replaced by a link to "outside". By path,
// C:\top\a\b now means outside/b, so a writer that looked the path up again would leave its file
// there. The file must land in a.moved/b, the folder that was opened.
TEST_F(HeldFolderTest, AFolderSwappedAfterItWasOpenedChangesNothing)
{
    platform::HeldFolder b;
    ASSERT_TRUE(top.openBelow(L"a\\b", false, b));
    fs::rename(root() + "/top/a", root() + "/top/a.moved");
    fs::create_directory_symlink(root() + "/outside", root() + "/top/a");
    platform::NewFile file;
    ASSERT_TRUE(file.create(b, L"x.txt"));
    ASSERT_TRUE(file.write("held", 4));
    ASSERT_TRUE(file.commit(true));
    EXPECT_EQ(readNative(root() + "/top/a.moved/b/x.txt"), "held");
    EXPECT_TRUE(fs::is_empty(root() + "/outside/b"));
}

TEST_F(HeldFolderTest, OnlyARegularFileWithOneNameIsOpenedToRead)
{
    writeNative(root() + "/top/plain.txt", "contents");
    writeNative(root() + "/outside/secret.txt", "secret");
    fs::create_symlink(root() + "/outside/secret.txt", root() + "/top/link.txt");
    // A hard link is no symbolic link and looks like any regular file. What gives it away is the
    // link count, here 2, hence EMLINK.
    ASSERT_EQ(::link((root() + "/outside/secret.txt").c_str(), (root() + "/top/hard.txt").c_str()), 0);
    // A plain blocking open of a FIFO for reading waits for a writer, and there is none here. The
    // refusal must therefore also come without waiting.
    ASSERT_EQ(::mkfifo((root() + "/top/fifo").c_str(), 0666), 0);
    const struct
    {
        const wchar_t* name;
        int error;
    } refused[] = {
        {L"link.txt", platform::ErrorStoppedOnSymlink},
        {L"hard.txt", EMLINK},
        {L"fifo", EINVAL},
        {L"a", EISDIR},
        {L"missing", ENOENT},
    };
    // One object serves all the refusals and then the successful open, so a failed openFile must
    // leave it fit for use.
    platform::HeldFile file;
    for (const auto& c : refused) {
        EXPECT_FALSE(top.openFile(c.name, file)) << c.name;
        EXPECT_EQ(platform::getLastError(), c.error) << c.name;
    }
    ASSERT_TRUE(top.openFile(L"PLAIN.txt", file));
    EXPECT_EQ(file.size(), 8u);
    EXPECT_EQ(readAll(file), "contents");
    // The file was just read to its end. Going back to offset 3 skips "con" and leaves "tents".
    ASSERT_TRUE(file.seek(3));
    EXPECT_EQ(readAll(file), "tents");
}

// Runs once with a nameless temporary file and once with a named one, since the two reach the
// target name in different ways but must give the same result.
TEST_F(HeldFolderTest, ANewFileReplacesAPlantedLinkAndNeverWritesThroughIt)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named sibling" : "nameless");
        std::optional<kvo::test::NamedSiblings> siblings;
        if (named)
            siblings.emplace();
        // Removes the name itself, not what a link leads to. On the first pass there is nothing to
        // remove, which is no error; on the second it is the file committed by the first.
        fs::remove(root() + "/top/target.txt");
        writeNative(root() + "/outside/victim.txt", "victim");
        fs::create_symlink(root() + "/outside/victim.txt", root() + "/top/target.txt");
        platform::NewFile refused;
        ASSERT_TRUE(refused.create(top, L"target.txt"));
        ASSERT_TRUE(refused.write("new", 3));
        // Without leave to replace, a link counts as an existing name, so the commit fails with
        // EEXIST and the link stays for the second writer to replace.
        EXPECT_FALSE(refused.commit(false));
        EXPECT_EQ(platform::getLastError(), EEXIST);
        platform::NewFile file;
        ASSERT_TRUE(file.create(top, L"target.txt"));
        ASSERT_TRUE(file.write("new", 3));
        // Set after the write, because writing would move the modification time on again.
        ASSERT_TRUE(file.setModified(1300000000));
        ASSERT_TRUE(file.setReadOnly());
        ASSERT_TRUE(file.commit(true));
        EXPECT_EQ(readNative(root() + "/outside/victim.txt"), "victim");
        EXPECT_FALSE(fs::is_symlink(root() + "/top/target.txt"));
        EXPECT_EQ(readNative(root() + "/top/target.txt"), "new");
        struct stat info;
        // stat follows links, but the check above has shown that the target is no longer one, so
        // time and mode are those of the new file.
        ASSERT_EQ(::stat((root() + "/top/target.txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mtime, 1300000000);
        EXPECT_EQ(info.st_mode & 0222, 0u);
        // Only the two names of the folder are left: no temporary file stays behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(root() + "/top"), fs::directory_iterator()), 2);
        ::chmod((root() + "/top/target.txt").c_str(), 0644);
    }
}

// The new file goes out of scope without a commit, and that alone must discard it. The folder then
// holds two names, "a" and "target.txt", with no temporary file beside them.
TEST_F(HeldFolderTest, ADiscardedFileLeavesTheTargetAsItWas)
{
    writeNative(root() + "/top/target.txt", "old");
    {
        platform::NewFile file;
        ASSERT_TRUE(file.create(top, L"target.txt"));
        ASSERT_TRUE(file.write("half", 4));
    }
    EXPECT_EQ(readNative(root() + "/top/target.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(root() + "/top"), fs::directory_iterator()), 2);
}

// removeFile takes away a link as such, but refuses folders and read-only files.
TEST_F(HeldFolderTest, RemovingALinkLeavesWhatItLeadsTo)
{
    writeNative(root() + "/outside/victim.txt", "victim");
    fs::create_symlink(root() + "/outside/victim.txt", root() + "/top/link.txt");
    writeNative(root() + "/top/readonly.txt", "r");
    ::chmod((root() + "/top/readonly.txt").c_str(), 0444);
    EXPECT_TRUE(top.removeFile(L"link.txt"));
    EXPECT_EQ(readNative(root() + "/outside/victim.txt"), "victim");
    // unlink goes by the permissions of the folder, not by the mode of the file, and would take a
    // 0444 file away. The EACCES is therefore a rule of removeFile, as on Windows.
    EXPECT_FALSE(top.removeFile(L"readonly.txt"));
    EXPECT_EQ(platform::getLastError(), EACCES);
    EXPECT_FALSE(top.removeFile(L"a"));
    EXPECT_EQ(platform::getLastError(), EISDIR);
}

TEST_F(HeldFolderTest, ListingNamesEachEntryWithoutFollowingLinks)
{
    fs::create_directory_symlink(root() + "/outside", root() + "/top/linked");
    writeNative(root() + "/top/file.txt", "x");
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(top.list(entries));
    // Collected in a map because a folder is listed in no fixed order.
    std::map<std::wstring, platform::EntryKind> kinds;
    for (const auto& entry : entries)
        kinds[entry.name] = entry.kind;
    const std::map<std::wstring, platform::EntryKind> expected = {{L"a", platform::EntryKind::Folder},
                                                                  {L"linked", platform::EntryKind::Link},
                                                                  {L"file.txt", platform::EntryKind::RegularFile}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(top.getFacts(L"linked").kind, platform::EntryKind::Link);
    // A name that is not there is an answer, the kind Missing.
    EXPECT_EQ(top.getFacts(L"nothing").kind, platform::EntryKind::Missing);
}

// The answer is the final folder with every link on the way resolved: "chain" leads to link/inner,
// and "link" to "real", which gives C:\real\inner. A real folder, a link to a file and a missing
// name all count as NotALink.
TEST(LinkedFolder, ALinkToAFolderNamesTheFolderWithoutLinks)
{
    kvo::test::TempDir dir;
    fs::create_directories(dir.systemRoot() + "/real/inner");
    fs::create_directory_symlink(dir.systemRoot() + "/real", dir.systemRoot() + "/link");
    fs::create_directory_symlink(dir.systemRoot() + "/link/inner", dir.systemRoot() + "/chain");
    std::ofstream(dir.systemRoot() + "/file") << "x";
    fs::create_symlink(dir.systemRoot() + "/file", dir.systemRoot() + "/filelink");
    std::wstring folder;
    using platform::LinkedFolder;
    EXPECT_EQ(platform::linkedFolder(L"C:\\link", folder), LinkedFolder::Followed);
    EXPECT_EQ(folder, L"C:\\real");
    EXPECT_EQ(platform::linkedFolder(L"C:\\chain", folder), LinkedFolder::Followed);
    EXPECT_EQ(folder, L"C:\\real\\inner");
    EXPECT_EQ(platform::linkedFolder(L"C:\\real", folder), LinkedFolder::NotALink);
    EXPECT_EQ(platform::linkedFolder(L"C:\\filelink", folder), LinkedFolder::NotALink);
    EXPECT_EQ(platform::linkedFolder(L"C:\\missing", folder), LinkedFolder::NotALink);
    if (::geteuid() != 0)
        return;
    // As root, a link another user made is not followed; the refusal names it.
    fs::create_directory_symlink(dir.systemRoot() + "/real", dir.systemRoot() + "/planted");
    // lchown changes the owner of the link itself; chown would follow it and give "real" away
    // instead.
    ASSERT_EQ(::lchown((dir.systemRoot() + "/planted").c_str(), 65534, 65534), 0);
    // Emptied so that the last check can tell that a refusal leaves the result untouched.
    folder.clear();
    EXPECT_EQ(platform::linkedFolder(L"C:\\planted", folder), LinkedFolder::Refused);
    EXPECT_EQ(platform::refusedPath(), L"C:\\planted");
    EXPECT_TRUE(folder.empty());
}

namespace {

// The names of a folder that look like temporary siblings of a writer.
std::set<std::string> siblingsIn(const std::string& folder)
{
    // Looks for the marker anywhere in the name, which is looser than the exact form the cleanup
    // goes by. Near misses such as "n.~kvo12.tmp" are thus counted too, and their loss would show.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".~kvo") != std::string::npos)
            names.insert(entry.path().filename().string());
    return names;
}

} // namespace

// Follows the temporary files of three writers, one alive and two killed, through the next writes
// to the folder. A dead writer's file must go, while a live one's and whatever only resembles one
// must stay.
TEST_F(HeldFolderTest, WhatKilledWritersLeftGoesWhenTheFolderIsNextWritten)
{
    // Kept for the whole test, because a nameless file would vanish with its killed writer and
    // leave nothing to clean up.
    const kvo::test::NamedSiblings named;
    const std::string folder = root() + "/top";
    const std::string half(1 << 20, 'h');
    // A live writer's file is never taken for a dead one's.
    platform::NewFile live;
    ASSERT_TRUE(live.create(top, L"live.txt"));
    // Killed in the middle of their files: a writer of the held folder, and one of the file
    // functions (the other writer of the layer): each removes what the other left.
    EXPECT_TRUE(kvo::test::killChildOnceItReports([&] {
        auto* file = new platform::NewFile;   // never committed nor discarded
        if (!file->create(top, L"big.bin") || !file->write(half.data(), half.size()))
            ::_exit(1);
    }));
    std::set<std::string> first = siblingsIn(folder);
    ASSERT_EQ(first.size(), 2u);
    // Drops the live writer's file, so that the dead one's is left as the first. The set is
    // sorted: "big" comes before "live", so here the second element goes; in the later round
    // "live" comes before "other" and the first goes.
    first.erase(first.begin()->rfind("live", 0) == 0 ? first.begin() : std::next(first.begin()));
    EXPECT_TRUE(std::regex_match(*first.begin(), std::regex(R"(big\.bin\.~kvo[0-9a-f]{16}\.tmp)"))) << *first.begin();
    EXPECT_TRUE(kvo::test::killChildOnceItReports([&] {
        platform::Replacement replacement;
        if (!platform::beginReplacement(platform::fromNative(folder + "/other.bin"), false, replacement)
            || ::write(replacement.file, half.data(), half.size()) != static_cast<ssize_t>(half.size()))
            ::_exit(1);
    }));
    // Two again, not three: the file functions have removed the file left for big.bin, and only
    // that of other.bin has been added.
    std::set<std::string> killed = siblingsIn(folder);
    ASSERT_EQ(killed.size(), 2u);
    killed.erase(killed.begin()->rfind("live", 0) == 0 ? killed.begin() : std::next(killed.begin()));
    EXPECT_TRUE(std::regex_match(*killed.begin(), std::regex(R"(other\.bin\.~kvo[0-9a-f]{16}\.tmp)")))
        << *killed.begin();

    // What is not a dead writer's stays: another user's file, a FIFO, a live writer's file and
    // names that do not match the form exactly.
    const std::string foreign = folder + "/f.txt.~kvo0123456789abcdef.tmp";
    // The name fits the form exactly, so only the owner sets this file apart. The FIFO below is
    // likewise told apart by its kind alone.
    writeNative(foreign, "theirs");
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::mkfifo((folder + "/p.~kvo0123456789abcdef.tmp").c_str(), 0600), 0);
    // Too few digits, capital digits, and something after the ending.
    for (const char* name : {"n.~kvo12.tmp", "n.~kvo0123456789ABCDEF.tmp", "n.~kvo0123456789abcdef.tmp.x"})
        writeNative(folder + "/" + name, "not a sibling");
    const std::set<std::string> kept = siblingsIn(folder);

    platform::HeldFolder again;
    ASSERT_TRUE(again.openTop(L"C:\\top", true));
    platform::NewFile next;
    ASSERT_TRUE(next.create(again, L"next.txt"));
    ASSERT_TRUE(next.commit(true));
    std::set<std::string> expected;
    for (const std::string& name : kept)
        if (!killed.count(name))
            expected.insert(name);
    EXPECT_EQ(siblingsIn(folder), expected);
    // Seven names were there: the live file, the dead one for other.bin, the foreign file, the
    // FIFO and three near misses. Only the dead one goes.
    EXPECT_EQ(expected.size(), 6u);
    // The live file has outlasted the cleanups and can still be given its name.
    EXPECT_TRUE(live.commit(true));
}

// A new file without a name dies with its writer: nothing is left in the folder, and the
// target is as it was, for both writers of the layer.
TEST_F(HeldFolderTest, AWriterKilledBeforeItsCommitLeavesNothingBehind)
{
    const std::string folder = root() + "/top";
    const std::string half(1 << 20, 'h');
    writeNative(folder + "/old.bin", "old");
    const struct
    {
        const char* writer;
        // Starts a file and fills it, but never commits; true means that the data was written.
        std::function<bool(const std::wstring&)> start;
    } writers[] = {
        {"held folder", [&](const std::wstring& name) {
             auto* file = new platform::NewFile;   // never committed nor discarded
             return file->create(top, name) && file->write(half.data(), half.size());
         }},
        {"file functions", [&](const std::wstring& name) {
             platform::Replacement replacement;
             return platform::beginReplacement(platform::fromNative(folder) + L"\\" + name, false, replacement)
                    && ::write(replacement.file, half.data(), half.size()) == static_cast<ssize_t>(half.size())
                    && ::fsync(replacement.file) == 0;
         }},
    };
    // An existing target must keep its old contents, and a new one must not appear at all.
    for (const auto& w : writers)
        for (const wchar_t* name : {L"old.bin", L"new.bin"}) {
            SCOPED_TRACE(w.writer);
            EXPECT_TRUE(kvo::test::killChildOnceItReports([&] {
                // Ends the child at once, without running destructors or exit handlers of the test
                // program in it.
                if (!w.start(name))
                    ::_exit(1);
            }));
            EXPECT_EQ(readNative(folder + "/old.bin"), "old");
            EXPECT_FALSE(fs::exists(folder + "/new.bin"));
            // Every name is compared, not just those with the marker, so a temporary file of any
            // form would show.
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(folder))
                names.insert(entry.path().filename().string());
            EXPECT_EQ(names, (std::set<std::string>{"a", "old.bin"}));
        }
}

// A thread that writes as another user has none of root's capabilities; a nameless file it
// made is named all the same, and so is one of the user's that another thread opened (whose
// descriptor the system links directly only for its opener or for a capability).
TEST(NamelessFiles, AThreadActingForAnotherUserNamesNewFiles)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for another user";
    kvo::test::TempDir dir;
    const std::string shared = dir.systemRoot() + "/shared";
    fs::create_directories(shared);
    // The acting user has to pass through both folders to reach "shared", so others need the right
    // to search them. The mode of "shared" below then lets that user make entries in it.
    for (const std::string& path : {dir.path(), dir.systemRoot()})
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const int folder = ::open(shared.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int byRoot = platform::createNameless(folder, O_WRONLY);
    ASSERT_GE(byRoot, 0) << errno;
    ASSERT_EQ(::write(byRoot, "root's", 6), 6);
    // The file now belongs to the user, but its descriptor was opened by root's thread: the second
    // of the cases described above.
    ASSERT_EQ(::fchown(byRoot, 65534, 65534), 0);
    bool named = false;
    bool written = false;
    // The user is taken on in a thread of its own, so the test's own thread goes on as root. The
    // flags are read only after join, so the two threads do not race for them; if the user could
    // not be taken on, both stay false and the test fails.
    std::thread([&] {
        const platform::ActingUser user(65534, 65534);
        if (!user.isActive())
            return;
        named = platform::nameNameless(byRoot, folder, "by-root.txt", false) == 0;
        platform::HeldFolder held;
        platform::NewFile file;
        written = held.openTop(L"C:\\shared", true) && file.create(held, L"by-user.txt") && file.write("user's", 6)
                  && file.commit(false);
    }).join();
    ::close(byRoot);
    ::close(folder);
    EXPECT_TRUE(named);
    EXPECT_TRUE(written) << platform::getLastError();
    EXPECT_EQ(readNative(shared + "/by-root.txt"), "root's");
    EXPECT_EQ(readNative(shared + "/by-user.txt"), "user's");
    struct stat info;
    ASSERT_EQ(::stat((shared + "/by-user.txt").c_str(), &info), 0);
    // Shows that the file was really made as the user and not with root's identity.
    EXPECT_EQ(info.st_uid, 65534u);
}

// Each write asks for a spelling other than the one on disk, and the file must keep the spelling
// it was made with. The native checks for the second spelling catch a duplicate that differs only
// in case.
TEST_F(HeldFolderTest, NamesWrittenThroughTheFolderAreFoundWithoutRegardToCase)
{
    const std::string folder = root() + "/top";
    // A failed ASSERT leaves only this function, not the test that calls it.
    const auto write = [](const platform::HeldFolder& held, const wchar_t* name, const std::string& text) {
        platform::NewFile file;
        ASSERT_TRUE(file.create(held, name));
        ASSERT_TRUE(file.write(text.data(), text.size()));
        ASSERT_TRUE(file.commit(true));
    };
    write(top, L"Data.TXT", "first");
    write(top, L"data.txt", "second");          // the same file, as on Windows
    // The names have to be shared or kept up to date between the two: later writes go through
    // either one and must see what the other did.
    const platform::HeldFolder twin = top.duplicate();
    write(twin, L"DATA.txt", "third");          // a duplicate knows the names too
    EXPECT_EQ(readNative(folder + "/Data.TXT"), "third");
    EXPECT_FALSE(fs::exists(folder + "/data.txt"));
    // Made by others after the folder was listed: found under any spelling.
    writeNative(folder + "/Other.txt", "theirs");
    write(top, L"OTHER.TXT", "ours");
    EXPECT_EQ(readNative(folder + "/Other.txt"), "ours");
    EXPECT_FALSE(fs::exists(folder + "/OTHER.TXT"));
    // More made by others meanwhile than one read of the watch takes: the last is found too.
    const std::string longName(200, 'x');
    // The names are 201 to 203 characters long and together come to 81,090 bytes, so news of them
    // does not fit into a small buffer. The write below asks for number 399, the last one made.
    for (int i = 0; i < 400; ++i)
        writeNative(folder + "/" + longName + std::to_string(i), "theirs");
    write(twin, (std::wstring(200, L'X') + L"399").c_str(), "ours");
    EXPECT_EQ(readNative(folder + "/" + longName + "399"), "ours");
    EXPECT_FALSE(fs::exists(folder + "/" + std::string(200, 'X') + "399"));
    // Removed through the folder: the name is free for a new spelling.
    EXPECT_TRUE(twin.removeFile(L"data.TXT"));
    // The old entry must be forgotten on removal. Otherwise this write would bring back the
    // spelling Data.TXT.
    write(top, L"data.txt", "new");
    EXPECT_EQ(readNative(folder + "/data.txt"), "new");
    EXPECT_FALSE(fs::exists(folder + "/Data.TXT"));
    // A folder made below the held one is found the same way.
    platform::HeldFolder made;
    ASSERT_TRUE(top.openBelow(L"New\\Deep", true, made));
    platform::HeldFolder found;
    ASSERT_TRUE(top.openBelow(L"NEW", false, found));
    EXPECT_EQ(found.getPath(), L"C:\\top\\New");
}

// The folder is handed from "below" to its duplicate and on to the new file, and each earlier
// holder goes before the next is used. The last one left must keep the folder open, and must then
// close it.
TEST_F(HeldFolderTest, ADuplicateOrANewFileKeepsTheFolderWhenTheOneItCameFromIsGone)
{
    // The listing itself opens a descriptor that is counted as well. It is there in both counts,
    // so the comparison still holds.
    const auto descriptors = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); };
    const auto before = descriptors();
    {
        platform::NewFile file;
        {
            platform::HeldFolder below;
            ASSERT_TRUE(top.openBelow(L"a", false, below));
            platform::HeldFolder twin = below.duplicate();
            // Lets go of the original while the duplicate is still in use.
            below = platform::HeldFolder();
            ASSERT_TRUE(twin.isOpen());
            ASSERT_TRUE(file.create(twin, L"kept.txt"));
        }
        // Both folders went with the inner block, so the write and the commit rest on what the new
        // file holds itself.
        ASSERT_TRUE(file.write("x", 1));
        ASSERT_TRUE(file.commit(true));
    }
    EXPECT_EQ(readNative(root() + "/top/a/kept.txt"), "x");
    // The folder's descriptor went with the last that held it.
    EXPECT_EQ(descriptors(), before);
}

// What a new file gets by the umask, also where the umask leaves it as it was created.
TEST_F(HeldFolderTest, ANewFileEndsWithTheModeTheUmaskGivesANewFile)
{
    struct Case
    {
        mode_t umask;
        bool readOnly;
        mode_t expected;
    };
    // A new file gets 0666 without the bits of the umask: 027 gives 0640, and 0277 gives 0400.
    // Read-only then takes the write bits away, so 077 goes from 0600 to 0400.
    const Case cases[] = {{022, false, 0644}, {077, false, 0600}, {027, false, 0640}, {002, false, 0664},
                          {077, true, 0400}, {022, true, 0444}, {0277, false, 0400}};
    // The umask belongs to the whole process, so the old one is kept and put back at the end.
    const mode_t saved = ::umask(022);
    for (const bool named : {false, true}) {
        for (const Case& c : cases) {
            std::optional<kvo::test::NamedSiblings> siblings;
            if (named)
                siblings.emplace();
            ::umask(c.umask);
            platform::HeldFolder held;   // learns the umask anew
            ASSERT_TRUE(held.openTop(L"C:\\top", true));
            platform::NewFile file;
            ASSERT_TRUE(file.create(held, L"moded.txt"));
            ASSERT_TRUE(file.write("m", 1));
            if (c.readOnly) {
                ASSERT_TRUE(file.setReadOnly());
            }
            // From the second case on, this replaces a file of mode 0644. The expected mode is
            // that of a new file, so nothing may be taken over from the file replaced.
            ASSERT_TRUE(file.commit(true)) << platform::getLastError();
            struct stat info;
            ASSERT_EQ(::stat((root() + "/top/moded.txt").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << c.umask << " " << c.readOnly << " " << named;
            ::chmod((root() + "/top/moded.txt").c_str(), 0644);
        }
    }
    ::umask(saved);
}

TEST_F(HeldFolderTest, TheUsersGroupIsGrantedOnTheHeldFolderNotOnWhatTookItsName)
{
    // With no buffer the call only reports the size of the attribute, or -1 if there is none. It
    // does not follow links, so for a link it asks about the link itself; the folder behind it is
    // checked by its own path.
    const auto hasAcl = [](const std::string& path, const char* list) {
        return ::lgetxattr(path.c_str(), list, nullptr, 0) >= 0;
    };
    struct Case
    {
        const char* swappedIn;
        bool link;
    };
    const Case cases[] = {{"a real folder", false}, {"a link to a folder", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swappedIn);
        const std::string data = root() + "/data";
        const std::string moved = root() + "/data.moved";
        const std::string outside = root() + "/elsewhere";
        // Clears what the case before left. A link at this name is removed as a link, without
        // touching the folder it leads to.
        fs::remove_all(data);
        fs::remove_all(moved);
        fs::remove_all(outside);
        fs::create_directories(data);
        fs::create_directories(outside);
        platform::HeldFolder held;
        ASSERT_TRUE(held.openTop(L"C:\\data", true));
        // Swapped after the owner check, before the grant.
        fs::rename(data, moved);
        if (c.link)
            fs::create_directory_symlink(outside, data);
        else
            fs::create_directory(data);
        if (!platform::grantUsersGroupAccess(held)) {
            if (platform::getLastError() == EOPNOTSUPP)
                GTEST_SKIP() << "the test folder's file system has no POSIX ACL support";
            FAIL() << "grant failed: error " << platform::getLastError();
        }
        EXPECT_TRUE(hasAcl(moved, "system.posix_acl_default"));
        EXPECT_TRUE(hasAcl(moved, "system.posix_acl_access"));
        // Neither what now bears the name nor the folder a link there leads to may have been
        // granted anything.
        for (const std::string& other : {data, outside}) {
            EXPECT_FALSE(hasAcl(other, "system.posix_acl_default")) << other;
            EXPECT_FALSE(hasAcl(other, "system.posix_acl_access")) << other;
        }
        // What is made inside the held folder inherits the group's entry.
        fs::create_directory(moved + "/inner");
        // The system turns the default ACL of a folder into the access ACL of what is made in it.
        EXPECT_TRUE(hasAcl(moved + "/inner", "system.posix_acl_access"));
    }
}

// Default entries set beforehand must survive the grant, and a second grant must change nothing.
TEST_F(HeldFolderTest, GrantingKeepsTheDefaultEntriesAFolderHas)
{
    const auto shell = [](const std::string& command) { return kvo::test::runProcess("/bin/sh", {"-c", command}); };
    if (shell("command -v setfacl && command -v getfacl").exitCode != 0)
        GTEST_SKIP() << "setfacl and getfacl (Debian package acl) are not installed";
    const std::string data = root() + "/top/a";
    if (shell("setfacl -d -m u:65534:rx,g:65534:r '" + data + "' 2>/dev/null").exitCode != 0)
        GTEST_SKIP() << "the test folder's file system has no POSIX ACL support";
    platform::HeldFolder held;
    ASSERT_TRUE(top.openBelow(L"a", false, held));
    ASSERT_TRUE(platform::grantUsersGroupAccess(held)) << platform::getLastError();
    const group* users = ::getgrnam("users");
    ASSERT_NE(users, nullptr);
    const std::string gid = std::to_string(users->gr_gid);
    // Printed without the header and with numeric ids, so the entries can be compared by gid
    // whatever the names are.
    const std::string first = shell("getfacl -cpn '" + data + "'").output;
    // The line break before "group:" ties the match to the start of a line. Without it the
    // "default:group:" line would satisfy the check for the access entry as well. The mask must be
    // rwx because it caps the named entries: with r-x, the group's rwx would lose its write right.
    for (const std::string& entry : {std::string("default:user:65534:r-x"), std::string("default:group:65534:r--"),
                                     "default:group:" + gid + ":rwx", "\ngroup:" + gid + ":rwx",
                                     std::string("default:mask::rwx")})
        EXPECT_NE(first.find(entry), std::string::npos) << entry << " in\n" << first;
    ASSERT_TRUE(platform::grantUsersGroupAccess(held));
    EXPECT_EQ(shell("getfacl -cpn '" + data + "'").output, first);
}
