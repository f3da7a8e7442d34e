// The system's archives against Info-ZIP's zip, unzip and zipinfo and Python's zipfile.
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"

#include <gtest/gtest.h>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::SmartItem;
using kvo::util::Zipfile;

namespace {

struct Entry
{
    // The name as the system takes it, with backslashes.
    const wchar_t* name;
    // The same name as other programs list it, with forward slashes.
    const char* stored;
    std::string data;
    // Null means that the entry is written without encryption.
    const char* password;
};

// Empty data appears with and without a password, because an encrypted entry holds bytes even when
// its content is empty. The order is deliberately not alphabetical, which lets the Python test see
// the sorting. Every call builds equal entries, so a test may call this again to compare.
std::vector<Entry> mixedEntries()
{
    return {
        {L"plain.txt", "plain.txt", "a plain text entry\r\n", nullptr},
        {L"docs\\big.bin", "docs/big.bin", sample(300000, 11), "secret"},
        {L"docs\\small.txt", "docs/small.txt", "encrypted", "secret"},
        {L"empty.dat", "empty.dat", "", "secret"},
        {L"zero.dat", "zero.dat", "", nullptr},
    };
}

void writeArchive(const std::string& native, const std::vector<Entry>& entries)
{
    SmartItem<FileStream> stream = openFile(native, FileStream::WriteTruncate);
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    for (const Entry& entry : entries)
        addEntry(*zip, entry.name, entry.data, entry.password);
    // finish() comes after the last entry. Archive and stream are then released on return, so the
    // outside programs find a complete file.
    zip->finish();
}

} // namespace

TEST(ZipInterop, InfoZipTestsTheSystemsArchives)
{
    kvo::test::TempDir dir;
    const std::string plain = dir.file("plain.zip");
    std::vector<Entry> entries = mixedEntries();
    // Only plain.txt and zero.dat are kept, so that this archive can be tested without giving
    // unzip a password.
    std::vector<Entry> unencrypted;
    for (const Entry& entry : entries)
        if (!entry.password)
            unencrypted.push_back(entry);
    writeArchive(plain, unencrypted);
    std::string output;
    EXPECT_EQ(run("unzip -t '" + plain + "'", &output), 0) << output;

    const std::string mixed = dir.file("mixed.zip");
    writeArchive(mixed, entries);
    // unzip -t unpacks each entry and compares its checksum. One -P serves the whole archive
    // because the encrypted entries share one password.
    EXPECT_EQ(run("unzip -t -P secret '" + mixed + "'", &output), 0) << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
    // The counter-check: if a wrong password also passed, the success above would say nothing
    // about the encryption.
    EXPECT_NE(run("unzip -t -P wrong '" + mixed + "'", &output), 0) << output;
}

TEST(ZipInterop, ZipinfoShowsDeflatedEntriesAndTheEncryptedOnesWithADescriptor)
{
    kvo::test::TempDir dir;
    const std::string archive = dir.file("info.zip");
    writeArchive(archive, mixedEntries());
    std::string output;
    ASSERT_EQ(run("zipinfo '" + archive + "'", &output), 0) << output;
    // Columns: attributes, made by version 0.0 on "fat", size, text/binary mark (upper case
    // when encrypted) with "l" for a data descriptor, method.
    for (const Entry& entry : mixedEntries()) {
        // The name is the last column, so the space before it and the line break after it make
        // sure that the whole name matches. The variable then holds the position of that space.
        const size_t at = output.find(std::string(" ") + entry.stored + "\n");
        ASSERT_NE(at, std::string::npos) << entry.stored << "\n" << output;
        // Searches back to the line break that ends the previous row and steps over it. If there
        // were none, rfind() would give npos, and npos + 1 wraps to 0, the start of the output.
        const size_t start = output.rfind('\n', at) + 1;
        const std::string row = output.substr(start, at - start);
        EXPECT_NE(row.find("0.0 fat"), std::string::npos) << row;
        // Expected for the two empty entries too: they are written as deflated, not as stored.
        EXPECT_NE(row.find("defN"), std::string::npos) << row;
        // Either letter is accepted, since zipinfo's guess at text or binary depends on the entry.
        // What counts is upper case with "l" for encrypted entries, and lower case with "-" for
        // the others.
        if (entry.password)
            EXPECT_TRUE(row.find(" Bl ") != std::string::npos || row.find(" Tl ") != std::string::npos) << row;
        else
            EXPECT_TRUE(row.find(" b- ") != std::string::npos || row.find(" t- ") != std::string::npos) << row;
    }
}

TEST(ZipInterop, PythonReadsEveryEntryWithItsPassword)
{
    kvo::test::TempDir dir;
    const std::string archive = dir.file("python.zip");
    const std::vector<Entry> entries = mixedEntries();
    writeArchive(archive, entries);
    for (const Entry& entry : entries)
        writeNative(dir.file(std::string("expected_") + std::to_string(&entry - entries.data())), entry.data);
    // The first line printed holds all names, the others one entry each: name, length, method,
    // flags. Bit 0 of the flags decides whether the password is passed. read() raises on a wrong
    // checksum, which ends the script with an error and fails the run below.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = [i.filename for i in z.infolist()]\n"
        "print(' '.join(names))\n"
        "for index, info in enumerate(z.infolist()):\n"
        "    pwd = b'secret' if info.flag_bits & 1 else None\n"
        "    data = z.read(info, pwd=pwd)\n"
        "    print(info.filename, len(data), info.compress_type, info.flag_bits)\n";
    writeNative(dir.file("check.py"), script);
    std::string output;
    ASSERT_EQ(run("python3 '" + dir.file("check.py") + "' '" + archive + "'", &output), 0) << output;
    // Listed in the directory's order: sorted without regard to case.
    EXPECT_EQ(output.substr(0, output.find('\n')), "docs/big.bin docs/small.txt empty.dat plain.txt zero.dat");
    // Method 8 is deflate. Flags 9 are 1 for encrypted plus 8 for a data descriptor behind the
    // data.
    EXPECT_NE(output.find("docs/big.bin 300000 8 9"), std::string::npos) << output;
    // The text has 18 characters plus "\r\n", which makes 20; a converted line end would change
    // the number. Flags 0: neither encrypted nor with a descriptor.
    EXPECT_NE(output.find("plain.txt 20 8 0"), std::string::npos) << output;
    // An empty entry with a password still counts as encrypted, with length 0 and the same flags
    // 9.
    EXPECT_NE(output.find("empty.dat 0 8 9"), std::string::npos) << output;
}

TEST(ZipInterop, ReadsArchivesOfInfoZipStoredAndDeflatedWithAndWithoutPassword)
{
    kvo::test::TempDir dir;
    const std::string big = sample(100000, 21);
    writeNative(dir.file("big.bin"), big);
    writeNative(dir.file("small.txt"), "small text");
    // Changing into the directory first lets zip store the bare names big.bin and small.txt, which
    // readEntry() asks for below.
    const std::string cd = "cd '" + dir.path() + "' && ";
    std::string output;
    // The option -0 stores without compressing, so decryption is tested with and without inflating
    // behind it. The && chain fails as a whole if one zip call fails.
    ASSERT_EQ(run(cd + "zip -q -P secret enc.zip big.bin small.txt && zip -q -0 -P secret stored.zip big.bin small.txt"
                  " && zip -q plain.zip big.bin small.txt", &output), 0) << output;
    for (const char* name : {"enc.zip", "stored.zip", "plain.zip"}) {
        SmartItem<FileStream> stream = openFile(dir.file(name), FileStream::Read);
        SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
        const bool encrypted = std::string(name) != "plain.zip";
        const char* password = encrypted ? "secret" : nullptr;
        EXPECT_EQ(readEntry(*zip, L"big.bin", password), big) << name;
        EXPECT_EQ(readEntry(*zip, L"small.txt", password), "small text") << name;
        if (encrypted) {
            // Leaving out the password raises its own text, different from that for a wrong one.
            EXPECT_EQ(raisedText([&] { readEntry(*zip, L"small.txt"); }), L"No password.") << name;
            int badPassword = 0;
            // The password check of ZIP encryption can rest on a single byte, so about one wrong
            // password in 256 gets past it. Such a read fails only later, on the garbled data, as
            // a corrupt file. Both texts are therefore allowed for wrong0 to wrong9.
            for (int i = 0; i < 10; ++i) {
                const std::string wrong = "wrong" + std::to_string(i);
                const std::wstring text = raisedText([&] { readEntry(*zip, L"big.bin", wrong.c_str()); });
                if (text == L"Bad password.")
                    ++badPassword;
                else
                    EXPECT_EQ(text, L"Corrupt zip file.") << name;
            }
            // At least one of the ten must be caught by the early check; that all ten slip through
            // by chance is practically impossible.
            EXPECT_GT(badPassword, 0) << name;
        }
    }
}

TEST(ZipInterop, ReadsArchivesOfPythonStoredAndDeflated)
{
    kvo::test::TempDir dir;
    // The comment is set inside the with block because Python writes the end of the archive on
    // leaving it. Its six bytes are UTF-16, which getComment() must read back as three characters.
    const std::string script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr(zipfile.ZipInfo('stored.txt'), b'stored bytes' * 100, compress_type=zipfile.ZIP_STORED)\n"
        "    z.writestr(zipfile.ZipInfo('sub/deflated.txt'), b'deflated bytes' * 1000, compress_type=zipfile.ZIP_DEFLATED)\n"
        "    z.comment = 'abc'.encode('utf-16-le')\n";
    writeNative(dir.file("make.py"), script);
    std::string output;
    ASSERT_EQ(run("python3 '" + dir.file("make.py") + "' '" + dir.file("py.zip") + "'", &output), 0) << output;
    SmartItem<FileStream> stream = openFile(dir.file("py.zip"), FileStream::Read);
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    EXPECT_EQ(zip->getComment(), L"abc");
    // Rebuilds what the script wrote: 12 bytes 100 times give 1200, and below 14 bytes 1000 times
    // give 14000.
    std::string stored;
    for (int i = 0; i < 100; ++i)
        stored += "stored bytes";
    std::string deflated;
    for (int i = 0; i < 1000; ++i)
        deflated += "deflated bytes";
    EXPECT_EQ(readEntry(*zip, L"stored.txt"), stored);
    // Python stored this name with a forward slash; it is found under the backslash form.
    EXPECT_EQ(readEntry(*zip, L"sub\\deflated.txt"), deflated);
    // No password is needed, since neither entry is encrypted.
    EXPECT_TRUE(zip->testEntries({}));
}

TEST(ZipInterop, AnArchiveAppendedBehindAStubOpensAndUnzipSeesNoExtraBytes)
{
    kvo::test::TempDir dir;
    const std::string native = dir.file("installer.exe");
    writeNative(native, sample(1000, 99));
    {
        // ReadWrite keeps the 1000 bytes already in the file; WriteTruncate would drop the stub.
        SmartItem<FileStream> stream = openFile(native, FileStream::ReadWrite);
        // True lets the archive start behind content that is not a ZIP. Reading it back below
        // works with false.
        SmartItem<Zipfile> zip(new Zipfile(stream.get(), true));
        addEntry(*zip, L"__info__", "script", "secret");
        addEntry(*zip, L"payload.txt", "payload");
        zip->finish();
    }
    std::string output;
    EXPECT_EQ(run("unzip -t -P secret '" + native + "'", &output), 0) << output;
    // unzip reports extra bytes when the offsets in the directory do not fit the real positions,
    // as they would if counted from the start of the archive and not of the file. They must
    // include the 1000 bytes of the stub.
    EXPECT_EQ(output.find("extra bytes"), std::string::npos) << output;   // offsets are absolute

    SmartItem<FileStream> stream = openFile(native, FileStream::Read);
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    EXPECT_EQ(readEntry(*zip, L"__info__", "secret"), "script");
    EXPECT_EQ(readEntry(*zip, L"payload.txt"), "payload");
}

TEST(ZipInterop, OpensAStubPlusArchiveAdjustedByZipA)
{
    kvo::test::TempDir dir;
    writeNative(dir.file("stub"), sample(1000, 5));
    writeNative(dir.file("data.txt"), "from info-zip");
    const std::string cd = "cd '" + dir.path() + "' && ";
    std::string output;
    // After cat the offsets still count from the start of a.zip and are 1000 too small. zip -A
    // corrects them in place, so the reader meets absolute offsets here as well.
    ASSERT_EQ(run(cd + "zip -q -P secret a.zip data.txt && cat stub a.zip > sfx.exe && zip -q -A sfx.exe", &output), 0)
        << output;
    SmartItem<FileStream> stream = openFile(dir.file("sfx.exe"), FileStream::Read);
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    EXPECT_EQ(readEntry(*zip, L"data.txt", "secret"), "from info-zip");
}

TEST(ZipInterop, AddingToAnInfoZipArchiveRewritesItsDirectoryAndCutsTheFile)
{
    kvo::test::TempDir dir;
    const std::string cd = "cd '" + dir.path() + "' && ";
    std::string output;
    // Info-ZIP's records carry extra fields, which the system does not write back: the new
    // directory is shorter than the old one.
    for (int i = 0; i < 20; ++i)
        writeNative(dir.file("f" + std::to_string(i)), "x");
    // The option -X- keeps the extra fields, on which the test depends. Twenty entries let the
    // saving in the directory outweigh the bytes that the new entry adds.
    ASSERT_EQ(run(cd + "zip -q -X- old.zip f*", &output), 0) << output;
    const size_t before = readNative(dir.file("old.zip")).size();
    {
        SmartItem<FileStream> stream = openFile(dir.file("old.zip"), FileStream::ReadWrite);
        SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
        // An entry with a short name and no data adds as little as possible to the size.
        addEntry(*zip, L"n", "");
        zip->finish();
    }
    const std::string after = readNative(dir.file("old.zip"));
    // Without cutting, the file would keep at least its old length, with remains of the old
    // directory at its end.
    EXPECT_LT(after.size(), before);
    // The end record takes 22 bytes when there is no comment, so its signature must stand exactly
    // 22 bytes before the end. Anything left behind it would move it forward.
    EXPECT_EQ(get32(after, after.size() - 22), 0x06054B50u);
    // The old entries must have survived next to the new one, so unzip goes through the whole
    // archive once more.
    EXPECT_EQ(run("unzip -t '" + dir.file("old.zip") + "'", &output), 0) << output;
}
