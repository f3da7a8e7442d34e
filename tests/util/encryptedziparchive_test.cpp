/*
 * Checks a ZIP archive that encrypts its entries under a built-in password and leaves its manifest
 * readable. Most tests write through one archive object, let its scope end so that the file is
 * finished, and then read that file with a new object or with Python's zipfile module. What is
 * tested is thus the file on disk and not state kept in memory. expectedPasswordHex() derives the
 * password apart from the class, so that Python can open the entries; foreign entries are made
 * with ZipArchive and a password of their own.
 */
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/iid.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/base/smartbase.h"
#include "kvo/buildsecrets.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/util/zipcipherkeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using archivetest::pythonEntries;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::EncryptedZipArchive;

namespace {

// Mode 4 opens the entry for writing. The stream is closed before returning, so the caller may go
// on to the next entry or release the archive.
void writeEntry(Archive& archive, const WindowsPath& path, const std::string& data)
{
    SmartItem<kvo::base::StreamBase> stream = archive.open(path, 4);
    stream->write(data.data(), static_cast<uint32_t>(data.size()));
    stream->close();
}

// Lets exceptions through, which the test with the foreign password relies on.
std::string readEntry(Archive& archive, const WindowsPath& path)
{
    kvo::base::MemoryStream output(4096);
    archive.extractToStream(path, output);
    return archivetest::contentsOf(output);
}

// The entry password worked out here on its own: the seed digits of the build setting as
// UTF-16LE, encrypted under the archive key's 7-bit character codes.
std::string expectedPasswordHex()
{
    // The seed is text holding a hexadecimal number; std::stoul throws if it does not start with
    // one.
    const std::string digits = kvo::buildsecrets::archivePasswordSeed;
    char upper[9];
    // Brings the number to exactly eight upper-case digits, so a seed of 1a2b would become
    // 00001A2B. The ninth character of the buffer is the terminating zero.
    std::snprintf(upper, sizeof upper, "%08X", static_cast<unsigned>(std::stoul(digits, nullptr, 16)));
    std::vector<char> key;
    // Clears the top bit of each character, so a byte C1 would enter the key as 41.
    for (const char* c = kvo::buildsecrets::archiveKey; *c; ++c)
        key.push_back(static_cast<char>(*c & 0x7F));
    std::vector<unsigned char> bytes;
    // Each digit becomes two bytes, low byte first: the digit 1 gives 31 00. Eight digits make 16
    // bytes.
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<unsigned char>(upper[i]));
        bytes.push_back(0);
    }
    kvo::util::ZipCipherKeys keys(key);
    // Works in place: afterwards the 16 bytes in the vector are the password.
    keys.encrypt(bytes.data(), bytes.size());
    // The password can contain zero or unprintable bytes, which a command line cannot carry, so it
    // travels as 32 hex digits.
    std::string hex;
    // Unsigned, because a negative char would be widened with its sign and print as ffffffe9
    // instead of e9.
    for (unsigned char byte : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

} // namespace

TEST(EncryptedZipArchive, NewArchiveHasEncryptedEntriesAndAPlainManifest)
{
    kvo::test::TempDir temp;
    const std::string zip = temp.file("options.uopt");
    {
        // The inner scope releases the archive before the file is examined. There is no explicit
        // commit or close, so the release has to complete the ZIP and its manifest.
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(ziptest::windowsPathOf(zip), Archive::Create, false));
        writeEntry(*archive, L"UserSettings.xml", "<settings/>");
        writeEntry(*archive, L"data\\table.bin", std::string(5000, 'q'));
    }
    // The path written with a backslash is stored with a slash, and the manifest is there although
    // the test never wrote one.
    EXPECT_EQ(pythonEntries(zip), (std::map<std::string, std::string>{
                                      {"UserSettings.xml", "E"}, {"data/table.bin", "E"}, {"__manifest__.xml", "P"}}));
}

TEST(EncryptedZipArchive, StoredTreeWrittenNewReadsBackReadOnly)
{
    kvo::test::TempDir temp;
    const std::string native = temp.file("options.uopt");
    const WindowsPath zip = ziptest::windowsPathOf(native);
    {
        SmartItem<kvo::base::Array> tree(new kvo::base::Array);
        const std::wstring id = L"probeCount";
        tree->addElement(new kvo::base::Int(42), &id, kvo::Iid::none());
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, Archive::Create, false));
        archive->setModuleId(2);
        // Stores a tree of values instead of raw bytes; the 42 under probeCount has to survive
        // encryption and reading back.
        archive->writeArray(L"UserSettings.xml", tree);
    }
    EXPECT_EQ(pythonEntries(native),
              (std::map<std::string, std::string>{{"UserSettings.xml", "E"}, {"__manifest__.xml", "P"}}));
    // Only the file connects this object with the one that wrote it, so it must arrive at the
    // password by itself.
    SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, Archive::ReadOnly, false));
    ASSERT_NE(archive->getManifest(), nullptr);
    SmartItem<kvo::base::Array> tree = archivetest::readAccepting(*archive, L"UserSettings.xml");
    EXPECT_EQ(tree->getValue(std::wstring(L"probeCount"))->toInt(false), 42);
}

TEST(EncryptedZipArchive, SecondArchiveReadsWithTheSamePassword)
{
    kvo::test::TempDir temp;
    const WindowsPath zip = ziptest::windowsPathOf(temp.file("options.uopt"));
    {
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, Archive::Create, false));
        writeEntry(*archive, L"UserSettings.xml", "<settings value=\"1\"/>");
    }
    // The combined flags have type int, so the single ones are converted as well: a braced list in
    // a for loop needs one common type.
    for (const int flags : {int(Archive::ReadOnly), Archive::Shadow | Archive::ReadOnly, int(Archive::Shadow)}) {
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, flags, false));
        EXPECT_EQ(readEntry(*archive, L"UserSettings.xml"), "<settings value=\"1\"/>") << flags;
        EXPECT_NE(archive->getManifest(), nullptr) << flags;
    }
}

TEST(EncryptedZipArchive, PythonOpensTheEntriesWithTheDerivedPassword)
{
    kvo::test::TempDir temp;
    const std::string zip = temp.file("options.uopt");
    {
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(ziptest::windowsPathOf(zip), Archive::Create, false));
        writeEntry(*archive, L"UserSettings.xml", "secret settings");
    }
    std::string output;
    // The shell receives the script in double quotes, so its Python strings use single quotes. A
    // dollar sign or a backquote in it would be expanded by the shell.
    const std::string script = "import sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "sys.stdout.write(z.read('UserSettings.xml', pwd=bytes.fromhex(sys.argv[2])).decode())\n";
    // Asserted, since the output is worth comparing only if Python read the entry without an
    // error.
    ASSERT_EQ(ziptest::run("python3 -c \"" + script + "\" '" + zip + "' " + expectedPasswordHex(), &output), 0) << output;
    EXPECT_EQ(output, "secret settings");
}

TEST(EncryptedZipArchive, EntryUnderAnotherPasswordIsABadPassword)
{
    kvo::test::TempDir temp;
    const WindowsPath zip = ziptest::windowsPathOf(temp.file("options.uopt"));
    {
        // ZipArchive takes its password from the caller, which makes an entry that the built-in
        // password does not fit.
        SmartItem<kvo::util::ZipArchive> archive(
            new kvo::util::ZipArchive(zip, Archive::Create, ziptest::pw("another password"), false));
        writeEntry(*archive, L"UserSettings.xml", "foreign");
    }
    // Opening succeeds even so; the wrong password comes to light only when the entry is read.
    SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, Archive::ReadOnly, false));
    EXPECT_EQ(archive->getManifest(), nullptr);   // none was written: read-only opens without one
    EXPECT_PRED1(ziptest::isWrongPasswordRefusal, ziptest::raisedText([&] { readEntry(*archive, L"UserSettings.xml"); }));
}

TEST(EncryptedZipArchive, ReadOnlyArchiveNeverWritesItsManifest)
{
    kvo::test::TempDir temp;
    const std::string native = temp.file("options.uopt");
    const WindowsPath zip = ziptest::windowsPathOf(native);
    {
        SmartItem<kvo::util::ZipArchive> archive(new kvo::util::ZipArchive(zip, Archive::Create, ziptest::pw("x"), false));
        writeEntry(*archive, L"a.txt", "a");
    }
    // Taken after the writing archive is gone, so this is the finished file.
    const std::string before = ziptest::readNative(native);
    {
        // The scope must end before the comparison, because the release is the moment at which a
        // manifest could still be written.
        SmartItem<EncryptedZipArchive> archive(new EncryptedZipArchive(zip, Archive::ReadOnly, false));
        EXPECT_TRUE(archive->isFile(L"a.txt"));
    }
    EXPECT_EQ(ziptest::readNative(native), before);
}

TEST(EncryptedZipArchive, ReadOnlyCreateIsABrokenInvariant)
{
    kvo::test::TempDir temp;
    const WindowsPath zip = ziptest::windowsPathOf(temp.file("options.uopt"));
    // The object is a temporary, so the exception has to come from the constructor, before there
    // is an archive to use.
    EXPECT_THROW(EncryptedZipArchive(zip, Archive::ReadOnly | Archive::Create, false), kvo::FatalException);
}
