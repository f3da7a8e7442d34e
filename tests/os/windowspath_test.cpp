/*
 * Pins down how WindowsPath splits, normalizes, relates, joins and compares paths, purely as text:
 * no case needs a file to exist. Each test walks a table of inputs and expected results and prints
 * the input with a failure, so a new edge case is usually one more row. Methods that change a path
 * in place, normalize and makeRelative, are checked twice: for the returned flag, which tells
 * whether the text changed, and for the text itself.
 */
#include "kvo/os/windowspath.h"

#include <gtest/gtest.h>

using kvo::os::WindowsPath;

TEST(WindowsPathSplit, SplitsIntoDriveDirectoryNameAndExtension)
{
    // The directory keeps its closing backslash, and the extension starts at the last dot of the
    // last component. So the dot in "a.d" does not count, ".profile" is all extension, and ".."
    // splits into the name "." and the extension ".".
    const struct { const wchar_t* text; const wchar_t* drive; const wchar_t* directory;
                   const wchar_t* name; const wchar_t* extension; } cases[] = {
        {L"C:\\a\\b.txt", L"C:", L"\\a\\", L"b", L".txt"},
        {L"C:\\a.d\\f", L"C:", L"\\a.d\\", L"f", L""},
        {L"C:", L"C:", L"", L"", L""},
        {L"C:\\", L"C:", L"\\", L"", L""},
        {L"C:f.txt", L"C:", L"", L"f", L".txt"},
        {L".profile", L"", L"", L"", L".profile"},
        {L"\\\\server\\share", L"", L"\\\\server\\", L"share", L""},
        {L"C:\\a\\..", L"C:", L"\\a\\", L".", L"."},
        {L"", L"", L"", L"", L""},
        {L"a\\b", L"", L"a\\", L"b", L""},
    };
    for (const auto& c : cases) {
        const auto body = WindowsPath(c.text).getComponents();
        EXPECT_EQ(body->drive, c.drive) << c.text;
        EXPECT_EQ(body->directory, c.directory) << c.text;
        EXPECT_EQ(body->name, c.name) << c.text;
        EXPECT_EQ(body->extension, c.extension) << c.text;
        // The parts must add up to the input again, so no separator or dot may be dropped or
        // stored twice.
        EXPECT_EQ(body->drive + body->directory + body->name + body->extension, c.text);
    }
}

TEST(WindowsPathNormalize, ResolvesDotComponents)
{
    // A ".." cancels the component before it. In "a\b\..\..\..\c" the first two cancel b and a,
    // and the third stays as nothing is left to cancel. Below a root it is dropped instead. A ".."
    // that ends the text without a separator is kept, while "\a\..\" shrinks to "\".
    const struct { const wchar_t* in; const wchar_t* out; bool changed; } cases[] = {
        {L"C:\\a\\.\\b\\..\\c.txt", L"C:\\a\\c.txt", true},
        {L"..\\..\\x", L"..\\..\\x", false},
        {L"a\\b\\..\\..\\..\\c", L"..\\c", true},
        {L"C:\\..\\x", L"C:\\x", true},  // not the drive-relative "C:x"
        {L"C:\\a\\..", L"C:\\a\\..", false},
        {L"\\a\\..\\", L"\\", true},
        {L"C:\\a\\b\\c.txt", L"C:\\a\\b\\c.txt", false},
    };
    for (const auto& c : cases) {
        WindowsPath path(c.in);
        EXPECT_EQ(path.normalize(), c.changed) << c.in;
        EXPECT_EQ(path.toWString(), c.out) << c.in;
    }
}

TEST(WindowsPathMakeRelative, RelatesPathsOnTheSameDrive)
{
    // The base is taken as a folder: from C:\data\tools one step up reaches C:\data, which gives
    // "..\cmm\a.xml". Components match without regard to case. The unrelated flag allows a result
    // for paths that share nothing but the drive; a different drive leaves the path unchanged, and
    // a path equal to its base becomes empty.
    const struct { const wchar_t* path; const wchar_t* base; bool unrelated; bool changed; const wchar_t* out; } cases[] = {
        {L"C:\\data\\cmm\\a.xml", L"C:\\data\\tools", false, true, L"..\\cmm\\a.xml"},
        {L"C:\\a\\b", L"D:\\a", false, false, L"C:\\a\\b"},
        {L"C:\\a\\b", L"C:\\A", false, true, L"b"},
        {L"C:\\x\\y", L"C:\\a", false, false, L"C:\\x\\y"},
        {L"C:\\x\\y", L"C:\\a", true, true, L"..\\x\\y"},
        {L"C:\\a", L"C:\\a", false, true, L""},
        {L"a\\b", L"C:\\a", true, false, L"a\\b"},  // only absolute paths are related
    };
    for (const auto& c : cases) {
        WindowsPath path(c.path);
        EXPECT_EQ(path.makeRelative(WindowsPath(c.base), c.unrelated), c.changed) << c.path << L" / " << c.base;
        EXPECT_EQ(path.toWString(), c.out) << c.path << L" / " << c.base;
    }
}

TEST(WindowsPathQueries, AbsoluteAndNameOnly)
{
    // A drive or a leading backslash is enough to be absolute, so even "C:x" is. A name has
    // neither drive nor separator, which holds for the empty text and for a lone "C" without its
    // colon.
    const struct { const wchar_t* text; bool absolute; bool nameOnly; } cases[] = {
        {L"C:x", true, false},
        {L"\\x", true, false},
        {L"x\\y", false, false},
        {L"", false, true},
        {L"C", false, true},
        {L"a.txt", false, true},
        {L"C:a.txt", true, false},
        {L"\\a.txt", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsPath(c.text).isAbsolute(), c.absolute) << c.text;
        EXPECT_EQ(WindowsPath(c.text).isNameOnly(), c.nameOnly) << c.text;
    }
}

TEST(WindowsPathJoin, AppendsOneSeparatorBetweenComponents)
{
    // A separator on either side is enough and is not doubled. An empty path still gets one in
    // front of the component, whereas an empty component adds nothing.
    const struct { const wchar_t* path; const wchar_t* component; const wchar_t* out; } cases[] = {
        {L"", L"x", L"\\x"},
        {L"C:\\a\\", L"b", L"C:\\a\\b"},
        {L"C:\\a", L"\\b", L"C:\\a\\b"},
        {L"C:\\a", L"", L"C:\\a"},
        {L"C:\\a", L"b\\c.txt", L"C:\\a\\b\\c.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((WindowsPath(c.path) + std::wstring(c.component)).toWString(), c.out) << c.path << L" + " << c.component;
}

TEST(WindowsPathJoin, DirectoryAndNameOfAnotherPath)
{
    // The directory comes without its closing separator, even for a root: "C:\" gives "C:". A path
    // that ends in a separator has an empty name.
    const struct { const wchar_t* from; const wchar_t* directory; const wchar_t* name; } cases[] = {
        {L"C:\\a\\b", L"C:\\a", L"b"},
        {L"C:\\a", L"C:", L"a"},
        {L"C:\\", L"C:", L""},
        {L"abc", L"", L"abc"},
        {L"C:\\a\\", L"C:\\a", L""},
    };
    for (const auto& c : cases) {
        WindowsPath directory;
        directory.setToDirectoryOf(WindowsPath(c.from));
        EXPECT_EQ(directory.toWString(), c.directory) << c.from;
        WindowsPath name;
        name.setToNameOf(WindowsPath(c.from));
        EXPECT_EQ(name.toWString(), c.name) << c.from;
    }
}

TEST(WindowsPathText, ConvertsForeignSeparatorsAndComparesWithoutCase)
{
    // The second argument names the separator used in the text; the path holds backslashes
    // afterwards, and toString turns them back into the separator asked for.
    const WindowsPath path(L"C:/a/b", L"/");
    EXPECT_EQ(path.toWString(), L"C:\\a\\b");
    EXPECT_EQ(path.toString(L"/"), L"C:/a/b");
    EXPECT_EQ(path.getPathKind(), 0);
    EXPECT_EQ(path.compare(L"c:\\A\\B"), 0);
    EXPECT_TRUE(WindowsPath(L"C:\\A") == WindowsPath(L"c:\\a"));
    EXPECT_LT(path.compare(L"C:\\a\\c"), 0);
}
