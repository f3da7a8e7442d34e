// The archive facade: flags, closing and the installer's payload.
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/archive.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/messages.h"
#include "tests/base/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::FileArchive;
using kvo::util::ZipArchive;

namespace {

// One payload entry with a password of its own. The archive holds one current password at a time,
// so it has to be set anew before each entry is written or read.
struct PayloadFile
{
    // The path inside the archive, with backslashes; the parser returns it in the same form.
    const wchar_t* name;
    std::string data;
    const char* password;
};

std::vector<PayloadFile> payload()
{
    // A large body, a short text and an empty file. The list is built anew for writing and for
    // comparing, so sample() has to return the same bytes for the same arguments.
    return {
        {L"bin\\app.exe", sample(150000, 5), "pw-app"},
        {L"bin\\readme.txt", "Read me.\r\n", "pw-readme"},
        {L"data\\empty.dat", "", "pw-empty"},
    };
}

// A stub executable with an encrypted payload ZIP appended, as the payload builder writes it.
std::string makeInstaller(const kvo::test::TempDir& dir, std::string* stub = nullptr)
{
    const std::string path = dir.file("setup.exe");
    const std::string bytes = "MZ" + sample(40000, 7);
    // The stub has to be in place before the archive is opened on the same path, as the entries go
    // behind it.
    writeNative(path, bytes);
    if (stub)
        *stub = bytes;
    // Without the Create flag the existing file is kept, and its bytes stay in front of the ZIP.
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), 0, true));
    for (const PayloadFile& file : payload()) {
        // The password current at open encrypts the new entry, so it is set first.
        archive->setPassword(pw(file.password));
        SmartItem<kvo::base::StreamBase> entry = archive->open(WindowsPath(file.name), 4);
        entry->write(file.data.data(), static_cast<uint32_t>(file.data.size()));
        entry->close();
    }
    // There is no explicit close: leaving the function destroys the archive, which completes the
    // ZIP before the caller opens the path.
    return path;
}

} // namespace

TEST(ZipArchive, PayloadBehindAStubExtractsByteIdentical)
{
    kvo::test::TempDir dir;
    std::string stub;
    const std::string path = makeInstaller(dir, &stub);
    {
        // The install script: a stored tree under its own password.
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), 0, pw("pw-info"), false));
        SmartItem<kvo::base::Array> script(new kvo::base::Array);
        script->addWString(L"caption", L"Orlane", kvo::Iid::none());
        // Adds a fourth entry to the finished archive, under a password that no payload file
        // shares.
        archive->writeArray(WindowsPath(L"__info__"), script);
    }
    // Checked after the scope has ended, when the second archive is finished: the added entry has
    // not touched the stub.
    EXPECT_EQ(readNative(path).substr(0, stub.size()), stub);
    std::string output;
    EXPECT_EQ(run("unzip -l '" + path + "'", &output), 0) << output;  // Info-ZIP finds it too

    // Opened without a password, which is enough to list the names.
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::ReadOnly, false));
    std::vector<std::wstring> names = archivetest::listAll(archive->createParser(WindowsPath(), true));
    // __info__ was written last but is listed first, so the order is not that of writing.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"__info__", L"bin\\app.exe", L"bin\\readme.txt", L"data\\empty.dat"}));
    archive->setPassword(pw("pw-info"));
    EXPECT_EQ(archivetest::readAccepting(*archive, WindowsPath(L"__info__"))->getWString(L"caption"), L"Orlane");
    for (const PayloadFile& file : payload()) {
        // An entry's full path is the archive's path, a backslash and the entry's name, so it ends
        // in setup.exe\bin\app.exe for the first file.
        EXPECT_EQ(archive->getFullPath(WindowsPath(file.name)).toWString(),
                  windowsPathOf(path).toWString() + L"\\" + file.name);
        archive->setPassword(pw(file.password));
        SmartItem<MemoryStream> out(new MemoryStream(4096));
        archive->extractToStream(WindowsPath(file.name), *out);
        EXPECT_EQ(archivetest::contentsOf(*out), file.data) << file.name;
    }
    // readme.txt was written under pw-readme, so extracting it with pw-app set has to raise.
    // raisedText hands the exception's text to the predicate.
    archive->setPassword(pw("pw-app"));
    EXPECT_PRED1(isWrongPasswordRefusal, raisedText([&] {
                     SmartItem<MemoryStream> out(new MemoryStream(4096));
                     archive->extractToStream(WindowsPath(L"bin\\readme.txt"), *out);
                 }));
    archive->close();
    EXPECT_EQ(readNative(path).substr(0, stub.size()), stub);
}

TEST(ZipArchive, FlagCombinationsGiveTheirMessages)
{
    kvo::test::TempDir dir;
    const std::string path = makeInstaller(dir);
    const WindowsPath zip = windowsPathOf(path);
    const WindowsPath entry(L"bin\\readme.txt");

    // NoHandler sets up the object without opening the file; calls that need the archive raise
    // until reopen supplies other flags.
    SmartItem<ZipArchive> closed(new ZipArchive(zip, Archive::NoHandler, false));
    EXPECT_FALSE(closed->isOpen());
    EXPECT_EQ(raisedText([&] { closed->open(entry); }), L"Archive is closed.");
    EXPECT_EQ(raisedText([&] { closed->isFile(entry); }), L"Archive is closed.");
    EXPECT_EQ(raisedText([&] { closed->getCrc(entry); }), L"Archive is closed.");
    // Only the flags are given: the object still knows its path and then finds the entry.
    closed->reopen(Archive::ReadOnly);
    EXPECT_TRUE(closed->isFile(entry));

    // The two flags contradict each other. The constructor does not raise but leaves the archive
    // closed, so the write attempt below reports the closed state and not the lack of write
    // access.
    SmartItem<ZipArchive> readOnlyCreate(new ZipArchive(zip, Archive::ReadOnly | Archive::Create, false));
    EXPECT_FALSE(readOnlyCreate->isOpen());
    EXPECT_EQ(raisedText([&] { readOnlyCreate->open(entry, 4); }), L"Archive is closed.");

    SmartItem<ZipArchive> readOnly(new ZipArchive(zip, Archive::ReadOnly, false));
    // This archive is open, so a write attempt gets past the closed check and fails for want of
    // write access.
    EXPECT_EQ(raisedText([&] { readOnly->open(WindowsPath(L"new.txt"), 4); }), L"No write access.");
    readOnly->close();
    EXPECT_EQ(raisedText([&] { readOnly->open(entry); }), L"Archive is closed.");
    closed->close();

    // Kept to show that a writable session with a refused open and a commit leaves the file
    // unchanged byte for byte.
    const std::string before = readNative(path);
    {
        SmartItem<ZipArchive> writable(new ZipArchive(zip, 0, false));
        // Flags 0 allow writing, yet open with its default mode raises for an entry that already
        // exists.
        EXPECT_EQ(raisedText([&] { writable->open(entry); }), L"Can not append to file.");
        writable->commit();  // no shadow flag: nothing
    }
    EXPECT_EQ(readNative(path), before);
}

TEST(ZipArchive, ShadowArchiveCommitsOnClose)
{
    kvo::test::TempDir dir;
    const std::string path = makeInstaller(dir);
    // Unpacking needs every entry's password: the payload's entries each have their own.
    EXPECT_PRED1(isWrongPasswordRefusal, raisedText([&] {
                     // The exception comes from the constructor itself: pw-app fits one of the
                     // three entries, and the others fail to unpack.
                     ZipArchive archive(windowsPathOf(path), Archive::Shadow | Archive::CommitOnClose, pw("pw-app"), false);
                 }));
    {
        // A new archive replaces the payload.
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::Shadow | Archive::Create |
                                                     Archive::CommitOnClose, pw("new"), false));
        SmartItem<kvo::base::StreamBase> entry = archive->open(WindowsPath(L"only.txt"), 4);
        entry->write("only", 4u);
        // The entry is closed first. The archive's destructor then commits the shadow, as neither
        // commit nor close is called on the archive.
        entry->close();
    }
    // A single key shows that the payload's entries are gone, not just added to.
    EXPECT_EQ(archivetest::pythonEntries(path), (std::map<std::string, std::string>{{"only.txt", "E"}}));
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::ReadOnly, pw("new"), false));
    EXPECT_TRUE(archive->testEntries());
    EXPECT_TRUE(archive->checkPassword(true));
}

TEST(FileArchive, CommitOnCloseBecomesReadOnly)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("folder"), {{"a.uopt", "a"}, {"sub/b.uopt", "b"}, {"c.txt", "c"}});
    const struct {
        int given;
        // What getFlags reports after construction: a folder archive drops ReadOnly to 0, while
        // CommitOnClose comes out as ReadOnly.
        int kept;
    } cases[] = {{0, 0}, {Archive::ReadOnly, 0}, {Archive::CommitOnClose, Archive::ReadOnly}};
    for (const auto& c : cases) {
        SmartItem<FileArchive> archive(new FileArchive(windowsPathOf(dir.file("folder")), c.given));
        EXPECT_EQ(archive->getFlags(), c.kept) << c.given;
    }
    SmartItem<FileArchive> archive(new FileArchive(windowsPathOf(dir.file("folder")), 0));
    // The last argument takes the search into subfolders, so b.uopt is found under sub; the mask
    // leaves out c.txt.
    std::vector<std::wstring> found = archivetest::listAll(archive->createParser(WindowsPath(), L"*.uopt", true));
    // The file system gives no fixed order, so the names are sorted before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::wstring>{L"a.uopt", L"sub\\b.uopt"}));
    // A folder that does not exist is no error: construction and listing both succeed, and the
    // list is empty.
    SmartItem<FileArchive> missing(new FileArchive(windowsPathOf(dir.file("none")), 0));
    EXPECT_TRUE(archivetest::listAll(missing->createParser(WindowsPath(), L"*.uopt", true)).empty());
}

TEST(FileArchive, ShadowCopyReachesTheFolderOnlyThroughCommit)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("folder"), {{"a.txt", "a"}});
    SmartItem<FileArchive> archive(new FileArchive(windowsPathOf(dir.file("folder")), Archive::Shadow));
    // The stream is a temporary and is released at the end of the statement, so the entry is
    // finished before the folder is read.
    archive->open(WindowsPath(L"b.txt"), 4)->write("b", 1u);
    // Still one file, a.txt: the new one waits in the shadow copy.
    EXPECT_EQ(archivetest::readTree(dir.file("folder")).size(), 1u);
    archive->commit();
    EXPECT_EQ(archivetest::readTree(dir.file("folder")),
              (std::map<std::string, std::string>{{"a.txt", "a"}, {"b.txt", "b"}}));
}

TEST(ZipArchive, ManifestThatCannotBeSavedIsReportedOrLogged)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("new.zip");
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::Create, false));
        archive->open(WindowsPath(L"a.txt"), 4)->write("a", 1u);
        EXPECT_FALSE(archive->hasManifest());  // no entry: nothing attached
        EXPECT_EQ(archive->getManifest(), nullptr);
        archive->saveManifest();               // nothing attached: nothing written
        // No manifest is stored yet, so this attaches a new one in memory, which close then tries
        // to write.
        archive->loadManifest();
        ASSERT_NE(archive->getManifest(), nullptr);
        // Someone writes the entry first: a ZIP entry cannot be replaced in place.
        archive->open(WindowsPath(L"__manifest__.xml"), 4)->write("<x/>", 4u);
        // The explicit close reports the failure and keeps the archive open.
        EXPECT_EQ(raisedText([&] { archive->close(); }), L"File '[%1|Filename]' already exists.");
        EXPECT_TRUE(archive->isOpen());
        // Started after the explicit close, so the entry counted below is the destructor's.
        kvo::test::LogCapture log;
        // Drops the last reference, which runs the destructor here, while the log is still
        // capturing.
        archive = nullptr;  // the destructor cannot raise: it logs a warning
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, &kvo::util::msg::ArchiveNotSaved);
        EXPECT_EQ(entries[0].type, kvo::LogType::Warning);
    }
    std::string output;
    EXPECT_EQ(run("unzip -t '" + path + "'", &output), 0) << output;  // the entries are complete all the same
}

TEST(ZipArchive, NewZipWithManifestHoldsAPlainManifest)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("settings.uopt");
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::Create, pw("secret"), false));
        // Differs from the file's real place on purpose: the manifest stores this text, and
        // reading it back has to give the same text, not the temporary path.
        archive->setSavePath(WindowsPath(L"C:\\Users\\u\\settings.uopt"));
        // Attaches the manifest; without this call the close below would have none to write.
        archive->loadManifest();
        SmartItem<kvo::base::Array> tree(new kvo::base::Array);
        tree->addWString(L"name", L"value", kvo::Iid::none());
        archive->writeArray(WindowsPath(L"UserSettings.xml"), tree);
        archive->close();
    }
    // "E" marks an encrypted entry and "P" a plain one. The manifest stays plain although the
    // archive has a password, so it can be read before the password is known.
    EXPECT_EQ(archivetest::pythonEntries(path),
              (std::map<std::string, std::string>{{"UserSettings.xml", "E"}, {"__manifest__.xml", "P"}}));
    std::string output;
    // No password is passed to unzip, so this works just because the manifest is plain.
    ASSERT_EQ(run("cd '" + dir.path() + "' && unzip -o -q settings.uopt __manifest__.xml", &output), 0) << output;
    EXPECT_EQ(run("xmllint --noout '" + dir.file("__manifest__.xml") + "'", &output), 0) << output;
    // A byte order mark, FF FE or FE FF, selects UTF-16 and anything else UTF-8, so the search for
    // the keys works with either encoding.
    ASSERT_EQ(run("python3 -c \"import sys; d=open(sys.argv[1],'rb').read(); "
                  "print(d.decode('utf-16') if d[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else d.decode('utf-8'))\" '" +
                  dir.file("__manifest__.xml") + "'", &output), 0) << output;
    for (const char* key : {"creationTime", "modificationTime", "modules", "dataVrm", "scdVersion", "savePath"})
        EXPECT_NE(output.find(key), std::string::npos) << key << "\n" << output;
    EXPECT_NE(output.find("settings.uopt"), std::string::npos) << output;
    EXPECT_EQ(output.find("usedSoftware"), std::string::npos) << output;  // the installer's version is all zero

    // Read back: the manifest without a password, the tree with it.
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::ReadOnly, false));
    // A stored manifest is there right after opening, without a call to loadManifest.
    ASSERT_TRUE(archive->hasManifest());
    EXPECT_EQ(archive->getManifest()->getSavePath().toWString(), L"C:\\Users\\u\\settings.uopt");
    // A missing password has its own message, distinct from the refusal of a wrong one.
    EXPECT_EQ(raisedText([&] { archivetest::readAccepting(*archive, WindowsPath(L"UserSettings.xml")); }), L"No password.");
    archive->setPassword(pw("secret"));
    EXPECT_EQ(archivetest::readAccepting(*archive, WindowsPath(L"UserSettings.xml"))->getWString(L"name"), L"value");
}

TEST(ZipArchive, ExistingManifestCannotBeReplacedInPlace)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("a.zip");
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::Create, false));
        // Leaving the scope writes the manifest as an entry, so the second archive finds one.
        archive->loadManifest();
    }
    const std::string before = readNative(path);
    // Covers the whole second session: the explicit close raises without logging, and the
    // destructor adds the one entry.
    kvo::test::LogCapture log;
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), 0, false));
        // Attaches the manifest for saving again, so close tries to write an entry whose name is
        // already taken.
        archive->loadManifest();
        EXPECT_EQ(raisedText([&] { archive->close(); }), L"File '[%1|Filename]' already exists.");
    }
    EXPECT_EQ(log.entries().size(), 1u);  // the destructor's warning
    EXPECT_EQ(readNative(path), before);   // the manifest stays as it was
}
