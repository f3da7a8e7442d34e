// Folder placeholders resolved against the shell folders of the test's system root.
#include "kvo/app/install/windowsdirectoriestemplate.h"
#include "kvo/base/array/array.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using kvo::app::install::WindowsDirectoriesTemplate;
using kvo::os::WindowsPath;

namespace {

// Expected folders of the current user are built from the same environment variable in each test,
// so the tests do not depend on who runs them.
class FolderPlaceholders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* user = std::getenv("USER");
        // An unset or empty USER falls back to the name User. The bytes are widened one by one,
        // which is right for names in ASCII.
        m_user = user && *user ? std::wstring(user, user + std::strlen(user)) : L"User";
    }
    std::wstring profile() const { return L"C:\\Users\\" + m_user; }

    kvo::test::TempDir m_dir;
    std::wstring m_user;
};

} // namespace

TEST_F(FolderPlaceholders, AllSixteenPlaceholdersAreDefinedInTableOrder)
{
    // The install folder lies on drive D while the shell folders lie on C, so a result shows at
    // once which of the two it came from.
    WindowsDirectoriesTemplate folders(WindowsPath(L"D:\\Install"));
    kvo::base::Array& variables = *folders.getVariables();
    const wchar_t* expected[] = {
        L"$${WINDOWS}", L"$${SYSTEM}", L"$${APPDATA}", L"$${COMMON_APPDATA}", L"$${DESKTOP}",
        L"$${COMMON_DESKTOP}", L"$${STARTUP}", L"$${COMMON_STARTUP}", L"$${STARTMENU}", L"$${COMMON_STARTMENU}",
        L"$${PROGRAMS}", L"$${COMMON_PROGRAMS}", L"$${PROGRAM_FILES}", L"$${DOCUMENTS}", L"$${COMMON_DOCUMENTS}",
        L"$${SENDTO}"};
    // The size is asserted first, because the loop reads the entries by index.
    ASSERT_EQ(variables.getSize(), 16u);
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_EQ(variables.getId(i), expected[i]);
    EXPECT_EQ(variables.getWString(L"$${SYSTEM}"), L"C:\\Windows\\System32");
    EXPECT_EQ(variables.getWString(L"$${COMMON_STARTUP}"),
              L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup");
}

TEST_F(FolderPlaceholders, ResolvesPathsOfTheScript)
{
    WindowsDirectoriesTemplate folders(WindowsPath(L"D:\\Install"));
    // A relative result goes under the install folder. The flag matters for the empty path, which
    // becomes the install folder with it and stays empty without it. Placeholders are replaced
    // wherever they stand, must match in case and are left as text when unknown, so $${UNKNOWN}\a
    // counts as relative. A path starting with a backslash is kept as it is, without a drive.
    const struct { const wchar_t* path; bool flag; std::wstring expected; } cases[] = {
        {L"$${PROGRAM_FILES}\\App", false, L"C:\\Program Files\\App"},
        {L"app.exe", false, L"D:\\Install\\app.exe"},
        {L"bin\\app.exe", true, L"D:\\Install\\bin\\app.exe"},
        {L"", true, L"D:\\Install"},
        {L"", false, L""},
        {L"$${COMMON_DESKTOP}\\A", false, L"C:\\Users\\Public\\Desktop\\A"},
        {L"$${DESKTOP}\\A", false, profile() + L"\\Desktop\\A"},
        {L"$${WINDOWS}\\x\\$${WINDOWS}", false, L"C:\\Windows\\x\\C:\\Windows"},
        {L"$${UNKNOWN}\\a", false, L"D:\\Install\\$${UNKNOWN}\\a"},
        {L"$${program_files}\\a", false, L"D:\\Install\\$${program_files}\\a"},
        {L"\\root.txt", false, L"\\root.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folders.resolve(WindowsPath(c.path), c.flag).toWString(), c.expected) << c.path;
}

TEST_F(FolderPlaceholders, AFolderHoldingAPlaceholderTextIsNotReplacedAgain)
{
    WindowsDirectoriesTemplate folders(WindowsPath(L"D:\\Install"));
    // As if the shell had answered a folder whose name holds another placeholder.
    folders.getVariables()->setWString(L"$${SENDTO}", L"C:\\$${WINDOWS}\\SendTo", kvo::Iid::none());
    EXPECT_EQ(folders.resolve(WindowsPath(L"$${SENDTO}\\x"), false).toWString(), L"C:\\$${WINDOWS}\\SendTo\\x");
    // The same rule holds for substitute, which works on plain text and adds no install folder.
    // The dashes show that the text around the placeholder is kept.
    EXPECT_EQ(folders.substitute(L"-$${SENDTO}-", 1), L"-C:\\$${WINDOWS}\\SendTo-");
}

TEST_F(FolderPlaceholders, KeptFolderResultsGiveWhatOnePassOverTheWholeTextGives)
{
    // Names and folders that touch what a replacement looks at: placeholders, their first
    // character, the markers' characters, a text that looks like a marker.
    const std::wstring folderParts[] = {L"", L"$${WINDOWS}", L"$${PROGRAM_FILES}\\App", L"a\\b", L"$${UNKNOWN}",
                                        L"@#$%0@#$%", L"x%$\xE002&^1%$\xE002&^", L"$${SYSTEM}\\$${DESKTOP}"};
    const std::wstring names[] = {L"file0.dat", L"$${WINDOWS}", L"a$b", L"@#$%", L"100%", L"\xE002",
                                  L"@#$%0@#$%", L"$", L"{WINDOWS}"};
    // One object is used for both rounds, since a new one would have no kept results to test.
    WindowsDirectoriesTemplate folders(WindowsPath(L"D:\\Install"));
    for (int round = 0; round < 2; ++round) {   // the second round meets the kept results
        for (const std::wstring& folder : folderParts) {
            for (const std::wstring& name : names) {
                const std::wstring text = folder.empty() ? name : folder + L"\\" + name;
                // The reference replaces over the whole text in one go and then applies the rule
                // for relative paths by itself. So $${WINDOWS}\file0.dat becomes
                // C:\Windows\file0.dat, which is absolute and stays, while a\b\100% becomes
                // D:\Install\a\b\100%.
                const WindowsPath whole(folders.substitute(text, 1));
                const WindowsPath expected = whole.isAbsolute() ? whole : WindowsPath(L"D:\\Install") + whole;
                // A difference means that handling folder and name apart has changed the meaning
                // of the text where the two meet.
                EXPECT_EQ(folders.resolve(WindowsPath(text), false).toWString(), expected.toWString()) << text;
            }
        }
    }
}
