#include "kvo/os/platform/acl.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/find.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/siblings.h"

#include "tests/support/process.h"
#include "tests/support/namedsiblings.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform = kvo::os::platform;

namespace {

void writeNative(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as empty, so comparing with a text that is not empty also proves that the
// file is there.
std::string readNative(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives what the command printed and drops its exit status, so an empty result may mean failure or
// simply no output. The shell parses the command, which is why callers put quotes around paths.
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

TEST(PlatformFiles, ReadOnlyFileCannotBeOpenedForWritingOrDeletedEvenByRoot)
{
    kvo::test::TempDir temp;
    writeNative(temp.systemRoot() + "/ro.txt", "data");
    ASSERT_TRUE(platform::setFileAttributes(L"C:\\ro.txt", platform::AttributeReadOnly));
    EXPECT_EQ(platform::getFileAttributes(L"C:\\ro.txt"), platform::AttributeReadOnly);

    // OpenAlways accepts a file that exists, so the disposition is not what fails here. Root
    // passes the kernel's permission check, so the EACCES has to come from the platform function
    // itself.
    EXPECT_EQ(platform::openFile(L"C:\\ro.txt", platform::AccessWrite, 0, platform::OpenAlways), -1);
    EXPECT_EQ(platform::getLastError(), EACCES);
    EXPECT_FALSE(platform::deleteFile(L"C:\\ro.txt"));
    EXPECT_EQ(platform::getLastError(), EACCES);
    EXPECT_FALSE(platform::copyFile(L"C:\\other.txt", L"C:\\ro.txt", false));
    EXPECT_EQ(readNative(temp.systemRoot() + "/ro.txt"), "data");

    const int fd = platform::openFile(L"C:\\ro.txt", platform::AccessRead, platform::ShareRead, platform::OpenExisting);
    EXPECT_GE(fd, 0);
    platform::closeFile(fd);

    // Nothing but the attribute changes between the refused deletion and the one that has to
    // succeed.
    ASSERT_TRUE(platform::setFileAttributes(L"C:\\ro.txt", platform::AttributeNormal));
    EXPECT_TRUE(platform::deleteFile(L"C:\\ro.txt"));
}

TEST(PlatformFiles, SharingModesRefuseConflictingOpens)
{
    kvo::test::TempDir temp;
    writeNative(temp.systemRoot() + "/s.txt", "data");
    // The share mode is what an opener lets others do meanwhile. Both readers allow reading and
    // writing and so can be open together.
    const uint32_t shareAll = platform::ShareRead | platform::ShareWrite;
    const int reader = platform::openFile(L"C:\\s.txt", platform::AccessRead, shareAll, platform::OpenExisting);
    ASSERT_GE(reader, 0);
    const int secondReader = platform::openFile(L"C:\\s.txt", platform::AccessRead, shareAll, platform::OpenExisting);
    EXPECT_GE(secondReader, 0);
    // The readers would let a writer in, but this one allows no sharing while they are still
    // reading, so its own mode causes the refusal.
    EXPECT_EQ(platform::openFile(L"C:\\s.txt", platform::AccessWrite, 0, platform::TruncateExisting), -1);
    EXPECT_EQ(platform::getLastError(), platform::ErrorSharingViolation);
    EXPECT_EQ(readNative(temp.systemRoot() + "/s.txt"), "data");  // the refused open truncated nothing
    // The readers share reading and writing but not deletion, so the file has to stay while they
    // are open.
    EXPECT_FALSE(platform::deleteFile(L"C:\\s.txt"));
    platform::closeFile(reader);
    platform::closeFile(secondReader);

    const int writer = platform::openFile(L"C:\\s.txt", platform::AccessWrite, 0, platform::OpenAlways);
    ASSERT_GE(writer, 0);
    // The roles are reversed: this reader would share everything, but the writer that is already
    // in shares nothing.
    EXPECT_EQ(platform::openFile(L"C:\\s.txt", platform::AccessRead, shareAll, platform::OpenExisting), -1);
    EXPECT_EQ(platform::getLastError(), platform::ErrorSharingViolation);
    platform::closeFile(writer);
}

TEST(PlatformFiles, MovesNeverReplaceAnExistingTarget)
{
    kvo::test::TempDir temp;
    writeNative(temp.systemRoot() + "/a.txt", "a");
    writeNative(temp.systemRoot() + "/b.txt", "b");
    EXPECT_FALSE(platform::moveFile(L"C:\\a.txt", L"C:\\b.txt"));
    EXPECT_EQ(platform::getLastError(), EEXIST);
    EXPECT_EQ(readNative(temp.systemRoot() + "/b.txt"), "b");
    EXPECT_TRUE(platform::moveFile(L"C:\\a.txt", L"C:\\c.txt"));
    EXPECT_EQ(readNative(temp.systemRoot() + "/c.txt"), "a");
    // Looked up without regard to case, C.txt finds c.txt itself. The test for an existing target
    // has to recognize the source there, or this move would fail with EEXIST like the first one.
    EXPECT_TRUE(platform::moveFile(L"C:\\c.txt", L"C:\\C.txt"));  // a change of letter case only
    EXPECT_TRUE(std::filesystem::exists(temp.systemRoot() + "/C.txt"));
}

TEST(PlatformFiles, SymbolicLinksAreInspectedAndDeletedAsLinks)
{
    kvo::test::TempDir temp;
    std::filesystem::create_directories(temp.path() + "/outside");
    writeNative(temp.path() + "/outside/keep.txt", "keep");
    std::filesystem::create_directory_symlink(temp.path() + "/outside", temp.systemRoot() + "/link");
    // The link points to a folder, yet the directory bit has to be clear. A caller that empties
    // directories before deleting them would otherwise go through the link and remove keep.txt.
    const uint32_t attributes = platform::getFileAttributes(L"C:\\link");
    EXPECT_EQ(attributes & platform::AttributeDirectory, 0u);
    EXPECT_TRUE(platform::deleteFile(L"C:\\link"));
    EXPECT_EQ(readNative(temp.path() + "/outside/keep.txt"), "keep");
}

TEST(PlatformFind, ListsDotEntriesFirstThenNamesInOrder)
{
    kvo::test::TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/d/sub");
    writeNative(temp.systemRoot() + "/d/b.txt", "");
    writeNative(temp.systemRoot() + "/d/A.txt", "");
    platform::FindSearch::Entry entry;
    auto search = platform::FindSearch::findFirst(L"C:\\d\\*", entry);
    ASSERT_TRUE(search);
    // findFirst already delivers an entry, so its name is taken before the loop asks for the next
    // one.
    std::vector<std::wstring> names{entry.name};
    while (search->findNext(entry))
        names.push_back(entry.name);
    // findNext ends the loop by returning false; the last error shows that this was the regular
    // end and not a failure.
    EXPECT_EQ(platform::getLastError(), platform::ErrorNoMoreFiles);
    EXPECT_EQ(names, (std::vector<std::wstring>{L".", L"..", L"A.txt", L"b.txt", L"sub"}));

    // Two kinds of nothing are kept apart: a folder without a match gives ENOENT, a folder that is
    // missing gives ErrorPathNotFound.
    EXPECT_FALSE(platform::FindSearch::findFirst(L"C:\\d\\*.xml", entry));
    EXPECT_EQ(platform::getLastError(), ENOENT);
    EXPECT_FALSE(platform::FindSearch::findFirst(L"C:\\missing\\*", entry));
    EXPECT_EQ(platform::getLastError(), platform::ErrorPathNotFound);
}

TEST(PlatformErrors, SystemTextComesFromTheCLibrary)
{
    EXPECT_EQ(platform::systemErrorText(ENOENT), L"No such file or directory");
    EXPECT_EQ(platform::systemErrorText(0), L"Success");
    // A number without a message gives an empty text, not the "Unknown error" wording that
    // strerror would produce.
    EXPECT_EQ(platform::systemErrorText(99999), L"");
}

TEST(PlatformAcl, GrantsTheUsersGroupADefaultEntryOnce)
{
    kvo::test::TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/ProgramData/Orlane");
    const std::string native = temp.systemRoot() + "/ProgramData/Orlane";
    // A file system without ACLs is the one excuse for a failed grant; another error fails the
    // test.
    if (!platform::grantUsersGroupAccess(L"C:\\ProgramData\\Orlane")) {
        if (platform::getLastError() == EOPNOTSUPP)
            GTEST_SKIP() << "the test folder's file system has no POSIX ACL support";
        FAIL() << "grant failed: error " << platform::getLastError();
    }
    // `command -v` prints where a program is found and prints nothing otherwise, so empty output
    // means it is not installed.
    if (run("command -v getfacl").empty())
        GTEST_SKIP() << "getfacl (Debian package acl) is not installed";
    const std::string first = run("getfacl -cp '" + native + "' 2>/dev/null");
    // The default entry is inherited by what is later made in the folder, while the plain entry
    // governs the folder itself. The newline in the second search keeps it from matching inside
    // the default line.
    EXPECT_NE(first.find("default:group:users:rwx"), std::string::npos) << first;
    EXPECT_NE(first.find("\ngroup:users:rwx"), std::string::npos) << first;
    ASSERT_TRUE(platform::grantUsersGroupAccess(L"C:\\ProgramData\\Orlane"));
    // A second grant has to leave the listing exactly as it was, with the entry neither doubled
    // nor changed.
    EXPECT_EQ(run("getfacl -cp '" + native + "' 2>/dev/null"), first);
}

namespace {

// True when opening, writing and closing all succeed. The write is done before the return
// expression and closeFile comes ahead of its result there, so a failed write still closes the
// file; left open with share mode 0, it would block the next open.
bool writeThroughTheFileFunctions(const std::wstring& path, const std::string& text, platform::Disposition how)
{
    const int fd = platform::openFile(path, platform::AccessWrite, 0, how);
    uint32_t done = 0;
    const bool written = fd >= 0 && platform::writeFile(fd, text.data(), static_cast<uint32_t>(text.size()), done);
    return fd >= 0 && platform::closeFile(fd) && written;
}

} // namespace

// The folder's names are known from one listing and kept current: what others do in it in the
// meantime is seen at once.
TEST(PlatformFiles, NamesAreFoundWithoutRegardToCaseWhoeverMadeThem)
{
    kvo::test::TempDir temp;
    const std::string d = temp.systemRoot() + "/d";
    std::filesystem::create_directories(d);
    // This write makes the platform code list the folder, so the changes below happen behind names
    // it already knows.
    ASSERT_TRUE(writeThroughTheFileFunctions(L"C:\\d\\first.txt", "first", platform::CreateAlways));
    // The rows build on one another and have to run in this order: the second renames the
    // Other.TXT of the first, and the third removes the OTHER.txt that the second wrote.
    const struct
    {
        const char* change;
        std::function<void()> make;
        const wchar_t* written;
        // TruncateExisting succeeds when a file is found and so proves the match without regard to
        // case. CreateAlways also makes a missing file, which suits the rows where the old name
        // has gone.
        platform::Disposition how;
        const char* lands;       // the file that gets the text
        const char* untouched;   // what must not exist or keep its text
    } cases[] = {
        {"made by another writer", [&] { writeNative(d + "/Other.TXT", "x"); }, L"C:\\d\\other.txt",
         platform::TruncateExisting, "Other.TXT", "other.txt"},
        {"renamed away", [&] { std::filesystem::rename(d + "/Other.TXT", d + "/Moved.txt"); }, L"C:\\d\\OTHER.txt",
         platform::CreateAlways, "OTHER.txt", "other.txt"},
        {"removed", [&] { std::filesystem::remove(d + "/OTHER.txt"); }, L"C:\\d\\other.txt", platform::CreateAlways,
         "other.txt", "OTHER.txt"},
        {"made by a child process through the file functions",
         [&] {
             ASSERT_TRUE(kvo::test::killChildOnceItReports([] {
                 // A failed write ends the child through _exit, which runs no exit handlers and
                 // flushes no stream buffers inherited from the parent.
                 if (!writeThroughTheFileFunctions(L"C:\\d\\Child.TXT", "child", platform::CreateNew))
                     ::_exit(1);
             }));
         },
         L"C:\\d\\child.txt", platform::TruncateExisting, "Child.TXT", "child.txt"},
        {"the folder replaced by another of its name",
         [&] {
             // The path stays the same but the directory behind it is a new one, so names
             // remembered for the old directory no longer hold.
             std::filesystem::remove_all(d);
             std::filesystem::create_directories(d);
             writeNative(d + "/Fresh.TXT", "x");
         },
         L"C:\\d\\fresh.txt", platform::TruncateExisting, "Fresh.TXT", "fresh.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // The description of the row is also the text it writes, so the check below cannot be met
        // by what an earlier row left in the file.
        ASSERT_TRUE(writeThroughTheFileFunctions(c.written, c.change, c.how)) << platform::getLastError();
        EXPECT_EQ(readNative(d + "/" + c.lands), c.change);
        EXPECT_FALSE(std::filesystem::exists(d + "/" + c.untouched));
    }
}

TEST(PlatformFiles, WhatAKilledWriterLeftGoesWhenTheFolderIsNextWritten)
{
    const kvo::test::NamedSiblings named;
    kvo::test::TempDir temp;
    const std::string d = temp.systemRoot() + "/d";
    std::filesystem::create_directories(d);
    writeNative(d + "/kept.txt", "old");
    const std::string half(1 << 20, 'h');
    ASSERT_TRUE(kvo::test::killChildOnceItReports([&] {
        // The child writes a full mebibyte into the new file but is killed before any commit. So
        // kept.txt keeps its old text and one unfinished sibling stays in the folder.
        platform::Replacement replacement;
        if (!platform::beginReplacement(L"C:\\d\\kept.txt", false, replacement)
            || ::write(replacement.file, half.data(), half.size()) != static_cast<ssize_t>(half.size()))
            ::_exit(1);
    }));
    ASSERT_EQ(kvo::test::siblingsIn(d).size(), 1u);
    // Reading leaves it, writing removes it; a writer alive at that moment keeps its file.
    const int reader = platform::openFile(L"C:\\d\\kept.txt", platform::AccessRead, platform::ShareRead,
                                          platform::OpenExisting);
    ASSERT_GE(reader, 0);
    platform::closeFile(reader);
    EXPECT_EQ(kvo::test::siblingsIn(d).size(), 1u);
    platform::Replacement alive;
    // Beginning a replacement of new.txt clears what was left of the one for kept.txt: the
    // clean-up covers the folder, not just the name being written. The sibling begun here is in
    // use and stays.
    ASSERT_TRUE(platform::beginReplacement(L"C:\\d\\new.txt", false, alive));
    EXPECT_EQ(kvo::test::siblingsIn(d), std::vector<std::string>{alive.sibling});
    ASSERT_TRUE(platform::commitReplacement(alive));
    // The commit uses up its own sibling, and the dead writer's half-written text never reaches
    // kept.txt.
    EXPECT_TRUE(kvo::test::siblingsIn(d).empty());
    EXPECT_EQ(readNative(d + "/kept.txt"), "old");
}

namespace {

// Extended attributes switched off for a scope, as on a file system that keeps none.
class NoExtendedAttributes
{
public:
    // The setting lies outside the object, and the destructor restores it even when an ASSERT
    // leaves the test early. It switches to true without regard to the earlier state, so these
    // scopes must not be nested.
    NoExtendedAttributes() { platform::useExtendedAttributes(false); }
    ~NoExtendedAttributes() { platform::useExtendedAttributes(true); }
    // A copy would switch the attributes back on at its own end, while the first scope is still
    // running.
    NoExtendedAttributes(const NoExtendedAttributes&) = delete;
    NoExtendedAttributes& operator=(const NoExtendedAttributes&) = delete;
};

} // namespace

// What a commit of a folder killed before its end leaves beside the folder: its staging folder,
// on a file system with extended attributes and on one without.
TEST(PlatformFiles, AStagingFolderAKilledCommitLeftGoesAtTheNextCommitThere)
{
    for (const bool attributes : {true, false}) {
        SCOPED_TRACE(attributes ? "extended attributes" : "no extended attributes");
        // Held by pointer so that the object exists in the second round alone, where it lasts
        // until the end of that round.
        std::unique_ptr<NoExtendedAttributes> without;
        if (!attributes)
            without = std::make_unique<NoExtendedAttributes>();
        kvo::test::TempDir temp;
        const std::string d = temp.systemRoot() + "/d";
        std::filesystem::create_directories(d + "/source");
        writeNative(d + "/source/new.txt", "new");
        // The form is a name, then `.~kvo`, 16 lower-case hexadecimal digits and `.new`. The rows
        // below vary it to show how strictly it is matched.
        const std::string form = "target.~kvo0123456789abcdef.new";
        // A commit marks its staging folder as one no other user can mark.
        const auto staging = [&](const std::string& name, mode_t mode, bool marked = true) {
            // The content is nested two folders deep, so removing a staging folder takes a
            // deletion that descends.
            std::filesystem::create_directories(d + "/" + name + "/copy/inner");
            writeNative(d + "/" + name + "/copy/inner/file.txt", "half");
            ::chmod((d + "/" + name + "/copy/inner/file.txt").c_str(), 0444);   // read-only files too
            ::chmod((d + "/" + name).c_str(), mode);
            if (marked) {
                // markStaging takes an open folder and not a path, so the folder is opened just
                // for this call.
                const int fd = ::open((d + "/" + name).c_str(), O_RDONLY | O_DIRECTORY);
                ASSERT_TRUE(platform::markStaging(fd));
                ::close(fd);
            }
        };
        // Set by the row for the live commit and closed after the checks, because closing the
        // descriptor gives up the lock.
        int lock = -1;
        const struct
        {
            const char* what;
            std::string name;
            std::function<void()> make;
            // A leftover goes when its name has the form, its mode is 0700, it bears the mark, it
            // is the user's own and nobody has it locked. Each row that stays breaks one of these
            // or is a link.
            bool removed;
        } cases[] = {
            {"a killed commit's", form, [&] { staging(form, 0700); }, true},
            {"another form: 15 digits", "target.~kvo0123456789abcde.new",
             [&] { staging("target.~kvo0123456789abcde.new", 0700); }, false},
            {"another form: capitals", "target.~kvo0123456789ABCDEF.new",
             [&] { staging("target.~kvo0123456789ABCDEF.new", 0700); }, false},
            {"open to others", "b.~kvo0123456789abcdef.new", [&] { staging("b.~kvo0123456789abcdef.new", 0755); }, false},
            // A folder of ours that a user who may write the folder renamed to the form.
            {"renamed to the form, unmarked", "g.~kvo0123456789abcdef.new",
             [&] { staging("g.~kvo0123456789abcdef.new", 0700, false); }, false},
            // Where attributes are kept, only the attribute marks a staging folder.
            {"bearing the other file systems' mark in another form", "h.~kvo0123456789abcdef.new",
             [&] {
                 // With attributes off, a symbolic link named kvo.staging with the text commit
                 // serves as the mark, so this folder goes in the second round and stays in the
                 // first. Its name begins with h, not target, so leftovers of other targets are
                 // cleared too.
                 staging("h.~kvo0123456789abcdef.new", 0700, false);
                 std::filesystem::create_symlink("commit", d + "/h.~kvo0123456789abcdef.new/kvo.staging");
             },
             !attributes},
            {"a live commit's", "c.~kvo0123456789abcdef.new",
             [&] {
                 staging("c.~kvo0123456789abcdef.new", 0700);
                 lock = ::open((d + "/c.~kvo0123456789abcdef.new").c_str(), O_RDONLY | O_DIRECTORY);
                 // The lock tells a live commit from a killed one, since the kernel drops it when
                 // the process ends. It belongs to this open of the folder, so it also holds
                 // against another open within the same process.
                 ASSERT_EQ(::flock(lock, LOCK_EX), 0);
             },
             false},
            {"a link to a folder", "e.~kvo0123456789abcdef.new",
             [&] {
                 staging("elsewhere", 0700);
                 // The folder behind the link has the mode and the mark, but the link alone has
                 // the name. Following it would delete the contents of elsewhere.
                 std::filesystem::create_directory_symlink(d + "/elsewhere", d + "/e.~kvo0123456789abcdef.new");
             },
             false},
        };
        for (const auto& c : cases)
            c.make();
        // Giving a folder to another user needs root, so this case stays out of the table and has
        // its own check below.
        if (::geteuid() == 0) {
            staging("f.~kvo0123456789abcdef.new", 0700);
            ASSERT_EQ(::chown((d + "/f.~kvo0123456789abcdef.new").c_str(), 65534, 65534), 0);
        }
        std::wstring failed;
        // No target exists yet, so this commit has no old folder to replace; the leftovers in d
        // are what it has to deal with.
        ASSERT_TRUE(platform::replaceFolderWithCopy(L"C:\\d\\source", L"C:\\d\\target", failed))
            << platform::getLastError();
        EXPECT_EQ(readNative(d + "/target/new.txt"), "new");
        // symlink_status looks at the link itself, so the row with the link is judged by the link
        // and not by the folder it points to.
        for (const auto& c : cases)
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(d + "/" + c.name)), !c.removed) << c.what;
        EXPECT_TRUE(std::filesystem::exists(d + "/elsewhere/copy/inner/file.txt"));
        if (::geteuid() == 0) {
            EXPECT_TRUE(std::filesystem::exists(d + "/f.~kvo0123456789abcdef.new/copy")) << "another user's";
        }
        ::close(lock);
        // Nothing of the commit itself stays.
        std::vector<std::string> staged;
        // What starts this way is either a row of the table or this commit's own staging folder,
        // and just the two rows with another form may be left.
        for (const auto& item : std::filesystem::directory_iterator(d))
            if (item.path().filename().string().find("target.~kvo") == 0)
                staged.push_back(item.path().filename().string());
        // Directory iteration has no fixed order. By byte value capitals come before small
        // letters, so the name with ABCDEF is expected first.
        std::sort(staged.begin(), staged.end());
        EXPECT_EQ(staged, (std::vector<std::string>{"target.~kvo0123456789ABCDEF.new", "target.~kvo0123456789abcde.new"}))
            << "only the other forms";
    }
}

// A name that is not UTF-8 has no case to fold: a byte of another encoding that decodes to the
// same letter is another name, and a write of the letter's UTF-8 name never replaces it.
TEST(PlatformFiles, ANameThatIsNotUtf8MatchesOnlyItself)
{
    kvo::test::TempDir temp;
    const std::string d = temp.systemRoot() + "/d";
    std::filesystem::create_directories(d);
    writeNative(d + "/\xE9.txt", "latin-1");   // a one-byte Latin-1 name
    // In Latin-1 this byte is the capital of the one above. Decoded and folded, the name would
    // equal the second one written below, so the old file would be overwritten.
    writeNative(d + "/\xC9X.txt", "latin-1 capital");
    // Twice: the first write lists the folder, the second finds it in the watched index.
    for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(writeThroughTheFileFunctions(L"C:\\d\\\u00E9.txt", text, platform::CreateAlways));
        ASSERT_TRUE(writeThroughTheFileFunctions(L"C:\\d\\\u00E9x.txt", text, platform::CreateAlways));
        EXPECT_EQ(readNative(d + "/\xE9.txt"), "latin-1");
        EXPECT_EQ(readNative(d + "/\xC9X.txt"), "latin-1 capital");
        // The bytes C3 A9 are the UTF-8 form of U+00E9, so the text lands in a file beside the
        // Latin-1 one and the folder holds both.
        EXPECT_EQ(readNative(d + "/\xC3\xA9.txt"), text);
        EXPECT_EQ(readNative(d + "/\xC3\xA9x.txt"), text);
    }
    // The invalid rows break different rules of UTF-8: a sequence without its following bytes,
    // overlong forms such as C0 AF for a slash, the surrogate D800, a value beyond 10FFFF, and a
    // stray byte after a valid character.
    const struct
    {
        const char* bytes;
        bool valid;
    } names[] = {
        {"plain.txt", true},   {"\xC3\xA9.txt", true},       {"\xF0\x9F\x98\x80", true}, {"\xE9.txt", false},
        {"\xC3", false},       {"\xC0\xAF", false},          {"\xE0\x80\xAF", false},    {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\xC3\xA9\xFF", false},
    };
    for (const auto& name : names)
        EXPECT_EQ(platform::isValidUtf8(name.bytes), name.valid) << name.bytes;
}

// A folder commit puts the copy in the old folder's place and deletes the old folder with the
// staging folder, read-only files included: nothing of the commit stays beside the target.
TEST(PlatformFiles, AFolderCommitDeletesTheOldFolderWithItsReadOnlyFiles)
{
    kvo::test::TempDir temp;
    const std::string d = temp.systemRoot() + "/d";
    std::filesystem::create_directories(d + "/source");
    std::filesystem::create_directories(d + "/target/inner");
    writeNative(d + "/source/new.txt", "new");
    writeNative(d + "/target/inner/old.txt", "old");
    ::chmod((d + "/target/inner/old.txt").c_str(), 0444);
    std::wstring failed;
    ASSERT_TRUE(platform::replaceFolderWithCopy(L"C:\\d\\source", L"C:\\d\\target", failed)) << platform::getLastError();
    EXPECT_EQ(readNative(d + "/target/new.txt"), "new");
    // The source has no inner folder, so its absence shows that the target was replaced as a whole
    // and not merged with the copy.
    EXPECT_FALSE(std::filesystem::exists(d + "/target/inner"));
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(d))
        left.push_back(item.path().filename().string());
    std::sort(left.begin(), left.end());
    // The source is still there as well: the commit copies it and does not move it.
    EXPECT_EQ(left, (std::vector<std::string>{"source", "target"}));
}
