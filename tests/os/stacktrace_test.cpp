/*
 * Follows the text of a stack trace from its making to its resolving. Traces are split into lines
 * and held against a fixed layout, then resolved against a helper program, this test's own
 * executable and damaged files. Resolving keeps the number of lines, so results are compared line
 * by line. A line that cannot be placed in the given program comes back unchanged, and so does the
 * whole text when the program file is missing or broken.
 */
#include "kvo/os/stacktrace.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/windowspath.h"
#include "kvo/stringconverter.h"
#include "tests/os/oscheck.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <regex>
#include <vector>

namespace {

using kvo::os::getBuildTypeOfStackTrace;
using kvo::os::getStackTrace;
using kvo::os::isStackTrace;
using kvo::os::resolveStackTrace;
using kvo::os::WindowsPath;

// Splits at line feeds and keeps the remainder as the last line, so the result is never empty: an
// empty text gives one empty line, and a text ending in a line feed gives an empty last line.
std::vector<std::wstring> lines(const std::wstring& text)
{
    std::vector<std::wstring> result;
    size_t start = 0;
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    result.push_back(text.substr(start));
    return result;
}

// readlink writes no terminating zero and returns -1 on failure, so the string is built from the
// returned length, and a failure gives an empty path.
std::string ownExecutable()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
}

WindowsPath windowsPathOf(const std::string& native)
{
    return WindowsPath(kvo::os::platform::fromNative(native));
}

TEST(StackTrace, WithoutAddressBeginsWithTheFramesAndEndsWithTheSystem)
{
    std::wstring text;
    // With address 0 the title is dropped as well: the text must begin with the heading of the
    // frames, not with "Ignored".
    getStackTrace(text, L"Ignored", 0);
    const std::vector<std::wstring> parts = lines(text);
    // The heading, at least one frame and the system line; without a frame the loop below would
    // check nothing.
    ASSERT_GE(parts.size(), 3u) << text;
    EXPECT_EQ(parts.front(), L"Stack trace:");
    EXPECT_EQ(parts.back().rfind(L"OS Identifier: Linux ", 0), 0u) << parts.back();
    const std::wregex frame(L"0x[0-9A-F]{16}( .+)?");
    for (size_t i = 1; i + 1 < parts.size(); ++i)
        EXPECT_TRUE(std::regex_match(parts[i], frame)) << parts[i];
    // The frames name this program's own file.
    const std::string self = ownExecutable();
    const std::wstring name(self.begin() + self.rfind('/') + 1, self.end());
    // The space before the name and the line feed after it make this match a whole module name,
    // not part of a longer one.
    EXPECT_NE(text.find(L" " + name + L"\n"), std::wstring::npos) << text;
}

TEST(StackTrace, WithAddressBeginsWithTheTitledAddress)
{
    // The address line holds the address itself, also one inside this program's module.
    const uint64_t inProgram = reinterpret_cast<uintptr_t>(&ownExecutable);
    for (const uint64_t address : {uint64_t(0x1234), inProgram}) {
        std::wstring text;
        getStackTrace(text, L"Crash address", address);
        const std::vector<std::wstring> parts = lines(text);
        ASSERT_GE(parts.size(), 4u);
        EXPECT_EQ(parts[0], L"Crash address:");
        EXPECT_EQ(parts[1], L"0x" + kvo::StringConverter::toHexWString(true, address, 16, 16));
        EXPECT_EQ(parts[2], L"Stack trace:");
    }
}

TEST(StackTraceBuildType, IsTheLastCharacterOfTheFirstLine)
{
    // R gives 0, D gives 1, and another character or an empty first line gives 2. A carriage
    // return before the line feed is not taken as the last character, and an R in the second line
    // does not count.
    const struct { const wchar_t* text; int type; } cases[] = {
        {L"2014-05-06T10:11:12R\nInst: 1.5.0-2", 0},
        {L"2014-05-06T10:11:12D\nInst: 1.5.0-2", 1},
        {L"2014-05-06T10:11:12D\r\nread back from the file", 1},
        {L"2014-05-06T10:11:12X\nR", 2},
        {L"R", 0},
        {L"", 2},
        {L"\nD", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getBuildTypeOfStackTrace(c.text), c.type) << c.text;
}

TEST(StackTraceRecognition, NeedsTheColon)
{
    EXPECT_TRUE(isStackTrace(L"a crash\nStack trace:\n0x0000000000001234 x"));
    EXPECT_FALSE(isStackTrace(L"a crash\nStack trace\n0x0000000000001234 x"));
    EXPECT_FALSE(isStackTrace(L""));
}

TEST(StackTraceResolver, NamesTheHelpersFunctionAndKeepsOtherLines)
{
    // The helper has ended by the time its trace is resolved, so the names have to come from its
    // file.
    const kvo::test::ProcessResult trace = kvo::test::runProcess(KVO_CRASH_HELPER, {"trace"});
    ASSERT_EQ(trace.exitCode, 0);
    const std::wstring text(trace.output.begin(), trace.output.end());
    const std::string helper = KVO_CRASH_HELPER;
    const std::wstring helperName(helper.begin() + helper.rfind('/') + 1, helper.end());

    const std::wstring resolved = resolveStackTrace(windowsPathOf(helper), text);
    const std::vector<std::wstring> before = lines(text);
    const std::vector<std::wstring> after = lines(resolved);
    ASSERT_EQ(before.size(), after.size());
    // The first frame is the helper's function that asked for the trace.
    ASSERT_GE(before.size(), 3u);
    EXPECT_TRUE(std::regex_match(after[1], std::wregex(L"Unknown\\(0\\) : 0x[0-9a-f]{16} .*traceInHelper.*"))) << after[1];
    // "Unknown(0) : 0x" is 15 characters long, so the 16 digits start at 15; in the unresolved
    // line they start at 2, after the 0x. Resolving also turns them to lower case.
    EXPECT_EQ(after[1].substr(15, 16), kvo::StringConverter::toLower(before[1].substr(2, 16)));
    for (size_t i = 0; i < before.size(); ++i) {
        // The module name starts at 19, after 0x, sixteen digits and a space. The size test comes
        // first because substr throws when the start lies past the end.
        const bool ofHelper = before[i].size() > 19 && before[i].substr(19) == helperName;
        if (!ofHelper)
            EXPECT_EQ(after[i], before[i]);   // the title, other modules and the system stay
        else
            EXPECT_EQ(after[i].rfind(L"Unknown(0) : 0x", 0), 0u) << after[i];
    }
}

TEST(StackTraceResolver, LeavesLinesOutsideTheProgramAlone)
{
    const std::string self = ownExecutable();
    const std::wstring name(self.begin() + self.rfind('/') + 1, self.end());
    // The first address names this program but lies outside it, the second belongs to another
    // module, and the third has only eight digits and no module name.
    const std::wstring text = L"Stack trace:\n0xFFFFFFFFFFFFFF00 " + name + L"\n0x0000000000001000 libc.so.6\n0x00401000\nOS Identifier: Linux";
    EXPECT_EQ(resolveStackTrace(windowsPathOf(self), text), text);
}

TEST(StackTraceResolver, LeavesTheTextForAMissingOrDamagedProgram)
{
    kvo::test::TempDir dir;
    std::string real(4096, '\0');
    std::ifstream(ownExecutable(), std::ios::binary).read(real.data(), 4096);
    // 64 bytes are the whole header of a 64-bit ELF file, so the field changed below is present
    // and nothing follows it.
    std::string hugeOffsets = real.substr(0, 64);
    for (int i = 0x28; i < 0x30; ++i)   // e_shoff far beyond the file
        hugeOffsets[i] = '\x7f';
    std::string hugeTable = real;
    hugeTable[0x28] = 64;               // the section table right after the header, 65535 entries long
    for (int i = 0x29; i < 0x30; ++i)
        hugeTable[i] = 0;
    // The number of sections, two bytes at 0x3C. 65535 entries of 64 bytes would need about 4 MB,
    // but the file has 4096 bytes.
    hugeTable[0x3C] = '\xff';
    hugeTable[0x3D] = '\xff';
    const struct { const char* name; std::string bytes; } files[] = {
        {"empty", ""},
        {"magic", "\x7f" "ELF"},
        {"text", "Stack trace:\n"},
        {"truncated", real},
        {"hugeOffsets", hugeOffsets},
        {"hugeTable", hugeTable},
    };
    const std::wstring text = L"Stack trace:\n0x0000000000001000 empty\nOS Identifier: Linux";
    for (const auto& file : files) {
        const std::string path = dir.file(file.name);
        kvo::test::writeNativeFile(path, file.bytes);
        // The frame has to name the file under test. Otherwise the line could be passed over for
        // its module name alone, and the damaged bytes would not be put to the test.
        const std::wstring named = kvo::StringConverter::replaceAll(text, L"empty", kvo::StringConverter::toWString(file.name), true);
        EXPECT_EQ(resolveStackTrace(windowsPathOf(path), named), named) << file.name;
    }
    EXPECT_EQ(resolveStackTrace(windowsPathOf(dir.file("missing")), text), text);
}

} // namespace
