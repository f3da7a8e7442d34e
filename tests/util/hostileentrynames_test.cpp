// ZIP entry names as an attacker or an unlucky packer makes them: very deep paths, paths longer
// than Windows allows, names that differ only in letter case.
#include "kvo/exception.h"
#include "kvo/logdata.h"
#include "kvo/os/messages.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/archive.h"
#include "kvo/util/messages.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace ziptest;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::ZipArchive;

namespace {

namespace fs = std::filesystem;

// The system's temporary folder inside the test's folder, so that shadow folders show there.
class HostileEntryNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_temp = m_dir.file("tmp");
        fs::create_directories(m_temp);
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        ::setenv("TMPDIR", m_temp.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_previous.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previous.c_str(), 1);
    }

    // A ZIP holding one folder entry named "a\" repeated `levels` times and a file below it.
    std::string deepZip(size_t levels) const
    {
        std::wstring name;
        for (size_t i = 0; i < levels; ++i)
            name += L"a\\";
        SmartItem<MemoryStream> bytes(new MemoryStream(4096));
        {
            SmartItem<kvo::util::Zipfile> zip(new kvo::util::Zipfile(bytes.get(), false));
            addEntry(*zip, name, "", nullptr, 0x10);
            addEntry(*zip, name + L"deep.txt", "at the bottom");
            zip->finish();
        }
        const std::string path = m_dir.file("deep.zip");
        writeNative(path, std::string(bytes->getData(), bytes->getDataSize()));
        return path;
    }

    bool temporaryFolderIsEmpty() const { return fs::is_empty(m_temp); }

    kvo::test::TempDir m_dir;
    std::string m_temp;
    std::string m_previous;
};

} // namespace

// Each level of the path once, not once per level: 1,000 levels took minutes when every level
// created its parents again and every lookup walked from the root again.
TEST_F(HostileEntryNames, DeepEntryOpensWithTheShadowFlagAndIsCleanedUp)
{
    for (const size_t levels : {1000u, 4000u}) {  // 4,000 levels are beyond the native path limit
        SCOPED_TRACE(levels);
        const std::string zip = deepZip(levels);
        {
            SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip), Archive::Shadow, false));
            std::wstring name;
            for (size_t i = 0; i < levels; ++i)
                name += L"a\\";
            EXPECT_TRUE(archive->isFile(WindowsPath(name + L"deep.txt")));
            archive->close();
        }
        EXPECT_TRUE(temporaryFolderIsEmpty());
    }
}

TEST_F(HostileEntryNames, PathLongerThanWindowsAllowsIsRefusedBeforeAnyFolderIsMade)
{
    // 16,400 levels: 32,800 characters, beyond the 32,767 of the wide-character file functions.
    const std::string zip = deepZip(16400);
    try {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip), Archive::Shadow, false));
        FAIL() << "the archive opened";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::os::msg::ErrorCreatingDirectory);
        EXPECT_NE(error.getData()->getText().find(L"The filename or extension is too long."), std::wstring::npos);
    }
    EXPECT_TRUE(temporaryFolderIsEmpty());

    // Folders of 100-character names, so that the limit is reached in a few hundred levels.
    const std::wstring name(100, L'x');
    std::wstring path = L"C:\\" + name;
    while (path.size() <= 32767)
        path += L"\\" + name;
    EXPECT_EQ(raisedText([&] { kvo::os::FileSystem::createPath(WindowsPath(path)); }),
              L"Error creating directory '[%1|Path]'.");
    EXPECT_TRUE(fs::is_empty(m_dir.systemRoot()));
    path.resize(32767);  // exactly the limit is a path like any other
    kvo::os::FileSystem::createPath(WindowsPath(path));
    EXPECT_TRUE(kvo::os::FileSystem::isDirectory(WindowsPath(path)));
    kvo::os::FileSystem::deleteDirectory(WindowsPath(L"C:\\" + name), false);
    EXPECT_TRUE(fs::is_empty(m_dir.systemRoot()));
}

TEST_F(HostileEntryNames, EntriesThatNameTheSameFileAreRefusedNamingBoth)
{
    const std::string zip = m_dir.file("case.zip");
    const std::string script = "import sys, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                               "    z.writestr('Readme.TXT', b'first')\n"
                               "    z.writestr('other.txt', b'other')\n"
                               "    z.writestr('readme.txt', b'second')\n";
    writeNative(m_dir.file("make.py"), script);
    std::string output;
    ASSERT_EQ(run("python3 '" + m_dir.file("make.py") + "' '" + zip + "' 2>/dev/null", &output), 0) << output;

    const std::wstring raised = L"The entries '[%1|Filename]' and '[%2|Filename]' name the same file.";
    const auto arguments = [](const kvo::Exception& error) {
        return error.getArguments()->getArgument(0).substr(1) + L" " + error.getArguments()->getArgument(1).substr(1);
    };
    // Unpacked into a working copy: refused at the open, nothing is left behind.
    try {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip), Archive::Shadow, false));
        FAIL() << "the archive opened";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage()->text, raised);
        EXPECT_EQ(arguments(error), L"Readme.TXT readme.txt");
    }
    EXPECT_TRUE(temporaryFolderIsEmpty());
    // Read directly: listing the entries, as extraction does, is refused every time.
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip), Archive::ReadOnly, false));
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(raisedText([&] { archivetest::listAll(archive->createParser(WindowsPath(), true)); }), raised);
}
