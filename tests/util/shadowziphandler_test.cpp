// Editing a ZIP through a temporary folder.
#include "kvo/exception.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/util/messages.h"
#include "kvo/util/shadowziphandler.h"
#include "kvo/util/zipfilehandler.h"
#include "tests/support/namedsiblings.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <optional>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::ShadowZipHandler;
using kvo::util::Zipfile;
using kvo::util::ZipfileHandler;

namespace {

// Points the system's temporary folder into the test folder, so that anything written beside
// a shadow folder shows up there.
class TempFolder
{
public:
    // The folder is a fixed "tmp" inside the test's own directory, which is why the tests that
    // list that directory expect a "tmp" entry beside the archive.
    explicit TempFolder(const kvo::test::TempDir& dir) : m_path(dir.file("tmp"))
    {
        std::filesystem::create_directories(m_path);
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv need not stay valid once the variable is changed.
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~TempFolder()
    {
        // m_previous stays empty when there was no value to save; the variable is then removed
        // again instead of being left pointing at this test's folder.
        if (m_previous.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previous.c_str(), 1);
    }
    // Everything in the temporary folder, shadow folders included.
    std::vector<std::string> contents() const
    {
        std::vector<std::string> names;
        // Walks all levels, so a file left deep inside a shadow folder is reported as well as the
        // folder itself. Names are made relative to m_path, as the test folder's own place differs
        // from run to run.
        for (const auto& item : std::filesystem::recursive_directory_iterator(m_path))
            names.push_back(std::filesystem::relative(item.path(), m_path).string());
        // Directory iteration has no defined order; sorting makes the result comparable with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
    std::string m_previous;
};

// Shared by makeZip and the round trip test, so the bytes read back are compared with exactly what
// was put in.
const std::string bigData = sample(200000, 3);

// readme.txt plain; the others encrypted with "secret"; on request two names that lead outside.
std::string makeZip(const kvo::test::TempDir& dir, bool escapingNames = false)
{
    const std::string path = dir.file("archive.zip");
    SmartItem<FileStream> stream = openFile(path, FileStream::WriteTruncate);
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    addEntry(*zip, L"readme.txt", "read me", nullptr);
    addEntry(*zip, L"docs\\a.txt", "alpha", "secret");
    addEntry(*zip, L"big.bin", bigData, "secret");
    // Zipfile itself stores these names without complaint, so an archive with them can be made
    // here and the refusal is left for ShadowZipHandler to show.
    if (escapingNames) {
        addEntry(*zip, L"..\\x.txt", "escaped", "secret");
        addEntry(*zip, L"\\abs.txt", "absolute", "secret");
    }
    zip->finish();
    return path;
}

// Reads one entry straight from the ZIP on disk with a fresh ZipfileHandler, so the result does
// not depend on any state of the ShadowZipHandler under test. Pass nullptr for an entry to be read
// without a password. A refusal comes out as an exception, which callers can catch through
// raisedText.
std::string readEntryOf(const std::string& zipPath, const wchar_t* name, const char* password)
{
    SmartItem<FileStream> stream = openFile(zipPath, FileStream::Read);
    ZipfileHandler handler(stream.get(), pw(password), true, false);
    SmartItem<MemoryStream> out(new MemoryStream(4096));
    handler.extractToStream(WindowsPath(name), *out);
    return archivetest::contentsOf(*out);
}

std::vector<std::string> siblingsOf(const kvo::test::TempDir& dir)
{
    // Lists only the top level: what lies inside "tmp" is not seen here but through
    // TempFolder::contents.
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir.path()))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ShadowZipHandler, RoundTripKeepsEachEntrysEncryption)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir);
    {
        // The handler lives in its own block, so its destructor has run before the temporary
        // folder is checked for leftovers below.
        ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, false);
        EXPECT_TRUE(handler.isFile(WindowsPath(L"docs\\a.txt")));
        EXPECT_FALSE(handler.isFile(WindowsPath(L"x.txt")));
        handler.commit();
    }
    // The helper gives one letter for each entry, "E" for encrypted and "P" for plain. The mix of
    // makeZip has to survive the commit: readme.txt stays "P" although the handler holds a
    // password.
    EXPECT_EQ(archivetest::pythonEntries(path),
              (std::map<std::string, std::string>{{"big.bin", "E"}, {"docs/a.txt", "E"}, {"readme.txt", "P"}}));
    std::string output;
    // A reader outside this code base has to accept the archive too; its output is shown only if
    // it fails.
    EXPECT_EQ(run("unzip -t -P secret '" + path + "'", &output), 0) << output;
    EXPECT_EQ(readEntryOf(path, L"big.bin", "secret"), bigData);
    EXPECT_EQ(readEntryOf(path, L"readme.txt", nullptr), "read me");
    // Nothing was unpacked beside the shadow folder, and the shadow folder is gone.
    EXPECT_EQ(temp.contents(), std::vector<std::string>());
    EXPECT_EQ(siblingsOf(dir), (std::vector<std::string>{"archive.zip", "drive_c", "tmp"}));
}

TEST(ShadowZipHandler, PasswordsFollowTheFiles)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir);
    {
        ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, false);
        handler.rename(WindowsPath(L"docs\\a.txt"), WindowsPath(L"moved.txt"));    // stays encrypted
        handler.rename(WindowsPath(L"readme.txt"), WindowsPath(L"readme2.txt"));   // stays plain
        // The new password applies to files created from here on. The entry renamed before still
        // opens with "secret" after the commit, while new.txt needs "other", so one archive ends
        // up holding two passwords.
        handler.setPassword(pw("other"));
        // The stream that create returns is a temporary and is released at the end of this
        // statement. Keeping it in a variable would leave the file open for writing, and the
        // commit below would fail.
        handler.create(WindowsPath(L"new.txt"))->write("new", 3u);
        handler.remove(WindowsPath(L"big.bin"));
        handler.commit();
    }
    EXPECT_EQ(archivetest::pythonEntries(path),
              (std::map<std::string, std::string>{{"moved.txt", "E"}, {"new.txt", "E"}, {"readme2.txt", "P"}}));
    EXPECT_EQ(readEntryOf(path, L"moved.txt", "secret"), "alpha");
    EXPECT_EQ(readEntryOf(path, L"new.txt", "other"), "new");
    // The password the handler was opened with must not open a file created after setPassword.
    EXPECT_PRED1(isWrongPasswordRefusal, raisedText([&] { readEntryOf(path, L"new.txt", "secret"); }));
}

TEST(ShadowZipHandler, SinglePasswordEncryptsEverything)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir);
    {
        // The last argument is true here and false in the other tests. With it the commit gives
        // every entry the current password: readme.txt, plain in makeZip, comes out encrypted and
        // opens with "single", though no file was edited in between.
        ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, true);
        handler.setPassword(pw("single"));
        handler.commit();
    }
    EXPECT_EQ(archivetest::pythonEntries(path),
              (std::map<std::string, std::string>{{"big.bin", "E"}, {"docs/a.txt", "E"}, {"readme.txt", "E"}}));
    EXPECT_EQ(readEntryOf(path, L"readme.txt", "single"), "read me");
}

TEST(ShadowZipHandler, AppendModeWritesBehindTheBytes)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = dir.file("setup.exe");
    const std::string stub = "MZ" + sample(3000, 9);
    writeNative(path, stub);
    {
        // The third argument is true only in this test: setup.exe holds no ZIP yet, only 3002
        // bytes of other data, and the archive is to be written behind them.
        ShadowZipHandler handler(windowsPathOf(path), pw("pw"), true, false, false);
        handler.create(WindowsPath(L"one.txt"))->write("1", 1u);
        handler.commit();
        // A second commit on the same handler has to keep one.txt from the first and still begin
        // behind the stub, not behind the archive that the first commit wrote.
        handler.create(WindowsPath(L"two.txt"))->write("2", 1u);
        handler.commit();
    }
    const std::string bytes = readNative(path);
    EXPECT_EQ(bytes.substr(0, stub.size()), stub);
    EXPECT_EQ(archivetest::pythonEntries(path),
              (std::map<std::string, std::string>{{"one.txt", "E"}, {"two.txt", "E"}}));
    EXPECT_EQ(readEntryOf(path, L"two.txt", "pw"), "2");
}

// A file of the shadow folder held open for writing, how it was opened, and what it holds once
// closed.
struct OpenFileRow
{
    const char* name;
    const wchar_t* path;
    // As the rows show, 4 replaces the contents or makes a new file, 2 writes over an existing
    // file from its start, and 5 makes a new file in place.
    int mode;
    // For mode 2 the rest of the old text remains: "new" written over the first three letters of
    // "read me" gives "newd me".
    const char* closed;
    bool namedSiblings;  // written as on a file system without nameless files
};

// A commit with any file of the folder open for writing cannot take that file as it will be: it
// fails as for a file in use and leaves the ZIP as it was; after the close it takes the file.
TEST(ShadowZipHandler, ACommitWithAFileOpenForWritingFailsUntilItIsClosed)
{
    const OpenFileRow rows[] = {
        {"an existing file rewritten", L"readme.txt", 4, "new", false},
        {"an existing file written in place", L"readme.txt", 2, "newd me", false},
        {"a new file, nameless until closed", L"fresh.txt", 4, "new", false},
        {"a new file in a folder below", L"docs\\fresh.txt", 4, "new", false},
        {"a new file in a new folder", L"more\\fresh.txt", 4, "new", false},
        {"a new file made in place", L"fresh.txt", 5, "new", false},
        {"a new file under a sibling name", L"fresh.txt", 4, "new", true},
        {"a new file under a sibling name in a folder", L"docs\\fresh.txt", 4, "new", true},
    };
    for (const OpenFileRow& row : rows) {
        SCOPED_TRACE(row.name);
        kvo::test::TempDir dir;
        TempFolder temp(dir);
        // Optional, so that the named-sibling behaviour is switched on for the rows that ask for
        // it and ends with the loop pass. It must be in place before the handler opens the file.
        std::optional<kvo::test::NamedSiblings> named;
        if (row.namedSiblings)
            named.emplace();
        const std::string path = makeZip(dir);
        const std::string before = readNative(path);
        ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, false);
        // A finished change that is waiting when the first commit fails. It must not reach the ZIP
        // then, and it must not be lost for the second commit.
        handler.create(WindowsPath(L"ok.txt"))->write("ok", 2u);
        // Held across the first commit on purpose; the written bytes are pending in this stream
        // until close is called.
        SmartItem<kvo::base::StreamBase> held = handler.open(WindowsPath(row.path), row.mode);
        held->write("new", 3u);
        try {
            handler.commit();
            ADD_FAILURE() << "the commit took the ZIP";
        } catch (const kvo::Exception& error) {
            EXPECT_EQ(error.getMessage(), &kvo::os::msg::UnableToOpenFile);
            // The error's argument is a full path whose front part is the shadow folder's changing
            // place, so only its end is compared. For docs\fresh.txt the tail is \docs\fresh.txt.
            // The size is tested first because the unsigned subtraction would wrap for a shorter
            // path.
            const std::wstring named = error.getArguments()->getArgument(0);
            const std::wstring tail = std::wstring(L"\\") + row.path;
            EXPECT_TRUE(named.size() > tail.size() && named.compare(named.size() - tail.size(), tail.size(), tail) == 0)
                << std::string(named.begin(), named.end());
        }
        // Compared inside EXPECT_TRUE, so a difference does not print two archives of binary data.
        EXPECT_TRUE(readNative(path) == before);
        // A failed commit must not leave a half-written archive beside the old one either.
        EXPECT_EQ(siblingsOf(dir), (std::vector<std::string>{"archive.zip", "drive_c", "tmp"}));
        // The same handler commits again after the close: a failed commit leaves its shadow folder
        // complete and usable.
        held->close();
        handler.commit();
        // Copies the wide path letter by letter, which works because the paths in the rows are
        // plain ASCII. Then docs\fresh.txt becomes docs/fresh.txt, the form in which the ZIP
        // stores it.
        std::string entry(row.path, row.path + std::wcslen(row.path));
        std::replace(entry.begin(), entry.end(), '\\', '/');
        const std::map<std::string, std::string> entries = archivetest::pythonEntries(path);
        EXPECT_EQ(entries.count(entry), 1u) << entry;
        EXPECT_EQ(entries.count("ok.txt"), 1u);
        EXPECT_EQ(entries.count("big.bin"), 1u);
        EXPECT_EQ(readEntryOf(path, row.path, "secret"), row.closed);
    }
}

TEST(ShadowZipHandler, MissingZipStartsEmpty)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    // The file new.zip is never created. The constructor takes that as an empty archive and not as
    // an error.
    ShadowZipHandler handler(windowsPathOf(dir.file("new.zip")), pw("secret"), false, true, false);
    EXPECT_TRUE(archivetest::listAll(handler.createParser(WindowsPath(), L"", true)).empty());
    EXPECT_TRUE(handler.checkPassword(true));
    // An unknown name gives 0 here, unlike Zipfile::getCrc, which raises a "not found" error.
    EXPECT_EQ(handler.getCrc(WindowsPath(L"any")), 0u);
}

TEST(ShadowZipHandler, UnpackingErrorsLeaveNoShadowFolder)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir);
    // The constructor itself throws, so the destructor of ShadowZipHandler never runs. The shadow
    // folder must therefore be gone by the time the exception leaves the constructor, which the
    // next check confirms.
    EXPECT_PRED1(isWrongPasswordRefusal,
                 raisedText([&] { ShadowZipHandler(windowsPathOf(path), pw("wrong"), false, true, false); }));
    EXPECT_EQ(temp.contents(), std::vector<std::string>());
}

// An entry that cannot be unpacked would be lost at the next commit: the archive is refused.
TEST(ShadowZipHandler, EntriesLeadingOutAreRefusedByName)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir, true);
    const std::string before = readNative(path);
    try {
        ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, false);
        ADD_FAILURE() << "the archive was opened";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::util::msg::PathLeavesArchive);
        // The message has to name the offending entry, so that the user can tell which one it is.
        // Of the two bad names in the archive, the relative one is reported.
        EXPECT_NE(error.getText().find(L"..\\x.txt"), std::wstring::npos);
    }
    EXPECT_EQ(temp.contents(), std::vector<std::string>());
    EXPECT_TRUE(readNative(path) == before);
    EXPECT_EQ(siblingsOf(dir), (std::vector<std::string>{"archive.zip", "drive_c", "tmp"}));
}

TEST(ShadowZipHandler, TestEntriesReadsTheZipOnDisk)
{
    kvo::test::TempDir dir;
    TempFolder temp(dir);
    const std::string path = makeZip(dir);
    ShadowZipHandler handler(windowsPathOf(path), pw("secret"), false, true, false);
    // No commit has taken place, so the entries being tested are those that makeZip wrote.
    EXPECT_TRUE(handler.testEntries());
    EXPECT_TRUE(handler.checkPassword(false));
    // Changes only the handler's password. The entries on disk still need "secret", so the same
    // check that passed above must now fail.
    handler.setPassword(pw("wrong"));
    EXPECT_FALSE(handler.checkPassword(false));
}
