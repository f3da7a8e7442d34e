/*
 * Checks which folders are chosen for shared application data and for the user's documents. A
 * scoped table registers module 2 alone, so its display name becomes the folder name, while
 * numbers absent from the table fall back to the company folder. Asking for a path must not create
 * the folder.
 */
#include "tests/support/tempdir.h"

#include "kvo/autopointer.h"
#include "kvo/os/filesystem.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleinfo.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/util/datafolders.h"

#include <gtest/gtest.h>

using kvo::os::FileSystem;
using kvo::os::WindowsPath;

namespace {

// Module 2 under a marked display name, as the installer's table holds it.
class ProductModuleTable
{
public:
    // The static records are built once and outlive the object, but registration happens on each
    // construction because the destructor takes it back.
    ProductModuleTable()
    {
        static const kvo::SoftwareModule product(2, {1, 7, 1, 0});
        static kvo::AutoPointer<kvo::SoftwareModuleInfo> records[] = {
            kvo::AutoPointer<kvo::SoftwareModuleInfo>(
                new kvo::SoftwareModuleInfo(&product, L"OT", L"\uE000Orlane for Talvor", 2)),
        };
        kvo::registerSoftwareModuleTable({records, 1});
    }
    // Registering an empty table keeps module 2 from leaking into later tests.
    ~ProductModuleTable() { kvo::registerSoftwareModuleTable({}); }
};

} // namespace

TEST(CommonDataDirectory, ProductModuleUsesItsDisplayNameOthersTheCompanyFolder)
{
    kvo::test::TempDir temp;
    ProductModuleTable table;
    const std::wstring common = FileSystem::getCommonApplicationDataDirectory().toWString();
    EXPECT_EQ(common, L"C:\\ProgramData");
    EXPECT_EQ(kvo::util::getCommonDataDirectory(2).toWString(), common + L"\\Orlane for Talvor");
    EXPECT_EQ(kvo::util::getCommonDataDirectory(0).toWString(), common + L"\\Kremb");
    EXPECT_EQ(kvo::util::getCommonDataDirectory(4).toWString(), common + L"\\Kremb");
    EXPECT_EQ(kvo::util::getCommonDataDirectory(11).toWString(), common + L"\\Kremb");
}

TEST(CommonDataDirectory, CreatesNothing)
{
    kvo::test::TempDir temp;
    ProductModuleTable table;
    EXPECT_FALSE(FileSystem::exists(kvo::util::getCommonDataDirectory(2)));
    EXPECT_FALSE(FileSystem::exists(kvo::util::getCommonDataDirectory(4)));
}

TEST(DocumentsFolder, IsTheUsersDocumentsDirectory)
{
    kvo::test::TempDir temp;
    EXPECT_EQ(kvo::util::getDocumentsFolder().toWString(), FileSystem::getDocumentsDirectory().toWString());
    // The comparison above would also hold if both functions returned the same wrong path, so a
    // fixed part of the path is checked too.
    EXPECT_NE(kvo::util::getDocumentsFolder().toWString().find(L"\\Documents"), std::wstring::npos);
}
