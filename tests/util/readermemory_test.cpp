// The memory a document can make the readers of Array XML and ZIP archives take: what the counts
// it announces reserve stays within what it holds, for the whole document, so that a small planted
// settings file cannot take the installer's memory. Each read runs in a child process of its own,
// which measures the most it holds at once.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/util/zipfile.h"
#include "kvo/util/zipfilehandler.h"
#include "tests/support/peakmemory.h"
#include "tests/support/readoutcome.h"
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using kvo::base::Array;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::util::Archive;

namespace {

constexpr uint64_t Ceiling = 100 * 1024 * 1024;

// The UTF-16LE bytes of a document with its byte-order mark, as the Array XML writer writes them.
std::string utf16Document(const std::wstring& text)
{
    return std::string("\xFF\xFE", 2) + xmltest::utf16(text);
}

// An empty object definition of the tag announcing `size` elements; a storable or customizable
// names a class.
std::wstring emptyObject(const std::wstring& tag, unsigned address, const std::wstring& size)
{
    const std::wstring uid = tag == L"arr" ? L"" : L" uid=\"1\"";
    return L"<" + tag + L" addr=\"" + std::to_wstring(address) + L"\" size=\"" + size + L"\"" + uid + L"/>";
}

std::wstring emptyObjects(const std::wstring& tag, unsigned count, const std::wstring& size)
{
    std::wstring items;
    for (unsigned address = 1; address <= count; ++address)
        items += emptyObject(tag, address, size);
    return items;
}

// A document of empty object definitions up to `bytes` bytes of UTF-8.
std::string plainObjectsDocument(const std::wstring& tag, size_t bytes, const std::wstring& size)
{
    const std::string tail = "</data>";
    std::string document = "<data ver=\"0.81.0\" root=\"1\">";
    for (unsigned address = 1;; ++address) {
        const std::wstring item = emptyObject(tag, address, size);
        if (document.size() + item.size() + tail.size() > bytes)
            break;
        document += std::string(item.begin(), item.end());
    }
    return document + tail;
}

// An Array announcing 4 GiB - 1 elements that holds `count` of them, each under an identifier.
std::string identifiedElementsDocument(unsigned count)
{
    std::string document = "<data ver=\"0.81.0\" root=\"1\"><arr addr=\"1\" size=\"4294967295\">";
    for (unsigned i = 0; i < count; ++i)
        document += "<elem idx=\"" + std::to_string(i) + "\"><id>n" + std::to_string(i) + "</id><int>" +
                    std::to_string(i) + "</int></elem>";
    return document + "</arr></data>";
}

// The items, then a comment of blanks that deflates to almost nothing.
std::string withBlankComment(const std::wstring& head, size_t blanks)
{
    return utf16Document(head + L"<!--" + std::wstring(blanks, L' ') + L"-->" + L"</data>");
}

std::string describe(const SmartItem<Array>& tree)
{
    std::string text = "read " + kvo::test::plainText(tree->getClassName()) + " of " +
                       std::to_string(tree->getSize()) + " elements";
    for (unsigned i = 0; i < tree->getSize() && i < 4; ++i)
        text += " | " + kvo::test::plainText(tree->getValue(i)->toWString());
    // The last one found by its identifier, if it has one.
    const unsigned last = tree->getSize() - 1;
    if (tree->getSize() > 4 && tree->hasId(last))
        text += " | " + kvo::test::plainText(tree->getId(last)) + " = " +
                kvo::test::plainText(tree->getValue(tree->getId(last))->toWString());
    return text;
}

// Read from memory with the process-wide default handler, or with one that accepts every data
// version the tree can convert (nothing is registered in these tests).
std::function<std::string()> fromMemory(const std::string& bytes, bool accepting)
{
    return [bytes, accepting] {
        const SmartItem<MemoryStream> stream = xmltest::memoryOf(bytes);
        const SmartItem<kvo::base::ConversionHandler> handler =
            accepting ? SmartItem<kvo::base::ConversionHandler>(new kvo::base::ConversionHandler(true, true))
                      : kvo::base::ConversionHandler::getDefaultHandler();
        return describe(kvo::util::readArrayFromXml(SmartItem<StreamBase>(stream), 0, handler.get(), nullptr, nullptr));
    };
}

// A ZIP made by the project's writer, one deflated entry.
std::string zipOf(const std::wstring& name, const std::string& data)
{
    SmartItem<MemoryStream> archive(new MemoryStream(4096));
    {
        SmartItem<kvo::util::Zipfile> zip(new kvo::util::Zipfile(archive.get(), false));
        ziptest::addEntry(*zip, name, data);
        zip->finish();
    }
    return std::string(archive->getData(), static_cast<size_t>(archive->getDataSize()));
}

// Lists the archive's entries, then reads the one entry there is.
std::string listedAndExtracted(const std::string& zipBytes)
{
    SmartItem<MemoryStream> stream = xmltest::memoryOf(zipBytes);
    kvo::util::ZipfileHandler zip(stream.get(), {}, true, false);
    std::unique_ptr<kvo::os::DirectoryIterator> entries(zip.createParser(kvo::os::WindowsPath(), std::wstring(), true));
    unsigned listed = 0;
    for (; !entries->isEnd(); ++*entries)
        ++listed;
    MemoryStream out(4096);
    zip.extractToStream(L"entry.bin", out);
    return "listed " + std::to_string(listed) + ", extracted " + std::to_string(out.getDataSize()) + " bytes";
}

struct Row
{
    const char* what;
    std::function<std::string()> read;
    std::string expected;
};

} // namespace

TEST(ReaderMemory, CountsAnnouncedByADocumentReserveNoMoreThanItHolds)
{
    kvo::test::TempDir dir;

    // A CMM settings file as the installed product writes it: its "cmm.xml" announces 4 GiB - 1
    // elements in each of eight empty Arrays and then holds a comment of 200 MB of blanks, which
    // deflates to about 200 KB.
    const kvo::os::WindowsPath settings = ziptest::windowsPathOf(dir.file("planted.cmm"));
    {
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(settings, Archive::Create, false));
        archive->setModuleId(2);
        SmartItem<StreamBase> entry = archive->open(L"cmm.xml", 4);
        const auto write = [&entry](const std::string& bytes) {
            entry->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        };
        write(utf16Document(L"<data ver=\"1.7.1-13\" scd=\"1.7.1-13\" root=\"1\">" +
                            emptyObjects(L"arr", 8, L"4294967295") + L"<!--"));
        const std::string blanks = xmltest::utf16(std::wstring(32768, L' '));
        for (size_t written = 0; written < 200'000'000; written += blanks.size())
            write(blanks);
        write(xmltest::utf16(L"--></data>"));
        entry->close();
    }
    // As the upgrade page examines a candidate: the manifest, then the entry with the handler the
    // archive makes for it.
    const auto readSettings = [&settings] {
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(settings, Archive::ReadOnly, false));
        if (!archive->getManifest())
            return std::string("no manifest");
        return describe(archive->readArray(L"cmm.xml", 0, nullptr, nullptr, nullptr));
    };

    // A manifest entry of the same shape, read as every archive loads its manifest.
    const std::string manifestZip = zipOf(
        L"__manifest__.xml",
        withBlankComment(L"<data ver=\"1.7.1-13\" root=\"1\">" + emptyObjects(L"arr", 8, L"4294967295"),
                         16 * 1024 * 1024 / 2));
    ziptest::writeNative(dir.file("manifest.zip"), manifestZip);
    const auto readManifest = [&dir] {
        SmartItem<kvo::util::ZipArchive> archive(
            new kvo::util::ZipArchive(ziptest::windowsPathOf(dir.file("manifest.zip")), Archive::ReadOnly, false));
        return std::string(archive->hasManifest() ? "manifest" : "no manifest");
    };

    // MultiDouble bounds announced beyond what follows; a double vector whose announced size
    // differs from its values, which only count.
    const std::string bounds = "<data ver=\"0.81.0\" root=\"1\"><arr addr=\"1\" size=\"1\"><elem idx=\"0\">"
                               "<multidouble><bnds size=\"4294967295\"><dim>2</dim></bnds></multidouble>"
                               "</elem></arr></data>";
    const std::string vector = "<data ver=\"0.81.0\" root=\"1\"><arr addr=\"1\" size=\"4294967295\"><elem idx=\"0\">"
                               "<multidouble><bnds size=\"1\"><dim>2</dim></bnds><dvec size=\"4294967295\">"
                               "<dval>1.5</dval><dval>-2</dval></dvec></multidouble></elem></arr></data>";

    // A ZIP whose directory claims 65535 entries, and one whose entry claims 4 GiB - 1 bytes.
    std::string manyEntries = zipOf(L"entry.bin", ziptest::sample(1000));
    const size_t end = manyEntries.size() - 22;
    for (const size_t at : {end + 8, end + 10})
        manyEntries[at] = manyEntries[at + 1] = '\xFF';
    std::string largeEntry = zipOf(L"entry.bin", ziptest::sample(1000));
    const size_t central = ziptest::get32(largeEntry, end + 16);
    for (const size_t at : {size_t(22), central + 24})
        largeEntry.replace(at, 4, "\xFF\xFF\xFF\xFF");

    const Row rows[] = {
        {"CMM settings file of eight Arrays announcing 4 GiB - 1 elements", readSettings,
         "refused: Unable to construct data. / Incompatible data version."},
        {"128 KiB of empty Arrays announcing 99,999,999 elements each",
         fromMemory(plainObjectsDocument(L"arr", 128 * 1024, L"99999999"), false),
         "refused: Unable to construct data. / Incompatible data version."},
        {"the same, read by a handler that accepts its version",
         fromMemory(plainObjectsDocument(L"arr", 128 * 1024, L"99999999"), true), "read Array of 0 elements"},
        {"128 KiB of empty storables announcing 99,999,999 elements each",
         fromMemory(plainObjectsDocument(L"sto", 128 * 1024, L"99999999"), true),
         "refused: Unable to construct data. / Invalid factory ID ([%1|Factory ID])."},
        {"128 KiB of empty customizables announcing 99,999,999 elements each",
         fromMemory(plainObjectsDocument(L"cus", 128 * 1024, L"99999999"), true),
         "refused: Unable to construct data. / Invalid factory ID ([%1|Factory ID])."},
        {"manifest of eight Arrays announcing 4 GiB - 1 elements", readManifest,
         "refused: Item '[%1|Identifier]' not found."},
        {"MultiDouble announcing 4 GiB - 1 bounds", fromMemory(bounds, true), "refused: Invalid MultiDouble bounds."},
        {"double vector announcing 4 GiB - 1 values", fromMemory(vector, true),
         "read Array of 1 elements | {1.500000, -2.000000}"},
        {"Array announcing 4 GiB - 1 elements that holds 1,000 identified ones",
         fromMemory(identifiedElementsDocument(1000), true),
         "read Array of 1000 elements | 0 | 1 | 2 | 3 | n999 = 999"},
        {"ZIP directory claiming 65535 entries", [manyEntries] { return listedAndExtracted(manyEntries); },
         "refused: Corrupt zip file."},
        {"ZIP entry claiming 4 GiB - 1 bytes", [largeEntry] { return listedAndExtracted(largeEntry); },
         "refused: Corrupt zip file."},
    };
    for (const Row& row : rows) {
        const kvo::test::PeakMemory read = kvo::test::measurePeakMemory(
            [&row] { return kvo::test::outcomeOf(row.read); }, Ceiling);
        EXPECT_EQ(read.failure, "") << row.what;
        EXPECT_EQ(read.outcome, row.expected) << row.what;
        EXPECT_LE(read.peakBytes, Ceiling) << row.what;
    }
}
