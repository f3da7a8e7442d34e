/*
 * Tests reading and writing ZIP archives held in memory, from the conversion of dates and names up
 * to whole archives. Most tests write entries through one Zipfile, finish it, and open a second
 * one over the same MemoryStream, so that what is checked comes from the stored bytes and not from
 * the writer's memory. Others look at fixed offsets in those bytes, or build or damage records by
 * hand. A Zipfile has one current entry at a time; ZipfileStream only forwards to it, so opening
 * another entry also changes what an existing stream reads.
 */
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"

#include "kvo/util/centralzipdir.h"

#include <gtest/gtest.h>

using namespace ziptest;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Zipfile;

TEST(DosDateTime, ConvertsBothWaysInLocalTime)
{
    uint16_t date = 0;
    uint16_t time = 0;
    kvo::util::toDosDateTime(kvo::AnsiTime(13, 21, 28, 2024, 5, 17), date, time);
    // Hours, minutes and half the seconds are packed as 13 << 11 | 21 << 5 | 14, which is 0x6AAE.
    // Seconds are kept in steps of two, so only an even value such as 28 comes back unchanged.
    EXPECT_EQ(time, 0x6AAE);
    // The year is counted from 1980, so 2024 is stored as 44.
    EXPECT_EQ(date, ((2024 - 1980) << 9) | (5 << 5) | 17);
    const kvo::AnsiTime back = kvo::util::fromDosDateTime(date, time);
    EXPECT_EQ(back.getHour(), 13);
    EXPECT_EQ(back.getMinute(), 21);
    EXPECT_EQ(back.getSecond(), 28);
    EXPECT_EQ(back.getYear(), 2024);
    EXPECT_EQ(back.getMonth(), 5);
    EXPECT_EQ(back.getDay(), 17);
}

TEST(ZipNames, ConvertBetweenPathsAndStoredNames)
{
    // A leading ".\" is dropped, as the stored name is relative to the archive's root anyway.
    EXPECT_EQ(kvo::util::toZipName(WindowsPath(L".\\x.txt")), "x.txt");
    EXPECT_EQ(kvo::util::toZipName(WindowsPath(L"sub\\a.txt")), "sub/a.txt");
    const struct { const char* stored; const wchar_t* path; } cases[] = {
        {"dir/", L"dir"},
        {"sub/a.txt", L"sub\\a.txt"},
        {"plain", L"plain"},
    };
    for (const auto& c : cases) {
        WindowsPath path;
        // The first case ends in a slash, the mark of a folder entry in a ZIP; the path comes back
        // without it.
        kvo::util::fromZipName(c.stored, path);
        EXPECT_EQ(path.toWString(), c.path) << c.stored;
    }
}

TEST(Zipfile, EntriesWrittenReadBackPlainAndEncrypted)
{
    SmartItem<MemoryStream> archive(new MemoryStream(65536));
    const std::string big = sample(200000);
    {
        // The writer has its own block and is gone before the archive is opened again, so the
        // reader has to find everything in the bytes.
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"plain.txt", "hello plain");
        addEntry(*zip, L"dir\\secret.bin", big, "secret");
        // An encrypted entry without contents still has data in the archive, namely its encryption
        // header and an empty deflate stream, and must read back as empty.
        addEntry(*zip, L"empty", "", "secret");
        zip->finish();
    }
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(zip->getEntryCount(), 3u);
    EXPECT_EQ(readEntry(*zip, L"plain.txt"), "hello plain");
    EXPECT_EQ(readEntry(*zip, L"DIR\\SECRET.BIN", "secret"), big);   // names match without case
    EXPECT_EQ(readEntry(*zip, L"empty", "secret"), "");
    EXPECT_TRUE(zip->isEncrypted(WindowsPath(L"dir\\secret.bin")));
    EXPECT_FALSE(zip->isEncrypted(WindowsPath(L"plain.txt")));
    // One password serves the mixed archive: plain entries are tested without need of it.
    EXPECT_TRUE(zip->testEntries(pw("secret")));
    EXPECT_TRUE(zip->checkPassword(pw("secret"), false));
}

TEST(Zipfile, PlainEntriesCarryTheirSizesInTheLocalHeaderEncryptedOnesInADescriptor)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"a", "aaaa");
        addEntry(*zip, L"b", "", "pw");
        zip->finish();
    }
    const std::string bytes(archive->getData(), archive->getDataSize());
    // Entry a: flags 0, CRC and sizes in place, no descriptor.
    EXPECT_EQ(get32(bytes, 0), 0x04034B50u);
    // The local header is read by its fixed offsets: version at 4, flags at 6, method at 8, CRC-32
    // at 14, compressed size at 18, size at 22, and the name from 30 on. Method 8 is deflate.
    EXPECT_EQ(get16(bytes, 4), 10);
    EXPECT_EQ(get16(bytes, 6), 0);
    EXPECT_EQ(get16(bytes, 8), 8);
    // The compressed size depends on the deflate library, so it is taken from the header and then
    // used to find where entry b begins.
    const uint32_t sizeA = get32(bytes, 18);
    EXPECT_EQ(get32(bytes, 22), 4u);
    EXPECT_NE(get32(bytes, 14), 0u);
    // Entry b follows at once: flags 9, zeros in the header, descriptor behind the data.
    const size_t b = 30 + 1 + sizeA;
    EXPECT_EQ(get32(bytes, b), 0x04034B50u);
    // 9 is bit 0, encrypted, together with bit 3, sizes in a descriptor behind the data.
    EXPECT_EQ(get16(bytes, b + 6), 9);
    EXPECT_EQ(get32(bytes, b + 14), 0u);
    EXPECT_EQ(get32(bytes, b + 18), 0u);
    const size_t data = b + 31;
    const size_t descriptor = data + 12 + 2;   // the header and an empty deflate stream
    // The descriptor is written without a signature: CRC-32 at 0, compressed size at 4, size at 8,
    // twelve bytes in all. The compressed size counts the encryption header, 12 + 2 = 14.
    EXPECT_EQ(get32(bytes, descriptor + 4), 14u);
    EXPECT_EQ(get32(bytes, descriptor + 8), 0u);
    EXPECT_EQ(get32(bytes, descriptor + 12), 0x02014B50u);   // the central directory is next
}

TEST(Zipfile, DirectoryListsEntriesSortedWithoutRegardToCase)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"b.txt", "b");
        addEntry(*zip, L"A.txt", "a");
        addEntry(*zip, L"c\\d.txt", "d");
        zip->finish();
    }
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    ASSERT_EQ(zip->getEntryCount(), 3u);
    // The entries were added as b, A, c and come back as A, b, c. A plain comparison of letters
    // would also put A first, but the lower bound below depends on case being ignored.
    EXPECT_EQ(zip->getEntryName(0).toWString(), L"A.txt");
    EXPECT_EQ(zip->getEntryName(1).toWString(), L"b.txt");
    EXPECT_EQ(zip->getEntryName(2).toWString(), L"c\\d.txt");
    const std::string bytes(archive->getData(), archive->getDataSize());
    // The archive holds the forward slash that the ZIP format asks for, while getEntryName gives
    // the backslash of a Windows path.
    EXPECT_NE(bytes.find("c/d.txt"), std::string::npos);
    // "B" sorts behind A.txt and before b.txt, so the first entry not less than it is number 1.
    EXPECT_EQ(zip->lowerBound(WindowsPath(L"B")), 1u);
}

TEST(Zipfile, PasswordsAreCheckedAndAWrongOneNeverGivesData)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    const std::string data = sample(5000);
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"x", data, "secret");
        zip->finish();
    }
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(raisedText([&] { readEntry(*zip, L"x"); }), L"No password.");
    // A wrong password passes the check byte once in 256 times; its data must then fail.
    int badPassword = 0;
    // Either error is accepted for a single try. For all twenty to pass the check byte the chance
    // is 1 in 256 to the power of 20, so at least one "Bad password." can be relied on below.
    for (int i = 0; i < 20; ++i) {
        const std::string wrong = "wrong" + std::to_string(i);
        const std::wstring text = raisedText([&] { readEntry(*zip, L"x", wrong.c_str()); });
        if (text == L"Bad password.")
            ++badPassword;
        else
            EXPECT_EQ(text, L"Corrupt zip file.") << wrong;
    }
    EXPECT_GT(badPassword, 0);
    EXPECT_EQ(readEntry(*zip, L"x", "secret"), data);
}

TEST(Zipfile, ReadingTwiceAndPastTheEnd)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"one", "first entry");
        addEntry(*zip, L"two", "second entry");
        zip->finish();
    }
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    // Mode 1 opens an existing entry for reading; the empty password will do for a plain one.
    zip->open(WindowsPath(L"one"), 1, {});
    char buffer[64];
    // Leaves the first entry half read, so the next open has to drop that state as well.
    EXPECT_EQ(zip->read(buffer, 5), 5u);
    zip->open(WindowsPath(L"two"), 1, {});   // closes the first
    // Asking for more than is left gives what there is, the 12 bytes of "second entry". Further
    // reads give 0 each time and raise no error.
    EXPECT_EQ(zip->read(buffer, 64), 12u);
    EXPECT_EQ(zip->read(buffer, 64), 0u);
    EXPECT_EQ(zip->read(buffer, 64), 0u);
    EXPECT_EQ(zip->getPosition(), 12u);
    EXPECT_EQ(zip->getCurrentSize(), 12u);
    // Each open starts at the beginning again, both for the entry abandoned half way and for one
    // read to its end.
    EXPECT_EQ(readEntry(*zip, L"one"), "first entry");
    EXPECT_EQ(readEntry(*zip, L"one"), "first entry");
}

TEST(Zipfile, ErrorsOfOpening)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    addEntry(*zip, L"a", "a");
    // "A" collides with "a" because names match without case. The expected texts keep their
    // placeholder, as raisedText does not fill in the file name.
    EXPECT_EQ(raisedText([&] { addEntry(*zip, L"A", "again"); }), L"File '[%1|Filename]' already exists.");
    // The entry exists, so it is mode 2 that is refused here; the next line shows the different
    // error for a name that is missing.
    EXPECT_EQ(raisedText([&] { zip->open(WindowsPath(L"a"), 2, {}); }), L"Unable to open file '[%1|Filename]'.");
    EXPECT_EQ(raisedText([&] { zip->open(WindowsPath(L"b"), 1, {}); }), L"File '[%1|Filename]' not found.");
    EXPECT_EQ(raisedText([&] { zip->getCrc(WindowsPath(L"b")); }), L"File '[%1|Filename]' not found.");
}

TEST(Zipfile, FilePropertiesComeFromTheRecord)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    addEntry(*zip, L"archived", "x", nullptr, 0x2020);
    addEntry(*zip, L"normal", "x", nullptr, 0x80);
    kvo::os::FileProperties properties;
    // The archive is not finished yet: the properties come from the record that the open Zipfile
    // already holds for the entry.
    zip->getFileProperties(WindowsPath(L"archived"), properties);
    EXPECT_EQ(properties.getAttributes(), 0x2020u);
    // The same object is filled again, so the attributes of the first entry must be replaced and
    // not added to.
    zip->getFileProperties(WindowsPath(L"normal"), properties);
    EXPECT_EQ(properties.getAttributes(), 0x80u);
    const kvo::AnsiTime time = properties.getLastWriteTime();
    EXPECT_EQ(time.getYear(), 2024);
    EXPECT_EQ(time.getSecond(), 28);
}

TEST(Zipfile, OpeningASecondEntryForWritingFinishesTheFirst)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        kvo::os::FileProperties properties;
        zip->openWriteStream(WindowsPath(L"first"), {}, properties);
        zip->write("11111", 5);
        // No close comes before this call. It has to complete the data and record of "first"
        // before "second" can start, otherwise their bytes would mix.
        zip->openWriteStream(WindowsPath(L"second"), pw("pw"), properties);
        zip->write("22222", 5);
    }   // the destructor finishes the open entry and writes the directory
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_TRUE(zip->testEntries(pw("pw")));
    EXPECT_EQ(readEntry(*zip, L"first"), "11111");
    EXPECT_EQ(readEntry(*zip, L"second", "pw"), "22222");
}

TEST(Zipfile, AnArchiveAppendedBehindOtherDataUsesAbsoluteOffsets)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    const std::string stub = sample(1000, 7);
    archive->write(stub.data(), 1000);
    {
        // The second argument is true because the stream already holds data that is not a ZIP; the
        // entries go behind it.
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), true));
        addEntry(*zip, L"payload", "inside");
        addEntry(*zip, L"__info__", "script", "pw");
        zip->finish();
    }
    const std::string bytes(archive->getData(), archive->getDataSize());
    EXPECT_EQ(bytes.substr(0, 1000), stub);
    EXPECT_EQ(get32(bytes, 1000), 0x04034B50u);
    // Goes backwards from the end: the last 22 bytes are the end record, as there is no comment,
    // and byte 16 of it gives the place of the central directory.
    const size_t end = bytes.size() - 22;
    EXPECT_EQ(get32(bytes, end), 0x06054B50u);
    const uint32_t directory = get32(bytes, end + 16);
    EXPECT_EQ(get32(bytes, directory), 0x02014B50u);
    // Steps over the first record by its 46 fixed bytes and its name; this relies on the writer
    // adding no extra field or comment.
    const size_t second = directory + 46 + get16(bytes, directory + 28);
    // Byte 42 of a central record is the offset of the entry's local header, counted here from the
    // start of the whole stream, stub included.
    const uint32_t offsets[] = {get32(bytes, directory + 42), get32(bytes, second + 42)};
    // The directory is sorted by name and not by position, so the smaller offset is taken as the
    // first entry written, whichever record holds it.
    EXPECT_EQ(std::min(offsets[0], offsets[1]), 1000u);   // the first entry written
    EXPECT_GT(std::max(offsets[0], offsets[1]), 1000u);

    // Reading needs no such flag: the stored offsets already count the 1000 bytes in front.
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(readEntry(*zip, L"payload"), "inside");
    EXPECT_EQ(readEntry(*zip, L"__info__", "pw"), "script");
}

TEST(CentralZipDir, FindsNoEndRecordInDataWithoutOne)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    const std::string data = sample(5000, 3);
    archive->write(data.data(), 5000);
    EXPECT_EQ(raisedText([&] { SmartItem<Zipfile> zip(new Zipfile(archive.get(), false)); }), L"Wrong format.");

    SmartItem<MemoryStream> tiny(new MemoryStream(64));
    // Two bytes are less than the signature alone, so the search must also cope with data shorter
    // than an end record.
    tiny->write("PK", 2);
    EXPECT_EQ(raisedText([&] { SmartItem<Zipfile> zip(new Zipfile(tiny.get(), false)); }), L"Wrong format.");
}

TEST(CentralZipDir, SkipsAnEndSignatureWhoseDirectoryOffsetLeadsNowhere)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    std::string data = sample(6000, 5);
    // A decoy end record in the last block, its directory offset pointing at plain data.
    const char decoy[] = "PK\x05\x06\0\0\0\0\1\0\1\0\x10\0\0\0\x20\0\0\0\0\0";
    // The decoy has a valid signature and claims one entry and a directory of 16 bytes at offset
    // 32, where only sample data lies. The signature alone is therefore not enough; the directory
    // it leads to must be checked too. The length 22 is given explicitly because the bytes contain
    // zeros.
    data.replace(5500, 22, decoy, 22);
    archive->write(data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_EQ(raisedText([&] { SmartItem<Zipfile> zip(new Zipfile(archive.get(), false)); }), L"Wrong format.");
}

TEST(CentralZipDir, KeepsTheWideCommentAndWritesItsByteLength)
{
    // An archive whose comment is "abc" in UTF-16LE, written by hand: no entries.
    std::string bytes("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x06\0", 22);
    // Three letters of two bytes each: the length field of the end record holds 6, the count of
    // bytes and not of letters.
    bytes += std::string("a\0b\0c\0", 6);
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    archive->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        EXPECT_EQ(zip->getComment(), L"abc");
        // Adding an entry makes finish write the directory and the end record anew, so the comment
        // has to be carried over and not just left in place.
        addEntry(*zip, L"new", "n");
        zip->finish();
    }
    const std::string written(archive->getData(), archive->getDataSize());
    EXPECT_EQ(written.substr(written.size() - 6), std::string("a\0b\0c\0", 6));
    // The length field is the last two bytes of the end record, directly before the 6 bytes of
    // comment, hence 8 from the end.
    EXPECT_EQ(get16(written, written.size() - 8), 6);
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(zip->getComment(), L"abc");
    EXPECT_EQ(readEntry(*zip, L"new"), "n");
}

TEST(CentralZipDir, RewritingTheDirectoryInPlaceLeavesNothingBehindTheEndRecord)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"a", "a");
        zip->finish();
    }
    // Stale bytes behind the end record, as a longer old directory would leave them.
    archive->setPosition(archive->getSize());
    // Longer than the entry and directory written next, so unless the rest is cut off, some of
    // these bytes would still lie behind the new end record.
    const std::string stale(300, 'S');
    archive->write(stale.data(), 300);
    // Found by the block search now; then the directory is written again.
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"b", "b");
        zip->finish();
    }
    const std::string bytes(archive->getData(), archive->getDataSize());
    // Without a comment the end record must be exactly the last 22 bytes of the archive.
    EXPECT_EQ(get32(bytes, bytes.size() - 22), 0x06054B50u);
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(zip->getEntryCount(), 2u);
    EXPECT_EQ(readEntry(*zip, L"a"), "a");
}

TEST(CentralZipDir, RefusesAnEntryBeyondWhatTheCountFieldsHold)
{
    // A directory of 65,535 records of four-letter names and its end record; no data is needed
    // to count.
    std::string bytes;
    // Each record is 4 + 24 + 2 + 16 = 46 fixed bytes, nearly all zero, and a name of 4, so 50
    // bytes. All of them together take 3,276,750 bytes.
    for (uint32_t i = 0; i < 65535; ++i) {
        std::string record("PK\x01\x02", 4);
        record.append(24, '\0');
        record += std::string("\x04\0", 2);   // name length 4
        record.append(16, '\0');
        // Writes i in base 26 with the lowest digit first: 0 is "aaaa" and 27 is "bbaa". Four
        // letters give 456,976 names, so no two records share one.
        for (uint32_t n = i, k = 0; k < 4; ++k, n /= 26)
            record += static_cast<char>('a' + n % 26);
        bytes += record;
    }
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    // Both count fields are 0xFFFF, which is 65535, the largest number that their 16 bits can
    // hold.
    std::string end("PK\x05\x06\0\0\0\0\xFF\xFF\xFF\xFF", 12);
    for (int i = 0; i < 4; ++i)
        end += static_cast<char>((size >> (8 * i)) & 0xFF);
    // Four zero bytes put the directory at offset 0, since the records start the archive, and two
    // more say that there is no comment.
    end.append(6, '\0');
    bytes += end;
    SmartItem<MemoryStream> archive(new MemoryStream(1 << 20));
    archive->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(zip->getEntryCount(), 65535u);
    // The entry has to be refused with an error of its own, as one more would turn the 16-bit
    // count into 0.
    EXPECT_EQ(raisedText([&] { addEntry(*zip, L"one more", "x"); }),
              L"The zip file can not hold more than 65535 entries.");
}

TEST(ZipfileStream, ReadsAndWritesTheOpenEntryOfItsZipfile)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    const std::string data = sample(10000, 2);
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        kvo::os::FileProperties properties;
        zip->openWriteStream(WindowsPath(L"through.bin"), pw("pw"), properties);
        // The stream wraps the Zipfile and not one entry, so the entry must be opened first.
        SmartItem<kvo::util::ZipfileStream> stream(new kvo::util::ZipfileStream(zip.get()));
        stream->write(data.data(), 4000);
        // While writing, the size is the number of bytes taken so far and grows with each write.
        EXPECT_EQ(stream->getSize(), 4000u);
        stream->write(data.data() + 4000, 6000);
        EXPECT_EQ(stream->getPosition(), 0u);   // nothing read while writing
        stream->close();
        // Closing the stream finishes the entry in the Zipfile too, which is then free for the
        // next one.
        EXPECT_FALSE(zip->isOpen());
        addEntry(*zip, L"other", "other entry");
        zip->finish();
    }
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    zip->open(WindowsPath(L"through.bin"), 1, pw("pw"));
    SmartItem<kvo::util::ZipfileStream> stream(new kvo::util::ZipfileStream(zip.get()));
    EXPECT_EQ(stream->getSize(), 10000u);
    SmartItem<MemoryStream> copy(new MemoryStream(4096));
    // The read loop ends when the entry gives 0 bytes, so the count returned is the size of the
    // whole entry.
    EXPECT_EQ(copy->copyFrom(*stream, 4096), 10000u);
    EXPECT_EQ(std::string(copy->getData(), copy->getDataSize()), data);
    EXPECT_EQ(stream->getPosition(), 10000u);

    // The stream always works on the current entry, also one opened after it.
    zip->open(WindowsPath(L"other"), 1, {});
    char buffer[32] = {};
    // Asks for 32 bytes and gets the 11 of the entry now open; the 10000 bytes read before do not
    // count against it.
    EXPECT_EQ(stream->read(buffer, sizeof(buffer)), 11u);
    EXPECT_EQ(std::string(buffer, 11), "other entry");
}

TEST(Zipfile, ReadingOrWritingWithoutAnOpenEntryIsABrokenInvariant)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    char c = 0;
    // Raised as a FatalException, because calling these without an open entry is a mistake in the
    // calling code and not a damaged archive.
    EXPECT_THROW(zip->read(&c, 1), kvo::FatalException);
    EXPECT_THROW(zip->write(&c, 1), kvo::FatalException);
}

TEST(ZipfileStream, ReadBoundIsWhatTheEntryDataCanGiveNotWhatItsRecordClaims)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    const std::string data = sample(10000, 3);
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        addEntry(*zip, L"claims.bin", data, "pw");
        zip->finish();
    }
    // The central record claims 4 GiB - 1 bytes.
    const std::string bytes(archive->getData(), archive->getDataSize());
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // Puts the little-endian field at byte 20 together. Each char goes through uint8_t first,
    // since a negative char would otherwise fill the upper bits with ones.
    const uint32_t compressedSize = static_cast<uint8_t>(bytes[central + 20]) |
                                    static_cast<uint8_t>(bytes[central + 21]) << 8 |
                                    static_cast<uint8_t>(bytes[central + 22]) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(bytes[central + 23])) << 24;
    // Byte 24 of the central record is the uncompressed size. Only this field is changed, so the
    // entry's data and compressed size remain true.
    archive->setPosition(central + 24);
    archive->write("\xFF\xFF\xFF\xFF", 4);

    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    zip->open(WindowsPath(L"claims.bin"), 1, pw("pw"));
    SmartItem<kvo::util::ZipfileStream> stream(new kvo::util::ZipfileStream(zip.get()));
    EXPECT_EQ(stream->getSize(), 0xFFFFFFFFu);
    // Deflate can expand one byte to at most 1032, as a match of 258 bytes takes no less than two
    // bits. The extra byte and the extra 258 leave room for input and output in progress. For
    // 10,000 compressed bytes the limit is 10,321,290, far below the claimed 4 GiB.
    EXPECT_LE(stream->getReadBound(), (uint64_t(compressedSize) + 1) * 1032 + 258);
    // The bound may be generous but never too small: a caller sizing a buffer by it must have room
    // for all the real data.
    EXPECT_GE(stream->getReadBound(), data.size());
    char buffer[4000];
    ASSERT_EQ(stream->read(buffer, sizeof(buffer)), sizeof(buffer));
    // After 4000 bytes have been read, the remaining 6000 must still fit within the bound.
    EXPECT_GE(stream->getReadBound(), data.size() - sizeof(buffer));

    // Without damage the bound is the size still to come once the data is taken in.
    SmartItem<MemoryStream> plain(new MemoryStream(4096));
    {
        SmartItem<Zipfile> writer(new Zipfile(plain.get(), false));
        addEntry(*writer, L"small.txt", "twelve bytes");
        writer->finish();
    }
    SmartItem<Zipfile> reader(new Zipfile(plain.get(), false));
    reader->open(WindowsPath(L"small.txt"), 1, {});
    SmartItem<kvo::util::ZipfileStream> small(new kvo::util::ZipfileStream(reader.get()));
    EXPECT_EQ(small->getReadBound(), 12u);
    ASSERT_EQ(small->read(buffer, 5), 5u);
    // The bound shrinks with what has been read, 12 - 5 = 7.
    EXPECT_EQ(small->getReadBound(), 7u);
}

TEST(Zipfile, EntriesReadInTableOrderCostFewReadsOfTheArchive)
{
    // Stored as f0, f1, f2, ... and read sorted, f0, f1, f10, f100, f1000, f1001, ..., as the
    // installer walks its payload: the reads of the archive stream follow its blocks, not its entries.
    class CountingStream : public MemoryStream
    {
    public:
        CountingStream() : MemoryStream(65536) {}
        using MemoryStream::write;
        // Counts the calls and not the bytes: the test is about how often the archive is asked,
        // however much each read fetches.
        uint32_t read(void* buffer, uint32_t count) override
        {
            ++reads;
            return MemoryStream::read(buffer, count);
        }
        int reads = 0;
    };
    SmartItem<CountingStream> archive(new CountingStream);
    const int count = 3000;
    {
        SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
        // Odd numbers are encrypted and even ones plain, so both ways of reading alternate within
        // the same blocks.
        for (int i = 0; i < count; ++i)
            addEntry(*zip, L"f" + std::to_wstring(i), "entry " + std::to_string(i), i % 2 ? "secret" : nullptr);
        zip->finish();
    }
    // Discards the reads made while writing; from here on the count covers opening the archive and
    // reading all of its entries.
    archive->reads = 0;
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    ASSERT_EQ(zip->getEntryCount(), static_cast<uint32_t>(count));
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        const std::wstring name = zip->getEntryName(i).toWString();
        // The number in the name, "f10" giving 10, tells the contents and the password, because
        // the sorted position i differs from the order of writing.
        const int number = std::stoi(name.substr(1));
        ASSERT_EQ(readEntry(*zip, name, number % 2 ? "secret" : nullptr), "entry " + std::to_string(number));
    }
    // Fewer than 150 reads for 3000 entries. Even a single read for each entry would exceed this
    // twentyfold, so the limit holds only if neighbouring entries are served from blocks already
    // fetched.
    EXPECT_LT(archive->reads, count / 20) << "the archive's size is " << archive->getSize();
}
