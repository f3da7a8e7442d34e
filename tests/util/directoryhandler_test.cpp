// Folders as archives, directly and through a working copy.
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/util/directoryhandler.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ziptest;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::DirectoryHandler;
using kvo::util::ShadowDirectoryHandler;

namespace {

const std::map<std::string, std::string> sampleFiles = {
    {"a.uopt", "1"},
    {"b.txt", "2"},
    {"x/c.uopt", "3"},
    {"x/y/d.uopt", "4"},
};

std::vector<std::wstring> sorted(std::vector<std::wstring> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

TEST(DirectoryHandler, ListsNestedFilesWithAPattern)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(), L"*.uopt", true))),
              (std::vector<std::wstring>{L"a.uopt", L"x\\c.uopt", L"x\\y\\d.uopt"}));
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(L"x"), L"", true))),
              (std::vector<std::wstring>{L"c.uopt", L"y\\d.uopt"}));
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(), L"*", false))),
              (std::vector<std::wstring>{L"a.uopt", L"b.txt", L"x\\"}));
}

TEST(DirectoryHandler, MissingFolderGivesAnEmptyListing)
{
    kvo::test::TempDir dir;
    DirectoryHandler handler(windowsPathOf(dir.file("nowhere")), true);
    EXPECT_TRUE(archivetest::listAll(handler.createParser(WindowsPath(), L"*.uopt", true)).empty());
    EXPECT_TRUE(archivetest::listAll(handler.createParser(WindowsPath(L"sub"), L"", false)).empty());
}

TEST(DirectoryHandler, EntryPathsNeverLeaveTheFolder)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    writeNative(dir.file("outside.txt"), "outside");
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    const wchar_t* escaping[] = {L"..\\outside.txt", L"x\\..\\..\\outside.txt", L"../outside.txt",
                                 L"\\tmp\\outside.txt", L"Z:\\tmp\\outside.txt", L"C:outside.txt"};
    for (const wchar_t* path : escaping) {
        const WindowsPath entry(path);
        EXPECT_EQ(raisedText([&] { handler.open(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        EXPECT_EQ(raisedText([&] { handler.create(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        EXPECT_EQ(raisedText([&] { handler.remove(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        EXPECT_FALSE(handler.isFile(entry)) << path;
        EXPECT_TRUE(archivetest::listAll(handler.createParser(entry, L"", true)).empty()) << path;
    }
    EXPECT_EQ(readNative(dir.file("outside.txt")), "outside");
    // Dots inside names are fine.
    EXPECT_FALSE(kvo::util::leadsOutOfArchive(WindowsPath(L"x\\..data\\a..b")));
    EXPECT_FALSE(kvo::util::leadsOutOfArchive(WindowsPath(L".\\a.txt")));
}

TEST(DirectoryHandler, AddingAndExtracting)
{
    kvo::test::TempDir dir;
    writeNative(dir.file("source.txt"), "source");
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    handler.addFile(windowsPathOf(dir.file("source.txt")), WindowsPath(), 0);  // under its own name
    EXPECT_EQ(readNative(dir.file("root/source.txt")), "source");

    // extractFile creates no folders; addStream does.
    EXPECT_THROW(handler.extractFile(WindowsPath(L"source.txt"), windowsPathOf(dir.file("missing/out.txt")), 0),
                 kvo::Exception);
    SmartItem<MemoryStream> data(new MemoryStream(16));
    data->write("streamed", 8u);
    data->setPosition(0);
    handler.addStream(*data, kvo::os::FileProperties(), WindowsPath(L"new\\deep\\s.txt"), 1);
    EXPECT_EQ(readNative(dir.file("root/new/deep/s.txt")), "streamed");

    handler.createDirectory(WindowsPath(L"made"));
    EXPECT_TRUE(handler.isDirectory(WindowsPath(L"made")));
    EXPECT_EQ(raisedText([&] { handler.createDirectory(WindowsPath(L"made")); }),
              L"Can not create a directory that already exists.");
    EXPECT_EQ(handler.getFullPath(WindowsPath(L"a\\b.txt")).toWString(),
              windowsPathOf(dir.file("root")).toWString() + L"\\a\\b.txt");
}

TEST(ShadowDirectoryHandler, WorksOnACopyUntilCommitted)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    {
        ShadowDirectoryHandler handler(windowsPathOf(dir.file("root")));
        handler.remove(WindowsPath(L"b.txt"));
        handler.create(WindowsPath(L"x\\new.txt"))->write("new", 3u);
        EXPECT_EQ(archivetest::readTree(dir.file("root")), sampleFiles);  // nothing yet

        handler.commit();
        auto expected = sampleFiles;
        expected.erase("b.txt");
        expected["x/new.txt"] = "new";
        EXPECT_EQ(archivetest::readTree(dir.file("root")), expected);

        handler.create(WindowsPath(L"later.txt"))->write("later", 5u);
        handler.commit();  // again
        expected["later.txt"] = "later";
        EXPECT_EQ(archivetest::readTree(dir.file("root")), expected);
    }
    // No working copy or staged folder is left beside the folder.
    size_t siblings = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir.path()))
        siblings += item.path().filename().string().rfind("root", 0) == 0;
    EXPECT_EQ(siblings, 1u);
}

TEST(ShadowDirectoryHandler, MissingSourceFolderFails)
{
    kvo::test::TempDir dir;
    EXPECT_THROW(ShadowDirectoryHandler(windowsPathOf(dir.file("missing"))), kvo::Exception);
}
