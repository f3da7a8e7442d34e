// The reader over cut-short and bit-flipped archives: an error of the framework, or the
// right bytes, never a crash and never wrong data.
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"

#include <gtest/gtest.h>

#include <map>

using namespace ziptest;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Zipfile;

namespace {

// Stored and deflated entries of Python's zipfile, plain and encrypted ones of the system.
class DamagedArchives : public ::testing::Test
{
protected:
    // Builds one archive in two steps, so that the reader meets entries from two writers. Python
    // makes the first two entries, then Zipfile opens those bytes in memory and adds two more. The
    // result in m_bytes is what each test copies and damages.
    void SetUp() override
    {
        const std::string script =
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    z.writestr(zipfile.ZipInfo('stored.txt'), b'0123456789' * 50, compress_type=zipfile.ZIP_STORED)\n"
            "    z.writestr(zipfile.ZipInfo('deflated.txt'), b'abcdefgh' * 300, compress_type=zipfile.ZIP_DEFLATED)\n";
        writeNative(m_dir.file("make.py"), script);
        std::string output;
        ASSERT_EQ(run("python3 '" + m_dir.file("make.py") + "' '" + m_dir.file("base.zip") + "'", &output), 0)
            << output;
        const std::string base = readNative(m_dir.file("base.zip"));
        SmartItem<MemoryStream> archive(new MemoryStream(4096));
        archive->write(base.data(), static_cast<uint32_t>(base.size()));
        {
            // Opening over existing bytes keeps the entries already there. The block makes sure
            // that this Zipfile is gone before the bytes are copied out.
            SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
            addEntry(*zip, L"secret.bin", sample(3000, 4), "secret");
            addEntry(*zip, L"plain.bin", sample(700, 8));
            zip->finish();
        }
        m_bytes.assign(archive->getData(), archive->getDataSize());
        std::string stored;
        for (int i = 0; i < 50; ++i)
            stored += "0123456789";
        std::string deflated;
        for (int i = 0; i < 300; ++i)
            deflated += "abcdefgh";
        // Keyed by entry name, so readAll can compare whatever it manages to read, in whichever
        // order the directory lists it.
        m_expected = {{L"stored.txt", stored}, {L"deflated.txt", deflated},
                      {L"secret.bin", sample(3000, 4)}, {L"plain.bin", sample(700, 8)}};
    }

    // Reads every entry of the bytes; counts the entries read to the end.
    int readAll(const std::string& bytes)
    {
        // Only kvo::Exception is caught below. Any other exception leaves this method and fails
        // the test, which is how "an error of the framework" is told apart from other failures.
        int complete = 0;
        try {
            SmartItem<MemoryStream> archive(new MemoryStream(4096));
            archive->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
            SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
            const uint32_t count = zip->getEntryCount();
            for (uint32_t i = 0; i < count; ++i) {
                const WindowsPath name = zip->getEntryName(i);
                try {
                    // Whether a password is given depends on the flag in the possibly damaged
                    // record, so a flipped flag also sends an entry down the wrong path, where it
                    // must be refused or still give the right bytes.
                    const std::string data = readEntry(*zip, name.toWString(),
                                                       zip->isEncrypted(name) ? "secret" : nullptr);
                    const auto expected = m_expected.find(name.toWString());
                    // A flipped bit may have changed the name itself. Such an entry has no
                    // expected contents and is only read, not compared.
                    if (expected != m_expected.end()) {
                        EXPECT_EQ(data, expected->second) << "entry " << i;
                    }
                    ++complete;
                } catch (const kvo::Exception&) {
                    // a damaged entry is refused; the others are still tried
                }
            }
            // The result is not checked: on damaged bytes either answer is possible, and the call
            // only has to return or raise a framework error.
            zip->testEntries(pw("secret"));
        } catch (const kvo::Exception&) {
            // a damaged directory is refused
        }
        return complete;
    }

    kvo::test::TempDir m_dir;
    std::string m_bytes;
    std::map<std::wstring, std::string> m_expected;
};

} // namespace

TEST_F(DamagedArchives, TheUndamagedArchiveReadsCompletely)
{
    // Guards the other tests: if the sound archive could not be read, they would pass without
    // comparing anything. The four are the two entries from Python and the two added by Zipfile.
    EXPECT_EQ(readAll(m_bytes), 4);
}

TEST_F(DamagedArchives, CutShortArchivesGiveErrorsOrRightBytes)
{
    // Tries each length from 0 to one byte short of the whole. The count that readAll returns is
    // ignored; the comparisons inside it are the test.
    for (size_t length = 0; length < m_bytes.size(); ++length) {
        SCOPED_TRACE(length);
        readAll(m_bytes.substr(0, length));
    }
}

TEST_F(DamagedArchives, BitFlipsGiveErrorsOrRightBytes)
{
    for (size_t at = 0; at < m_bytes.size(); ++at) {
        // One flip for each byte, with the bit moving along: byte 0 gets bit 0, byte 7 gets bit 7,
        // byte 8 gets bit 0 again. This touches every byte without trying all eight bits of each.
        const int bit = static_cast<int>(at % 8);
        SCOPED_TRACE(testing::Message() << "byte " << at << " bit " << bit);
        std::string damaged = m_bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        readAll(damaged);
    }
}

TEST_F(DamagedArchives, DamagedEntryDataIsACorruptZipFile)
{
    // A byte inside the stored entry's data: the size is right, the CRC-32 is not.
    const size_t at = m_bytes.find("0123456789") + 5;
    std::string damaged = m_bytes;
    // stored.txt comes first and is not compressed, so the first match is its data, and the digit
    // 5 turns into an X.
    damaged[at] = 'X';
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    archive->write(damaged.data(), static_cast<uint32_t>(damaged.size()));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(raisedText([&] { readEntry(*zip, L"stored.txt"); }), L"Corrupt zip file.");
    // testEntries reports the damage by returning false, where reading the entry raises an error.
    EXPECT_FALSE(zip->testEntries(pw("secret")));
}

TEST_F(DamagedArchives, ABadLocalSignatureIsACorruptZipFile)
{
    std::string damaged = m_bytes;
    damaged[0] = 'X';   // the first local header
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    archive->write(damaged.data(), static_cast<uint32_t>(damaged.size()));
    // The central directory is intact, so opening succeeds; the bad signature is met only when the
    // entry is read.
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(raisedText([&] { readEntry(*zip, L"stored.txt"); }), L"Corrupt zip file.");
}

TEST_F(DamagedArchives, AnEncryptedEntryShorterThanItsHeaderIsRefused)
{
    // Set the central compressed size of secret.bin to 5.
    std::string damaged = m_bytes;
    // The end record is 22 bytes long when there is no archive comment, and the offset of the
    // central directory stands at byte 16 of it.
    const size_t end = damaged.size() - 22;
    size_t record = get32(damaged, end + 16);
    // Walks the directory record by record. The assertion ends the test if a step does not land on
    // a record's signature.
    for (;;) {
        ASSERT_EQ(get32(damaged, record), 0x02014B50u);
        const uint16_t nameLength = get16(damaged, record + 28);
        if (damaged.compare(record + 46, nameLength, "secret.bin") == 0)
            break;
        // A record is 46 fixed bytes followed by the name, the extra field and the comment, whose
        // lengths stand at 28, 30 and 32. With a ten-letter name and nothing else, the step is 56.
        record += 46 + nameLength + get16(damaged, record + 30) + get16(damaged, record + 32);
    }
    // The compressed size is a little-endian 32-bit field, so 5 is written as 5, 0, 0, 0. That is
    // less than the 12 bytes of the encryption header alone.
    damaged[record + 20] = 5;
    damaged[record + 21] = damaged[record + 22] = damaged[record + 23] = 0;
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    archive->write(damaged.data(), static_cast<uint32_t>(damaged.size()));
    SmartItem<Zipfile> zip(new Zipfile(archive.get(), false));
    EXPECT_EQ(raisedText([&] { readEntry(*zip, L"secret.bin", "secret"); }), L"Corrupt zip file.");
}
