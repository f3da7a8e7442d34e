// Writes that replace a file: a failed, limited or killed write leaves the old file byte for byte
// as it was, and the next open of the file removes what a killed write left beside it.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipfilehandler.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace ziptest;
using kvo::base::FileStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::FileArchive;
using kvo::util::ZipArchive;

namespace {

using kvo::test::siblingsIn;

// A ZIP with a large entry of incompressible bytes and a small one; the old file of the tests.
class ReplacedFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip()), Archive::Create, false));
        writeEntry(*archive, L"payload.bin", payload());
        writeEntry(*archive, L"small.txt", "small");
        archive->close();
        std::string old;
        for (int i = 0; i < 2000; ++i)
            old += "the old contents, line " + std::to_string(i) + "\n";
        writeNative(target(), old);
        std::filesystem::create_directories(m_dir.file("settings"));
        SmartItem<FileArchive> folder(new FileArchive(windowsPathOf(m_dir.file("settings")), 0));
        SmartItem<kvo::base::Array> tree(new kvo::base::Array);
        tree->addWString(L"name", L"old settings", kvo::Iid::none());
        folder->writeArray(WindowsPath(L"settings.xml"), tree);
    }

    static void writeEntry(ZipArchive& archive, const wchar_t* name, const std::string& data)
    {
        SmartItem<kvo::base::StreamBase> entry = archive.open(WindowsPath(name), 4);
        entry->write(data.data(), static_cast<uint32_t>(data.size()));
        entry->close();
    }

    static std::string payload()
    {
        std::string data(1 << 20, '\0');
        uint32_t x = 11;
        for (char& c : data) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        return data;
    }

    std::string zip() const { return m_dir.file("archive.zip"); }
    std::string target() const { return m_dir.file("target.bin"); }
    std::string settings() const { return m_dir.file("settings/settings.xml"); }

    kvo::test::TempDir m_dir;
};

#ifdef KVO_INTERRUPTED_WRITE_HELPER

// Runs the helper; it is killed once it reports being in the middle of its write.
kvo::test::ProcessResult runHelper(const std::vector<std::string>& args)
{
    return kvo::test::killProcessWhenItReports(KVO_INTERRUPTED_WRITE_HELPER, args);
}

TEST_F(ReplacedFiles, KilledWriteLeavesTheOldFileWholeAndTheNextWriterClearsUp)
{
    const auto readsAsZip = [&] {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip()), Archive::ReadOnly, false));
        EXPECT_TRUE(archive->testEntries());
    };
    const auto readsAsFile = [&] {
        SmartItem<FileStream> file = openFile(target(), FileStream::Read);
        EXPECT_EQ(file->getSize(), readNative(target()).size());
    };
    const auto readsAsSettings = [&] {
        SmartItem<FileArchive> folder(new FileArchive(windowsPathOf(m_dir.file("settings")), Archive::ReadOnly));
        EXPECT_EQ(archivetest::readAccepting(*folder, WindowsPath(L"settings.xml"))->getWString(L"name"),
                  L"old settings");
    };
    const struct
    {
        const char* scenario;
        std::vector<std::string> args;
        std::string file;
        std::function<void()> nextOpen;
    } cases[] = {
        {"extract", {zip(), "payload.bin", target()}, target(), readsAsFile},
        {"extract-stream", {zip(), "payload.bin", target()}, target(), readsAsFile},
        {"write-array", {m_dir.file("settings"), "settings.xml"}, settings(), readsAsSettings},
        {"zip-add", {zip(), "big.bin"}, zip(), readsAsZip},
        {"zip-create", {zip(), "big.bin"}, zip(), readsAsZip},
    };
    // A nameless new version dies with its writer; a named sibling (a file system without
    // nameless files) stays until the next writer of the folder.
    for (const bool named : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.scenario) + (named ? ", named sibling" : ", nameless"));
            const std::string before = readNative(c.file);
            const std::string folder = std::filesystem::path(c.file).parent_path().string();
            std::vector<std::string> args{c.scenario};
            if (named)
                args.insert(args.begin(), "--named");
            args.insert(args.end(), c.args.begin(), c.args.end());
            const kvo::test::ProcessResult helper = runHelper(args);
            ASSERT_EQ(helper.signal, SIGKILL) << "the helper ended with status " << helper.exitCode;
            EXPECT_EQ(siblingsIn(folder).size(), named ? 1u : 0u);  // the new version it was writing
            EXPECT_TRUE(readNative(c.file) == before) << "the old file changed";
            c.nextOpen();
            // Reading leaves it; the next process that writes into the folder removes it.
            EXPECT_EQ(siblingsIn(folder).size(), named ? 1u : 0u);
            const kvo::test::ProcessResult writer =
                kvo::test::runProcess(KVO_INTERRUPTED_WRITE_HELPER, {"write", folder + "/next.txt"});
            EXPECT_EQ(writer.exitCode, 0);
            EXPECT_TRUE(siblingsIn(folder).empty());
        }
}

TEST_F(ReplacedFiles, WriteBeyondTheFileSizeLimitLeavesTheOldFileWhole)
{
    const std::string before = readNative(target());
    const kvo::test::ProcessResult helper = runHelper({"extract-limited", zip(), "payload.bin", target()});
    EXPECT_EQ(helper.signal, 0);
    EXPECT_EQ(helper.exitCode, 0) << "0: the extraction failed with the framework's exception";
    EXPECT_TRUE(readNative(target()) == before);
    EXPECT_TRUE(siblingsIn(m_dir.path()).empty());
}

#endif

// The installer's road: the entry goes through a file stream opened on the target.
void installEntry(ZipArchive& archive, const WindowsPath& entry, const WindowsPath& target)
{
    SmartItem<FileStream> file(new FileStream);
    file->open(target, FileStream::WriteTruncate);
    archive.extractToStream(entry, *file);
    file->close();
}

TEST_F(ReplacedFiles, ExtractionWithACrcMismatchLeavesTheOldFileWhole)
{
    // The CRC-32 of the central record of payload.bin no longer matches its data.
    std::string bytes = readNative(zip());
    const size_t record = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(record, std::string::npos);
    ASSERT_EQ(bytes.compare(record + 46, 11, "payload.bin"), 0);
    bytes[record + 16] = static_cast<char>(bytes[record + 16] ^ 0x5A);
    writeNative(zip(), bytes);
    const std::string before = readNative(target());

    const std::function<void(ZipArchive&)> extractions[] = {
        [&](ZipArchive& archive) { installEntry(archive, WindowsPath(L"payload.bin"), windowsPathOf(target())); },
        [&](ZipArchive&) {
            SmartItem<FileStream> stream = openFile(zip(), FileStream::Read);
            kvo::util::ZipfileHandler handler(stream.get(), std::vector<char>(), true, false);
            handler.extractFile(WindowsPath(L"payload.bin"), windowsPathOf(target()), 0);
        },
    };
    for (const auto& extract : extractions) {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip()), Archive::ReadOnly, false));
        EXPECT_EQ(raisedText([&] { extract(*archive); }), L"Corrupt zip file.");
        EXPECT_TRUE(readNative(target()) == before);
        EXPECT_TRUE(siblingsIn(m_dir.path()).empty());
    }
    // A good entry replaces it.
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip()), Archive::ReadOnly, false));
    installEntry(*archive, WindowsPath(L"small.txt"), windowsPathOf(target()));
    EXPECT_EQ(readNative(target()), "small");
}

} // namespace
