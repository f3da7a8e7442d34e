// Symbolic links planted where the system writes: a link at the path written is replaced by the
// new file, never written through; a linked folder below a folder archive's root is refused.
// Either way the file outside stays as it was.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/util/archive.h"
#include "kvo/util/directoryhandler.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipfilehandler.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::DirectoryHandler;
using kvo::util::FileArchive;
using kvo::util::ZipArchive;

namespace {

namespace fs = std::filesystem;

// A folder archive "archive" beside a folder "outside" that holds a file someone wants changed.
class LinkedPaths : public ::testing::Test
{
protected:
    // Prepares an empty archive folder, the file outside, and two sources with the same text:
    // source.txt for adding a file and payload.zip for extraction. One expected value then serves
    // nearly all the writing cases.
    void SetUp() override
    {
        fs::create_directories(m_dir.file("archive"));
        fs::create_directories(m_dir.file("outside"));
        writeNative(outsideFile(), "outside, not to be changed");
        writeNative(m_dir.file("source.txt"), "new contents");
        SmartItem<ZipArchive> zip(new ZipArchive(windowsPathOf(m_dir.file("payload.zip")), Archive::Create, false));
        SmartItem<kvo::base::StreamBase> entry = zip->open(WindowsPath(L"file.txt"), 4);
        // The length is given by hand: 12 characters, without the terminating zero. It has to
        // change with the text.
        entry->write("new contents", 12u);
        // The entry is closed before its archive, and the archive before any test opens
        // payload.zip, so the tests find a complete ZIP.
        entry->close();
        zip->close();
    }

    std::string outsideFile() const { return m_dir.file("outside/secret.txt"); }
    std::string root() const { return m_dir.file("archive"); }

    // "archive/link.txt" leads to the file outside.
    void plantFileLink() const
    {
        // Removes the link itself and not the file it leads to. A missing name is no error, so
        // this works for the first case too; without it create_symlink would fail on the name left
        // by the case before.
        fs::remove(m_dir.file("archive/link.txt"));
        // A relative target is resolved from the folder of the link, so from archive it leads one
        // level up and into outside.
        fs::create_symlink("../outside/secret.txt", m_dir.file("archive/link.txt"));
    }

    // Googletest makes a new fixture object for each test, so each has its own folder and no links
    // from another.
    kvo::test::TempDir m_dir;
};

} // namespace

// Runs each way of writing against a freshly planted link. Three things are then checked: the file
// outside is unchanged, the name is no longer a link, and where the result is plain text, the new
// file holds it.
TEST_F(LinkedPaths, WritesReplaceALinkAtThePathAndNeverGoThroughIt)
{
    const WindowsPath link(L"link.txt");
    // Takes the stream by value, which keeps the one returned by open() or create() alive until it
    // is closed.
    const auto writeStream = [](SmartItem<kvo::base::StreamBase> stream) {
        stream->write("new contents", 12u);
        stream->close();
    };
    // The functions capture local variables by reference, so they may be called only within this
    // test. A null expectation means that the contents are not compared.
    const struct
    {
        const char* operation;
        std::function<void(FileArchive&, DirectoryHandler&)> write;
        const char* expected;   // what link.txt holds afterwards
    } cases[] = {
        {"open mode 4", [&](FileArchive& a, DirectoryHandler&) { writeStream(a.open(link, 4)); }, "new contents"},
        {"open mode 2", [&](FileArchive& a, DirectoryHandler&) { writeStream(a.open(link, 2)); }, "new contents"},
        {"open mode 3", [&](FileArchive& a, DirectoryHandler&) { writeStream(a.open(link, 3)); }, "new contents"},
        {"open mode 5", [&](FileArchive& a, DirectoryHandler&) { writeStream(a.open(link, 5)); }, "new contents"},
        {"create", [&](FileArchive&, DirectoryHandler& h) { writeStream(h.create(link)); }, "new contents"},
        {"addStream",
         [&](FileArchive&, DirectoryHandler& h) {
             SmartItem<kvo::base::MemoryStream> source(new kvo::base::MemoryStream(16));
             source->write("new contents", 12u);
             // Writing leaves the position behind the 12 bytes; without going back to the start,
             // addStream() would find nothing left to read.
             source->setPosition(0);
             h.addStream(*source, kvo::os::FileProperties(), link, 0);
         },
         "new contents"},
        {"addFile", [&](FileArchive&, DirectoryHandler& h) { h.addFile(windowsPathOf(m_dir.file("source.txt")), link, 0); },
         "new contents"},
        {"writeArray",
         [&](FileArchive& a, DirectoryHandler&) {
             // The tree is stored in a form of its own and not as the common text, so this case
             // checks only the link and the file outside.
             SmartItem<kvo::base::Array> tree(new kvo::base::Array);
             tree->addWString(L"name", L"value", kvo::Iid::none());
             a.writeArray(link, tree);
         },
         nullptr},
        {"extractFile from a ZIP",
         [&](FileArchive&, DirectoryHandler&) {
             // Neither the folder archive nor its handler takes part here, so the extraction
             // itself must replace the link at its target.
             SmartItem<FileStream> zip = openFile(m_dir.file("payload.zip"), FileStream::Read);
             kvo::util::ZipfileHandler handler(zip.get(), std::vector<char>(), true, false);
             handler.extractFile(WindowsPath(L"file.txt"), windowsPathOf(m_dir.file("archive/link.txt")), 0);
         },
         "new contents"},
        {"the installer's extraction",
         [&](FileArchive&, DirectoryHandler&) {
             SmartItem<ZipArchive> zip(new ZipArchive(windowsPathOf(m_dir.file("payload.zip")), Archive::ReadOnly, false));
             // The open is the critical step: truncating through the link would empty the file
             // outside before a byte is extracted.
             SmartItem<FileStream> target = openFile(m_dir.file("archive/link.txt"), FileStream::WriteTruncate);
             zip->extractToStream(WindowsPath(L"file.txt"), *target);
             target->close();
         },
         "new contents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Needed in every round, because the case before has turned the link into an ordinary
        // file.
        plantFileLink();
        // A new archive and handler for each case, so that none depends on what an earlier one
        // opened.
        SmartItem<FileArchive> archive(new FileArchive(windowsPathOf(root()), 0));
        DirectoryHandler handler(windowsPathOf(root()), false);
        c.write(*archive, handler);
        // Closed before the files are read, so that anything written as late as the close is seen
        // as well.
        archive->close();
        // Not enough alone, since a write that quietly did nothing would pass it too; the checks
        // below show that the new file took the link's place.
        EXPECT_EQ(readNative(outsideFile()), "outside, not to be changed");
        EXPECT_FALSE(fs::is_symlink(m_dir.file("archive/link.txt")));
        if (c.expected) {
            EXPECT_EQ(readNative(m_dir.file("archive/link.txt")), c.expected);
        }
    }
}

// Here the link is a folder on the way to the path, not the path itself, and the call is refused
// instead of the link being replaced. That holds for reading as well as for writing, and for
// either path of a rename or copy.
TEST_F(LinkedPaths, LinkedFolderBelowTheRootIsRefused)
{
    fs::create_symlink("../outside", m_dir.file("archive/sub"));
    // This file exists outside, while added.txt does not, so the cases cover both reaching an old
    // file and making a new one.
    const WindowsPath through(L"sub\\secret.txt");
    const WindowsPath added(L"sub\\added.txt");
    SmartItem<FileArchive> archive(new FileArchive(windowsPathOf(root()), 0));
    DirectoryHandler handler(windowsPathOf(root()), false);
    // Serves as an empty source for addStream() and as the target of extractToStream(); its
    // contents do not matter, as both calls must be refused.
    SmartItem<kvo::base::MemoryStream> source(new kvo::base::MemoryStream(16));
    SmartItem<kvo::base::Array> tree(new kvo::base::Array);
    // The copy names a source that does not exist, so the refusal of its target must come before
    // the source is missed. The last case has one more folder behind the link, so looking at the
    // direct parent alone would not do.
    const struct { const char* operation; std::function<void()> call; } cases[] = {
        {"open mode 4", [&] { archive->open(through, 4); }},
        {"open mode 1", [&] { archive->open(through); }},
        {"create", [&] { handler.create(added); }},
        {"addStream", [&] { handler.addStream(*source, kvo::os::FileProperties(), added, 0); }},
        {"addFile", [&] { handler.addFile(windowsPathOf(m_dir.file("source.txt")), added, 0); }},
        {"writeArray", [&] { archive->writeArray(through, tree); }},
        {"copy", [&] { handler.copy(WindowsPath(L"x.txt"), added, 0); }},
        {"rename", [&] { handler.rename(through, WindowsPath(L"moved.txt")); }},
        {"remove", [&] { handler.remove(through); }},
        {"createDirectory", [&] { handler.createDirectory(WindowsPath(L"sub\\new")); }},
        {"extractToStream", [&] { handler.extractToStream(through, *source); }},
        {"deeper", [&] { archive->open(WindowsPath(L"sub\\deeper\\x.txt"), 4); }},
    };
    // The expected text still has its placeholders, so one string fits all cases; the operation is
    // printed to tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(raisedText(c.call), L"The path '[%1|Filename]' passes through the linked folder '[%2|Filename]'.")
            << c.operation;
    // Questions are answered with false instead of an exception, even though secret.txt can be
    // reached through the link.
    EXPECT_FALSE(archive->isFile(through));
    EXPECT_FALSE(handler.isDirectory(WindowsPath(L"sub\\deeper")));
    // Listing from the link gives nothing, although the folder behind it holds a file.
    EXPECT_EQ(archivetest::listAll(archive->createParser(WindowsPath(L"sub"), true)), std::vector<std::wstring>{});
    EXPECT_EQ(readNative(outsideFile()), "outside, not to be changed");
    // One entry means that secret.txt is still alone: a file or folder made through the link would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.file("outside")), fs::directory_iterator()), 1);
    // The link itself is an entry of the folder and may go.
    handler.remove(WindowsPath(L"sub"));
    // exists() follows links, so false means that this name no longer leads to a folder.
    EXPECT_FALSE(fs::exists(m_dir.file("archive/sub")));
}
