// Root cleans an earlier installation's leftovers ("language.switch", the old settings file) only
// where the users who could have planted something there could delete alike: a link another user
// planted on the way leads the deletion nowhere, a folder another user owns is not entered, and a
// link in a file's place goes itself, never what it leads to.
#include "tests/app/installer/userdatafixture.h"
#include "tests/support/otheruser.h"

#include "kvo/app/installer/userdatafiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::UserDataTest;
using kvo::os::WindowsPath;

namespace {

const wchar_t* const Leftovers[] = {L"language.switch", L"Orlane for Talvor.settings"};

class QuietDeletion : public UserDataTest
{
public:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the other user's folders and links need root";
        m_umask = ::umask(022);
        // A drive and a program folder every user may add to, as on a shared machine.
        const std::string drive = native(WindowsPath(L"C:\\"));
        makeFolder(WindowsPath(L"C:\\Program Files"));
        ::chmod(drive.c_str(), 01777);
        ::chmod((drive + "/..").c_str(), 0755);
        ::chmod(native(WindowsPath(L"C:\\Program Files")).c_str(), 01777);
        // Root's own files elsewhere, which a link could lead to.
        for (const wchar_t* name : Leftovers)
            writeBytes(rootFolder + std::wstring(name), "root's");
    }

    void TearDown() override
    {
        if (m_umask)
            ::umask(*m_umask);
    }

    void leftoversIn(const WindowsPath& folder) const
    {
        for (const wchar_t* name : Leftovers)
            writeBytes(folder + std::wstring(name), "left over");
    }

    void ownedByTheOtherUser(const WindowsPath& path) const
    {
        ASSERT_EQ(::lchown(native(path).c_str(), kvo::test::OtherUser, kvo::test::OtherUser), 0);
    }

    // A link as the other user plants it: his own, in a folder he may write.
    void plantLink(const WindowsPath& at, const WindowsPath& to) const
    {
        std::filesystem::create_directories(std::filesystem::path(native(at)).parent_path());
        std::filesystem::create_symlink(native(to), native(at));
        ownedByTheOtherUser(at);
    }

    const WindowsPath rootFolder = WindowsPath(L"C:\\Root");

private:
    std::optional<mode_t> m_umask;
};

struct DeletionCase
{
    const char* what;
    const wchar_t* folder;                               // the candidate's folder
    std::function<void(QuietDeletion&, const WindowsPath&)> plant;
    bool deleted;                                        // the names in the folder are gone
};

} // namespace

TEST_F(QuietDeletion, RootDeletesOnlyWhatTheOtherUserCouldDeleteAlike)
{
    const DeletionCase cases[] = {
        {"root's own installation folder", L"C:\\Program Files\\Own",
         [](QuietDeletion& t, const WindowsPath& folder) { t.leftoversIn(folder); }, true},
        {"the candidate folder is another user's link to root's folder", L"C:\\Program Files\\Linked",
         [](QuietDeletion& t, const WindowsPath& folder) { t.plantLink(folder, t.rootFolder); }, false},
        {"a folder on the way is another user's link", L"C:\\Program Files\\Way\\Orlane",
         [](QuietDeletion& t, const WindowsPath&) {
             t.plantLink(WindowsPath(L"C:\\Program Files\\Way"), WindowsPath(L"C:\\Hidden"));
             t.leftoversIn(WindowsPath(L"C:\\Hidden\\Orlane"));
         },
         false},
        {"the candidate folder is another user's", L"C:\\Program Files\\Foreign",
         [](QuietDeletion& t, const WindowsPath& folder) {
             t.leftoversIn(folder);
             t.ownedByTheOtherUser(folder);
         },
         false},
        {"a folder above it is another user's", L"C:\\Users Own\\Orlane",
         [](QuietDeletion& t, const WindowsPath& folder) {
             t.leftoversIn(folder);
             t.ownedByTheOtherUser(WindowsPath(L"C:\\Users Own"));
         },
         false},
        {"a folder below the data folder is another user's", L"C:\\ProgramData\\Orlane for Talvor\\1.4\\1.4.0",
         [](QuietDeletion& t, const WindowsPath& folder) {
             t.leftoversIn(folder);
             t.ownedByTheOtherUser(WindowsPath(ProductFolder) + std::wstring(L"1.4"));
         },
         false},
        {"the files are another user's links to root's files", L"C:\\Program Files\\Shared",
         [](QuietDeletion& t, const WindowsPath& folder) {
             t.makeFolder(folder);
             ::chmod(t.native(folder).c_str(), 0777);
             for (const wchar_t* name : Leftovers)
                 t.plantLink(folder + std::wstring(name), t.rootFolder + std::wstring(name));
         },
         true},
    };
    makeFolder(WindowsPath(ProductFolder));
    for (const DeletionCase& c : cases) {
        const WindowsPath folder(c.folder);
        c.plant(*this, folder);
        for (const wchar_t* name : Leftovers)
            kvo::app::installer::deleteQuietly(folder + std::wstring(name));
        for (const wchar_t* name : Leftovers) {
            const std::string left = native(folder + std::wstring(name));
            struct stat info;
            // Where the walk was refused, everything stays.
            EXPECT_EQ(::lstat(left.c_str(), &info) != 0, c.deleted) << c.what;
            EXPECT_EQ(readBytes(rootFolder + std::wstring(name)), "root's") << c.what;
        }
    }
}
