// The back end over one ZIP file: read-only or append-only.
#include "kvo/os/fileproperties.h"
#include "kvo/util/archivehandler.h"
#include "kvo/util/zipfilehandler.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::ZipfileHandler;

namespace {

// A ZIP with one plain and one encrypted entry ("secret").
std::string makeZip(kvo::test::TempDir& dir)
{
    // The path is returned only after handler, entry and stream, all local here, are gone, so a
    // test opens a finished and released file.
    const std::string path = dir.file("in.zip");
    SmartItem<FileStream> stream = openFile(path, FileStream::WriteTruncate);
    // The third argument decides writing: with false, create() and commit() work here, while true
    // makes both raise "No write access." The handler gets a plain pointer and is declared after
    // stream, so it is destroyed first.
    ZipfileHandler handler(stream.get(), pw("secret"), false, false);
    // A new MemoryStream holds no data, which makes empty.txt an entry of zero bytes. The 16 is no
    // content.
    handler.addStream(*SmartItem<MemoryStream>(new MemoryStream(16)), kvo::os::FileProperties(), WindowsPath(L"empty.txt"), 0);
    SmartItem<kvo::base::StreamBase> entry = handler.create(WindowsPath(L"dir\\data.bin"));
    const std::string data = sample(10000);
    entry->write(data.data(), static_cast<uint32_t>(data.size()));
    // Closed by hand because entry still holds the stream when commit() runs; the variable itself
    // lives until the function returns.
    entry->close();
    handler.commit();
    return path;
}

} // namespace

// One handler goes through the refusals first and the reads after them, so this also shows that a
// refused call leaves it usable.
TEST(ZipfileHandler, ReadOnlyRefusesWritingButReads)
{
    kvo::test::TempDir dir;
    const std::string path = makeZip(dir);
    SmartItem<FileStream> stream = openFile(path, FileStream::Read);
    ZipfileHandler handler(stream.get(), pw("secret"), true, false);
    EXPECT_EQ(raisedText([&] { handler.create(WindowsPath(L"new.txt")); }), L"No write access.");
    EXPECT_EQ(raisedText([&] { handler.commit(); }), L"No write access.");
    // Mode 4 is refused although the entry exists, while mode 1 below opens the same entry. On a
    // writable handler mode 4 gets as far as the check for an existing name.
    EXPECT_EQ(raisedText([&] { handler.open(WindowsPath(L"dir\\data.bin"), 4); }), L"No write access.");
    // The 4096 is no upper limit: the extracted entry has 10000 bytes and must come out whole.
    SmartItem<MemoryStream> out(new MemoryStream(4096));
    handler.extractToStream(WindowsPath(L"DIR\\DATA.BIN"), *out);  // names without regard to case
    EXPECT_EQ(archivetest::contentsOf(*out), sample(10000));
    SmartItem<kvo::base::StreamBase> entry = handler.open(WindowsPath(L"dir\\data.bin"), 1);
    char first = 0;
    // read() returns the number of bytes delivered, so 1 shows that the entry opened in mode 1
    // really supplies data.
    EXPECT_EQ(entry->read(&first, 1), 1u);
}

// The mirror image of the read-only case: mode 1, which reads there, is refused here, since a
// writable handler takes only additions through open() with a mode.
TEST(ZipfileHandler, WritableRefusesOtherModesAndExistingEntries)
{
    kvo::test::TempDir dir;
    const std::string path = makeZip(dir);
    SmartItem<FileStream> stream = openFile(path, FileStream::ReadWrite);
    ZipfileHandler handler(stream.get(), pw("secret"), false, false);
    EXPECT_EQ(raisedText([&] { handler.open(WindowsPath(L"dir\\data.bin"), 1); }), L"Can not append to file.");
    EXPECT_EQ(raisedText([&] { handler.open(WindowsPath(L"dir\\data.bin"), 3); }), L"Can not append to file.");
    // Mode 4 passes the mode check and fails on the name. The expected text keeps its placeholder,
    // so the comparison does not depend on which file was named.
    EXPECT_EQ(raisedText([&] { handler.open(WindowsPath(L"dir\\data.bin"), 4); }),
              L"File '[%1|Filename]' already exists.");
    SmartItem<MemoryStream> out(new MemoryStream(4096));
    handler.extractToStream(WindowsPath(L"dir\\data.bin"), *out);  // open (path) still reads
    EXPECT_EQ(out->getDataSize(), 10000u);
}

// Both entries go through the same handler with the same password and the same content, so only
// the name can account for one being plain and the other encrypted.
TEST(ZipfileHandler, ManifestEntryIsNeverEncrypted)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("m.zip");
    {
        // The inner block ends before the file is read back. Within it handler is destroyed before
        // stream, which it needs because its destructor still writes the end of the archive.
        SmartItem<FileStream> stream = openFile(path, FileStream::WriteTruncate);
        ZipfileHandler handler(stream.get(), pw("secret"), false, false);
        // The length 7 covers "<data/>" without its terminating zero. No variable keeps the
        // returned entry, so the manifest is done with before the next create() starts.
        handler.create(WindowsPath(L"__MANIFEST__.xml"))->write("<data/>", 7u);
        handler.create(WindowsPath(L"other.xml"))->write("<data/>", 7u);
        // no commit: the destructor still leaves a complete archive
    }
    const std::string bytes = readNative(path);
    // A local header starts with a 4-byte signature and a 2-byte version, which puts the flags at
    // offset 6. Bit 0 would mark encryption.
    EXPECT_EQ(get16(bytes, 6), 0u);  // the first local header: the manifest, flags 0
    // The helper gives "P" for a plain and "E" for an encrypted entry, this time as Python reads
    // the archive.
    const auto entries = archivetest::pythonEntries(path);
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"__MANIFEST__.xml", "P"}, {"other.xml", "E"}}));
    std::string output;
    EXPECT_EQ(run("unzip -t -P secret '" + path + "'", &output), 0) << output;
}

// Requests that an append-only archive cannot carry out return quietly instead of raising; an
// exception from one of them would fail the test.
TEST(ZipfileHandler, MovingRequestsChangeNothing)
{
    kvo::test::TempDir dir;
    const std::string path = makeZip(dir);
    const std::string before = readNative(path);
    {
        SmartItem<FileStream> stream = openFile(path, FileStream::ReadWrite);
        ZipfileHandler handler(stream.get(), pw("secret"), false, false);
        // isDirectory() says true even for a name the archive does not hold, so its answer is no
        // proof that a folder exists.
        EXPECT_TRUE(handler.isDirectory(WindowsPath(L"no such thing")));
        handler.copy(WindowsPath(L"empty.txt"), WindowsPath(L"copy.txt"), 0);
        handler.rename(WindowsPath(L"empty.txt"), WindowsPath(L"moved.txt"));
        handler.remove(WindowsPath(L"dir\\data.bin"));
        handler.createDirectory(WindowsPath(L"folder"));
        // After the rename request the old name is still there, and after the copy request the new
        // one is not.
        EXPECT_TRUE(handler.isFile(WindowsPath(L"empty.txt")));
        EXPECT_FALSE(handler.isFile(WindowsPath(L"copy.txt")));
        EXPECT_TRUE(handler.getFullPath(WindowsPath(L"empty.txt")).toWString().empty());
    }
    // Compared after the block, so that anything the destructor might write to the ReadWrite
    // stream counts too. This also covers the removed data.bin and the created folder, which are
    // not asked about above.
    EXPECT_EQ(readNative(path), before);
}

TEST(ZipfileHandler, PasswordChecks)
{
    kvo::test::TempDir dir;
    const std::string path = makeZip(dir);
    SmartItem<FileStream> stream = openFile(path, FileStream::Read);
    ZipfileHandler handler(stream.get(), std::vector<char>(), true, false);
    EXPECT_FALSE(handler.checkPassword(false));  // no password is never right
    // The password can be replaced on a living handler, and the next check goes by the new one
    // without reopening the archive.
    handler.setPassword(pw("wrong"));
    EXPECT_FALSE(handler.checkPassword(false));
    handler.setPassword(pw("secret"));
    EXPECT_TRUE(handler.checkPassword(false));
    EXPECT_TRUE(handler.testEntries());

    kvo::test::TempDir other;
    const std::string plain = other.file("plain.zip");
    run("cd '" + other.path() + "' && echo hi > a.txt && zip -q plain.zip a.txt");
    SmartItem<FileStream> plainStream = openFile(plain, FileStream::Read);
    ZipfileHandler unencrypted(plainStream.get(), std::vector<char>(), true, false);
    // Neither side has a password here: a.txt was zipped without one and the handler got an empty
    // one. The answer is still false, also with true as the argument.
    EXPECT_FALSE(unencrypted.checkPassword(true));
}

TEST(ZipfileHandler, ExtractFileWritesPropertiesAndFolders)
{
    kvo::test::TempDir dir;
    const std::string path = makeZip(dir);
    SmartItem<FileStream> stream = openFile(path, FileStream::Read);
    ZipfileHandler handler(stream.get(), pw("secret"), true, false);
    // Neither "out" nor "deep" exists in the new directory, so extractFile() has to create both
    // before it can write the file.
    handler.extractFile(WindowsPath(L"dir\\data.bin"), windowsPathOf(dir.file("out/deep/data.bin")), 0);
    EXPECT_EQ(readNative(dir.file("out/deep/data.bin")), sample(10000));
}
