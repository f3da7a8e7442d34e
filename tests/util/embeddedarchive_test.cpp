/*
 * Checks a read-only archive whose entries sit in a static table in memory, through the archive
 * itself, its handler and its parser. table() hands every test the same six entries, and contents
 * read by extraction or through open() are compared with the strings the table was built from. The
 * table holds bare pointers, so the bytes behind it are static and outlive the archives that use
 * them. The tests need no particular order, since the writing calls they make must leave the table
 * as it is.
 */
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/directoryhandler.h"
#include "kvo/util/embeddedarchive.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipstream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using archivetest::listAll;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::EmbeddedArchive;
using kvo::util::EmbeddedEntry;

namespace {

// Arrays rather than pointers, so that sizeof gives their length. pictureA takes 10 bytes with its
// terminating zero, and the table records 9 by subtracting one.
const char missingImage[] = "missing image bytes";
const char pictureA[] = "picture a";
const char pictureB[] = "picture b";
const char notes[] = "notes";

// Packs the data with the library's own compressor into a memory stream. A test that reads the
// result back therefore shows that compressor and reader agree with each other.
std::string deflate(const std::string& data)
{
    SmartItem<MemoryStream> output(new MemoryStream(4096));
    SmartItem<kvo::util::ZipStream> compressor(new kvo::util::ZipStream(output.get(), kvo::util::ZipStream::Compress));
    compressor->write(data.data(), static_cast<uint32_t>(data.size()));
    // A deflate compressor may hold data back until it is finished, so contents taken before the
    // close could be cut short.
    compressor->close();
    return archivetest::contentsOf(*output);
}

// 3,012 characters: a long run that compresses well, then a distinct ending that is missing if
// reading stops early.
const std::string& deflatedText()
{
    static const std::string text = std::string(3000, 'x') + "deflated end";
    return text;
}

// A table as a library carries it: stored and deflated images below folders.
kvo::util::EmbeddedTable table()
{
    // Static because the entry below keeps a pointer into this string's buffer, and declared first
    // because its size goes into that entry.
    static const std::string deflated = deflate(deflatedText());
    // Built at the first call and shared by later ones. Type 7 of texts/odd.bin is there to be
    // refused by open().
    static const EmbeddedEntry entries[] = {
        {reinterpret_cast<const unsigned char*>(missingImage), sizeof missingImage - 1, EmbeddedEntry::Stored,
         L"images/Missing_CA.png"},
        {reinterpret_cast<const unsigned char*>(pictureA), sizeof pictureA - 1, EmbeddedEntry::Stored, L"images/a.png"},
        {reinterpret_cast<const unsigned char*>(pictureB), sizeof pictureB - 1, EmbeddedEntry::Stored,
         L"images/sub/b.png"},
        {reinterpret_cast<const unsigned char*>(deflated.data()), static_cast<uint32_t>(deflated.size()),
         EmbeddedEntry::Deflated, L"texts/long.txt"},
        {reinterpret_cast<const unsigned char*>(notes), sizeof notes - 1, 7, L"texts/odd.bin"},
        {reinterpret_cast<const unsigned char*>(notes), sizeof notes - 1, EmbeddedEntry::Stored, L"notes.txt"},
    };
    // The count follows the rows, but the parser tests expect paths in table order, so a row added
    // or moved changes their lists.
    return {entries, sizeof entries / sizeof entries[0]};
}

// Goes through extractToStream() rather than open(), so that both ways to an entry's contents are
// covered.
std::string readAll(kvo::util::Archive& archive, const WindowsPath& path)
{
    MemoryStream output(4096);
    archive.extractToStream(path, output);
    return archivetest::contentsOf(output);
}

} // namespace

TEST(EmbeddedArchive, LookupIgnoresCaseAndSeparator)
{
    EmbeddedArchive archive(table());
    // The table spells this name images/Missing_CA.png. The first path differs in the separator,
    // the third in case, the second in both.
    for (const wchar_t* path : {L"images\\Missing_CA.png", L"IMAGES\\missing_ca.png", L"images/MISSING_ca.PNG"}) {
        EXPECT_TRUE(archive.isFile(path)) << path;
        EXPECT_EQ(readAll(archive, path), missingImage) << path;
    }
    EXPECT_FALSE(archive.isFile(L"images\\Missing_DE.png"));
    // A folder exists only as the beginning of entry paths; it is no entry and so no file.
    EXPECT_FALSE(archive.isFile(L"images"));
}

TEST(EmbeddedArchive, StoredAndDeflatedEntriesReadAsTheirFiles)
{
    EmbeddedArchive archive(table());
    EXPECT_EQ(readAll(archive, L"images\\a.png"), pictureA);
    EXPECT_EQ(readAll(archive, L"texts\\long.txt"), deflatedText());

    SmartItem<kvo::base::StreamBase> stream = archive.open(L"texts\\LONG.txt");
    std::vector<char> buffer(deflatedText().size() + 10);
    uint32_t total = 0;
    // The position moves by the count returned, so short reads are fine, and a count of 0 ends the
    // loop. At 100 bytes a call, the 3,012 bytes take at least 31 reads.
    for (uint32_t got; (got = stream->read(buffer.data() + total, 100)) > 0;)
        total += got;
    EXPECT_EQ(std::string(buffer.data(), total), deflatedText());
}

TEST(EmbeddedArchive, MissingEntryAndUnknownTypeAreReported)
{
    EmbeddedArchive archive(table());
    try {
        archive.open(L"images\\none.png");
        // FAIL() leaves the test function, so the second half runs only if this open() threw.
        FAIL() << "no exception";
    } catch (const kvo::Exception& error) {
        // Messages are told apart by the address of their constant, not by their text.
        EXPECT_EQ(error.getMessage(), &kvo::util::msg::FileNotFound);
        EXPECT_EQ(error.getArguments()->getArgument(0), L"\uE000images\\none.png");
    }
    try {
        // This path is in the table, so the exception must come from the entry's type and not from
        // the lookup.
        archive.open(L"texts\\odd.bin");
        FAIL() << "no exception";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::util::msg::TypeNotSupported);
    }
}

TEST(EmbeddedArchive, IsReadOnlyAndNamedEmbeddedArchive)
{
    EmbeddedArchive archive(table());
    EXPECT_EQ(archive.getPath().toWString(), L"Embedded Archive");
    EXPECT_EQ(archive.getFlags(), kvo::util::Archive::ReadOnly);
    EXPECT_FALSE(archive.open(L"images\\a.png", 4));   // writing modes give no stream
    // These calls return nothing that is checked; they must not throw, and the lookup at the end
    // must still succeed after them.
    archive.commit();
    archive.close();
    archive.reopen(8);   // flags are ignored: the table stays readable
    EXPECT_TRUE(archive.isFile(L"notes.txt"));
}

TEST(EmbeddedArchiveHandler, WritingOperationsDoNothing)
{
    // The two calls of table() give a matching pointer and count, because both refer to the one
    // static array.
    kvo::util::EmbeddedArchiveHandler handler(table().first, table().count);
    EXPECT_FALSE(handler.create(L"new.txt"));
    EXPECT_TRUE(handler.getFullPath(L"notes.txt").toWString().empty());
    EXPECT_TRUE(handler.getRootPath().toWString().empty());
    // Neither call reports a result, so their lack of effect shows only in the lookups of the old
    // and the new name.
    handler.remove(L"notes.txt");
    handler.rename(L"notes.txt", L"other.txt");
    EXPECT_TRUE(handler.isFile(L"notes.txt"));
    EXPECT_FALSE(handler.isFile(L"other.txt"));
    // False although entries lie below images: the handler does not derive folders from paths.
    EXPECT_FALSE(handler.isDirectory(L"images"));
}

TEST(EmbeddedArchiveHandler, CopiesEntriesIntoFilesAndOtherArchives)
{
    kvo::test::TempDir temp;
    kvo::util::EmbeddedArchiveHandler handler(table().first, table().count);
    // The test does not create the folder out, so the extraction has to.
    const WindowsPath target = ziptest::windowsPathOf(temp.file("out/long.txt"));
    handler.extractFile(L"texts\\long.txt", target, 0);
    EXPECT_EQ(ziptest::readNative(temp.file("out/long.txt")), deflatedText());

    // The target path is independent of the source path: images\a.png arrives as pics\a.png in the
    // other handler.
    kvo::util::DirectoryHandler folder(ziptest::windowsPathOf(temp.file("copy")), false);
    handler.copyTo(L"images\\a.png", folder, L"pics\\a.png", 0);
    EXPECT_EQ(ziptest::readNative(temp.file("copy/pics/a.png")), pictureA);
}

TEST(EmbeddedArchiveParser, WalksFoldersWithExactCaseAndPatterns)
{
    EmbeddedArchive archive(table());
    // Without recursion images\sub\b.png is left out. The order is that of the table, not
    // alphabetical.
    EXPECT_EQ(listAll(archive.createParser(L"images", L"*.png", false)),
              (std::vector<std::wstring>{L"images\\Missing_CA.png", L"images\\a.png"}));
    EXPECT_EQ(listAll(archive.createParser(L"images", L"*.png", true)),
              (std::vector<std::wstring>{L"images\\Missing_CA.png", L"images\\a.png", L"images\\sub\\b.png"}));
    EXPECT_EQ(listAll(archive.createParser(L"images", L"sub\\*", true)),
              (std::vector<std::wstring>{L"images\\sub\\b.png"}));   // matched against the rest below the folder
    // A backslash at the end of the folder makes no difference.
    EXPECT_EQ(listAll(archive.createParser(L"images\\", L"a.*", false)), (std::vector<std::wstring>{L"images\\a.png"}));
    // Unlike isFile(), the parser compares the folder with exact case, so Images finds nothing.
    EXPECT_TRUE(listAll(archive.createParser(L"Images", L"", true)).empty());
    // An empty folder means the root and an empty pattern accepts every name; without recursion
    // only the entry outside any folder remains.
    EXPECT_EQ(listAll(archive.createParser(L"", L"", false)), (std::vector<std::wstring>{L"notes.txt"}));
    EXPECT_EQ(listAll(archive.createParser(L"", L"", true)),
              (std::vector<std::wstring>{L"images\\Missing_CA.png", L"images\\a.png", L"images\\sub\\b.png",
                                         L"texts\\long.txt", L"texts\\odd.bin", L"notes.txt"}));
}

TEST(EmbeddedArchiveParser, EqualWhenAtTheSameEntry)
{
    const auto t = table();
    kvo::util::EmbeddedArchiveParser first(t.first, t.first + t.count, L"images", L"", false);
    kvo::util::EmbeddedArchiveParser second(t.first, t.first + t.count, L"images", L"", false);
    // Two separate objects are equal here because they stand at the same place in the same table.
    // One step by either breaks that, and the same step by the other restores it.
    EXPECT_TRUE(first.isEqual(second));
    second.advance();
    EXPECT_FALSE(first.isEqual(second));
    first.advance();
    EXPECT_TRUE(first.isEqual(second));
    EXPECT_FALSE(first.isDirectory());

    // A parser of another class cannot be compared by position, so isEqual() throws instead of
    // answering false.
    kvo::os::FileSystemParser other(L"C:\\", false);
    EXPECT_THROW(first.isEqual(other), kvo::FatalException);
}
