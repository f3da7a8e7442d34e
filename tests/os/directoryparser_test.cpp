/*
 * Checks how folders are listed, flat or recursive, and how Windows-style paths and file times are
 * worked out. Tests build a tree with native calls under systemRoot() and then reach the same tree
 * as C:\, so a TempDir has to be alive before such a path is looked up. Listings run through
 * parsers, either stepped directly with isValid, getCurrent and advance, or wrapped in a
 * DirectoryIterator that collect drains into a vector. Those vectors are compared in order, so the
 * sequence of names is part of what is tested.
 */
#include "kvo/ansitime.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using kvo::os::DirectoryIterator;
using kvo::os::FileSystem;
using kvo::os::FileSystemParser;
using kvo::os::RecursiveFileSystemParser;
using kvo::os::WindowsPath;
using namespace kvo::test;

namespace {

namespace fs = std::filesystem;

// Takes an rvalue so that a test can pass a freshly built iterator, which stands at its end
// afterwards.
std::vector<std::wstring> collect(DirectoryIterator&& it)
{
    std::vector<std::wstring> names;
    for (; !it.isEnd(); ++it)
        names.push_back((*it).toWString());
    return names;
}

} // namespace

TEST(DirectoryParser, ListsDotEntriesOnlyWhenAskedTo)
{
    TempDir temp;
    fs::create_directories(temp.systemRoot() + "/d/sub");
    writeNativeFile(temp.systemRoot() + "/d/f.txt", "");
    FileSystemParser parser(WindowsPath(L"C:\\d"), false);
    ASSERT_TRUE(parser.isValid());
    EXPECT_EQ(parser.getCurrent().toWString(), L".");
    EXPECT_TRUE(parser.isDirectory());
    parser.advance();
    EXPECT_EQ(parser.getCurrent().toWString(), L"..");
    EXPECT_TRUE(parser.isDirectory());
    // With true as the last argument the two dot entries drop out and just the real ones remain.
    EXPECT_EQ(collect(DirectoryIterator(WindowsPath(L"C:\\d"), true)), (std::vector<std::wstring>{L"f.txt", L"sub"}));
}

TEST(DirectoryParser, EmptyFoldersAndUnmatchedPatternsEndAtOnce)
{
    TempDir temp;
    fs::create_directories(temp.systemRoot() + "/empty");
    writeNativeFile(temp.systemRoot() + "/f.txt", "");
    EXPECT_FALSE(FileSystemParser(WindowsPath(L"C:\\empty"), true).isValid());
    // A default-built iterator serves as the end mark, so the iterator of an empty folder must
    // equal it straight after construction.
    EXPECT_FALSE(DirectoryIterator(WindowsPath(L"C:\\empty"), true) != DirectoryIterator());
    EXPECT_FALSE(FileSystemParser(WindowsPath(L"C:\\"), std::wstring(L"*.xml"), true).isValid());
    DirectoryIterator found(WindowsPath(L"C:\\"), std::wstring(L"*.TXT"), true);
    EXPECT_TRUE(found != DirectoryIterator());
    EXPECT_EQ((*found).toWString(), L"f.txt");
}

TEST(DirectoryParser, MissingFolderThrowsCannotFindFiles)
{
    TempDir temp;
    const auto error = KVO_EXPECT_OS_EXCEPTION(FileSystemParser(WindowsPath(L"C:\\missing"), true), 8);
    EXPECT_EQ(dataText(error)[0], L'\xE000');
}

TEST(DirectoryParser, EmptyPatternsDifferByKind)
{
    TempDir temp;
    fs::create_directories(temp.systemRoot() + "/data");
    writeNativeFile(temp.systemRoot() + "/data/f.txt", "");
    // The type of the empty pattern decides: an empty std::wstring lists what the folder holds,
    // f.txt, while the literal L"" yields the folder's own entry, data. Swapping one for the other
    // changes the result.
    EXPECT_EQ(collect(DirectoryIterator(WindowsPath(L"C:\\data"), std::wstring(), true)),
              (std::vector<std::wstring>{L"f.txt"}));
    EXPECT_EQ(collect(DirectoryIterator(WindowsPath(L"C:\\data"), L"", true)), (std::vector<std::wstring>{L"data"}));
}

TEST(DirectoryParser, RecursiveParserListsFilesBelowSubfoldersAndNeverFolders)
{
    TempDir temp;
    const std::string root = temp.systemRoot() + "/root";
    fs::create_directories(root + "/s/t");
    fs::create_directories(root + "/nofiles/inner");
    writeNativeFile(root + "/a.txt", "");
    writeNativeFile(root + "/b.xml", "");
    writeNativeFile(root + "/s/f.txt", "");
    writeNativeFile(root + "/s/t/g.txt", "");
    EXPECT_EQ(collect(DirectoryIterator(new RecursiveFileSystemParser(WindowsPath(L"C:\\root"), L""))),
              (std::vector<std::wstring>{L"a.txt", L"b.xml", L"s\\f.txt", L"s\\t\\g.txt"}));
    // The pattern filters files but not the way down: s and t do not match *.txt, yet the files in
    // them are listed, with paths relative to the starting folder.
    EXPECT_EQ(collect(DirectoryIterator(new RecursiveFileSystemParser(WindowsPath(L"C:\\root"), L"*.txt"))),
              (std::vector<std::wstring>{L"a.txt", L"s\\f.txt", L"s\\t\\g.txt"}));
    // The one entry here is an empty folder, so the search must go through it, find no file and be
    // at its end from the start.
    RecursiveFileSystemParser nothing(WindowsPath(L"C:\\root\\nofiles"), L"");
    EXPECT_FALSE(nothing.isValid());
}

TEST(DirectoryParser, ComparingParsersOfDifferentKindsIsFatal)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/f.txt", "");
    FileSystemParser flat(WindowsPath(L"C:\\"), true);
    RecursiveFileSystemParser deep(WindowsPath(L"C:\\"), L"");
    EXPECT_TRUE(flat.isEqual(flat));
    EXPECT_TRUE(deep.isEqual(deep));
    // Both orders are tried because the check for a matching kind has to work from either side.
    EXPECT_THROW(flat.isEqual(deep), kvo::FatalException);
    EXPECT_THROW(deep.isEqual(flat), kvo::FatalException);
    EXPECT_THROW(DirectoryIterator(nullptr), kvo::FatalException);
}

TEST(DirectoryParserHelpers, InsideRelativeAndJoin)
{
    // Being inside is strict and compares text: C:\ab shares the prefix C:\a but has no separator
    // after it, a folder is not inside itself, and a difference in letter case is enough to fail.
    // An empty folder contains a relative path.
    const struct { const wchar_t* folder; const wchar_t* path; bool inside; } cases[] = {
        {L"C:\\a", L"C:\\a\\b", true},
        {L"C:\\a", L"C:\\ab", false},
        {L"C:\\a", L"C:\\a", false},
        {L"", L"x", true},
        {L"C:\\A", L"C:\\a\\b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::isInside(WindowsPath(c.folder), WindowsPath(c.path)), c.inside) << c.folder << L" " << c.path;
    WindowsPath path(L"C:\\root\\s\\f.txt");
    // The path is changed in place: the folder and the separator after it go, leaving s\f.txt.
    FileSystem::makeRelativeToDirectory(WindowsPath(L"C:\\root"), path);
    EXPECT_EQ(path.toWString(), L"s\\f.txt");
    WindowsPath joined;
    // An empty folder must add no separator, or n would turn into \n, a path from the root.
    FileSystem::joinPaths(WindowsPath(L""), WindowsPath(L"n"), joined);
    EXPECT_EQ(joined.toWString(), L"n");
    FileSystem::joinPaths(WindowsPath(L"C:\\b"), WindowsPath(L"n"), joined);
    EXPECT_EQ(joined.toWString(), L"C:\\b\\n");
}

TEST(DirectoryParserHelpers, FileTimesAndVolumes)
{
    kvo::os::FileTime fileTime;
    FileSystem::fileTimeFromAnsiTime(kvo::AnsiTime(0), fileTime);
    EXPECT_EQ(fileTime.toUInt64(), 116444736000000000ULL);
    kvo::AnsiTime time(5);
    // File times count 100-nanosecond steps, so 12345678901 steps past the 1970 value are
    // 1234.5678901 seconds, and the fraction is cut off to give 1234. The starting value 5 shows
    // that the result is really written.
    FileSystem::ansiTimeFromFileTime(kvo::os::FileTime::fromUInt64(116444736000000000ULL + 12345678901ULL), time);
    EXPECT_EQ(time.getTime(), 1234);
    EXPECT_EQ(FileSystem::getFileSystemType(WindowsPath(L"\\\\server\\share\\x")), 0);
    TempDir temp;
    EXPECT_EQ(FileSystem::getFileSystemType(WindowsPath(L"C:\\x")), 1);
    EXPECT_EQ(FileSystem::getAbsolutePath(WindowsPath(L"C:\\a\\..\\b")).toWString(), L"C:\\b");
}
