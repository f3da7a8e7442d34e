/*
 * Saves shell links and lets a separate program, lnkinfo, print them back, so the file is judged
 * by other code than the code that wrote it; the two tests that need it are skipped where it is
 * not installed. The others cover failed saves, repeated start-up of COM and its security, and the
 * message catalogue. Drive C of the Windows paths lies in a TempDir, which is how a saved link is
 * found again under its native path.
 */
#include "kvo/base/exitfunctions.h"
#include "kvo/os/messages.h"
#include "kvo/os/win32/com/com.h"
#include "kvo/os/win32/com/linkfile.h"
#include "kvo/os/win32/com/messages.h"
#include "kvo/os/win32/com/shelllink.h"
#include "kvo/os/windowspath.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

using kvo::os::WindowsPath;
using namespace kvo::os::win32::com;
using namespace kvo::test;

namespace {

// What lnkinfo prints about a file, or "" when it cannot be run.
std::string lnkinfo(const std::string& file)
{
    // The quotes keep a path with spaces in one piece, and 2>&1 adds the error output to the
    // result, where a failing check prints it.
    const std::string command = "lnkinfo '" + file + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which are simply joined.
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        out += buffer;
    ::pclose(pipe);
    return out;
}

bool haveLnkinfo()
{
    return std::system("command -v lnkinfo >/dev/null 2>&1") == 0;
}

} // namespace

TEST(ShellLink, LnkinfoReadsEverySettingOfASavedLink)
{
    if (!haveLnkinfo())
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    TempDir temp;
    // save does not create missing folders, so the link's folder has to exist first.
    std::filesystem::create_directories(temp.systemRoot() + "/Users/Public/Desktop");
    {
        // Lives in a block of its own, so the link is gone before its file is read.
        ShellLink link;
        ASSERT_TRUE(link.isValid());
        link.setPath(WindowsPath(L"C:\\Program Files\\Orlane\\Orlane.exe"));
        link.setArguments(L"/Caption \"Orlane for Talvor\"");
        link.setWorkingDirectory(WindowsPath(L"C:\\Program Files\\Orlane"));
        link.setIconLocation(WindowsPath(L"C:\\Program Files\\Orlane\\icons.dll"), 3);
        link.setDescription(L"Starts Orlane for Talvor");
        link.save(WindowsPath(L"C:\\Users\\Public\\Desktop\\Orlane.lnk"), true);
    }
    const std::string file = temp.systemRoot() + "/Users/Public/Desktop/Orlane.lnk";
    const std::string info = lnkinfo(file);
    // The tabs belong to lnkinfo's layout and have to match. The relative path climbs out of
    // Desktop, Public and Users to the root of the drive and goes down again from there.
    for (const char* expected : {
             "Local path\t\t\t: C:\\Program Files\\Orlane\\Orlane.exe",
             "Description\t\t\t: Starts Orlane for Talvor",
             "Relative path\t\t\t: ..\\..\\..\\Program Files\\Orlane\\Orlane.exe",
             "Working directory\t\t: C:\\Program Files\\Orlane",
             "Command line arguments\t\t: /Caption \"Orlane for Talvor\"",
             "Icon location\t\t\t: C:\\Program Files\\Orlane\\icons.dll",
             "Icon index\t\t\t: 3",
         })
        EXPECT_NE(info.find(expected), std::string::npos) << "missing: " << expected << "\n" << info;

    const std::string bytes = readNativeFile(file);
    // The header size 0x4C in four bytes, then the 16 bytes of the shell link class identifier.
    // The length is given because the text contains zero bytes, and without it the string would
    // end at the first of them.
    const std::string head("\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 20);
    EXPECT_EQ(bytes.substr(0, 20), head);
}

TEST(ShellLink, StoresTheTargetRelativeToTheLinkOnlyOnTheSameDrive)
{
    if (!haveLnkinfo())
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    // Seen from C:\Links, a target in the same folder gives .\app.exe and one in a neighbouring
    // folder ..\Tools\app.exe. No relative path leads from C: to Z:, so that entry must be absent.
    const struct { const wchar_t* target; const char* relative; } cases[] = {
        {L"C:\\Links\\app.exe", "Relative path\t\t\t: .\\app.exe"},
        {L"C:\\Tools\\app.exe", "Relative path\t\t\t: ..\\Tools\\app.exe"},
        {L"Z:\\tmp\\app.exe", nullptr},
    };
    for (const auto& c : cases) {
        TempDir temp;
        std::filesystem::create_directories(temp.systemRoot() + "/Links");
        ShellLink link;
        link.setPath(WindowsPath(c.target));
        link.save(WindowsPath(L"C:\\Links\\app.lnk"), true);
        const std::string info = lnkinfo(temp.systemRoot() + "/Links/app.lnk");
        if (c.relative)
            EXPECT_NE(info.find(c.relative), std::string::npos) << info;
        else
            EXPECT_EQ(info.find("Relative path"), std::string::npos) << info;
        EXPECT_EQ(info.find("Description"), std::string::npos) << "no text that was not set";
    }
}

TEST(ShellLink, AFailedSaveRaisesTheFileError)
{
    TempDir temp;
    ShellLink link;
    link.setPath(WindowsPath(L"C:\\app.exe"));
    // A missing folder is the caller's to create.
    KVO_EXPECT_OS_EXCEPTION(link.save(WindowsPath(L"C:\\Missing\\app.lnk"), true), 97);
    EXPECT_FALSE(std::filesystem::exists(temp.systemRoot() + "/Missing"));
}

TEST(PersistFile, SavingWithoutAnObjectIsAFatalError)
{
    PersistFile file;
    file.attach(nullptr);
    try {
        file.save(WindowsPath(L"C:\\x.lnk"), true);
        // Reached only when save returns; an exception of another type passes the handler and
        // fails the test by itself.
        ADD_FAILURE() << "no fatal exception";
    } catch (const kvo::FatalException& fatal) {
        ASSERT_NE(fatal.getMessage(), nullptr);
        EXPECT_EQ(fatal.getMessage()->number, 1);
        EXPECT_EQ(fatal.getNamespace()->id, 109);
    }
}

TEST(ComStart, StartsOnceAndRegistersOneExitFunction)
{
    initializeCom();
    initializeCom();
    const auto functions = kvo::base::getExitFunctions();
    // Exactly one for the whole process, so the check also holds when an earlier test has already
    // started COM.
    EXPECT_EQ(std::count(functions.begin(), functions.end(), &uninitializeCom), 1);
}

TEST(ComSecurity, IsDoneOnceAShellLinkExists)
{
    { ShellLink link; }
    // The link above is already destroyed, so the result must not depend on one still being alive,
    // and asking again must not change it.
    EXPECT_TRUE(initializeSecurity());
    EXPECT_TRUE(initializeSecurity());
}

TEST(ComCatalogue, HoldsItsSixDeveloperTexts)
{
    for (int number = 1; number <= 6; ++number) {
        const kvo::LogMessage* message = msg::byNumber(number);
        ASSERT_NE(message, nullptr) << number;
        // U+E000 is a private use character, so it cannot be mistaken for the first letter of an
        // ordinary text.
        EXPECT_EQ(message->text[0], L'\xE000') << number;
    }
    EXPECT_EQ(msg::byNumber(7), nullptr);
}
