/*
 * Checks what the module registry answers once the installer's tables are registered: names,
 * versions, the product version behind a module, table order and the active flag. The fixture
 * registers the tables before a test body runs, so in one process the registration is repeated,
 * and the count of 60 modules has to survive that. Active flags live in the registry and not in
 * the fixture, so a test that switches a module on must switch it off again.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleinfo.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <set>

using kvo::VersionNumber;

namespace {

class SoftwareModules : public ::testing::Test
{
protected:
    void SetUp() override { kvo::app::installer::registerApplicationTables(); }
};

} // namespace

TEST_F(SoftwareModules, NamesOfTheProductAndTheInstaller)
{
    EXPECT_EQ(kvo::getSoftwareModuleShortName(2), L"OfTv");
    EXPECT_EQ(kvo::getSoftwareModuleDisplayName(2), L"\uE000Orlane for Talvor");
    // The stored display name starts with the character U+E000; translate returns the text without
    // it.
    EXPECT_EQ(kvo::translate(kvo::getSoftwareModuleDisplayName(2)), L"Orlane for Talvor");
    EXPECT_EQ(kvo::getSoftwareModuleShortName(4), L"Inst");
    EXPECT_EQ(kvo::getSoftwareModuleDisplayName(4), L"Installer");
    EXPECT_EQ(kvo::SoftwareModule(2, {1, 5, 0, 2}).toWString(2), L"\uE000OfTv: 1.5.0-2");
}

TEST_F(SoftwareModules, UnknownIdsGetTheDefaultRecord)
{
    for (int16_t id : {0, 70, -1}) {
        // Addresses are compared, so an unknown id must yield the one shared default record and
        // not an equal copy.
        EXPECT_EQ(&kvo::findSoftwareModuleInfo(id), &kvo::getDefaultSoftwareModuleInfo()) << id;
        EXPECT_EQ(kvo::getSoftwareModuleShortName(id), L"Unknown") << id;
        EXPECT_EQ(kvo::getSoftwareModuleDisplayName(id), L"Unknown") << id;
        EXPECT_EQ(kvo::getSoftwareModule(id), &kvo::noSoftwareModule) << id;
        EXPECT_EQ(kvo::getSoftwareModuleVersion(id), VersionNumber()) << id;
    }
    EXPECT_EQ(&kvo::getProductVersionOfModule(70), &kvo::getEmptyProductVersion());
}

TEST_F(SoftwareModules, ModuleVersions)
{
    const struct { int16_t id; VersionNumber version; } cases[] = {
        {2, {1, 5, 0, 2}}, {4, {1, 5, 0, 2}}, {8, {1, 5, 0, 2}}, {27, {3, 0, 0, 0}}, {59, {3, 0, 35, 2}},
        {11, {0, 0, 0, 1}}, {39, {1, 2, 0, 0}}, {41, {1, 0, 0, 0}}, {6, {1, 0, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::getSoftwareModuleVersion(c.id), c.version) << c.id;
}

TEST_F(SoftwareModules, ProductVersionOfModule)
{
    EXPECT_EQ(&kvo::getProductVersionOfModule(4), &kvo::findProductVersion(2));
    EXPECT_EQ(&kvo::getProductVersionOfModule(59), &kvo::findProductVersion(59));
    EXPECT_EQ(&kvo::getProductVersionOfModule(39), &kvo::getEmptyProductVersion());
}

TEST_F(SoftwareModules, AllSixtyModulesInTableOrder)
{
    const kvo::AutoPointer<std::vector<kvo::SoftwareModule>> all = kvo::getAllSoftwareModules();
    // Stops the test here on a mismatch, because front and back are undefined on an empty vector.
    ASSERT_EQ(all->size(), 60u);
    EXPECT_EQ(all->front().getId(), 2);
    EXPECT_EQ(all->back().getId(), 6);
    std::set<int16_t> ids;
    std::set<std::wstring> shortNames;
    std::set<std::wstring> displayNames;
    for (const kvo::SoftwareModule& module : *all) {
        ids.insert(module.getId());
        shortNames.insert(kvo::getSoftwareModuleShortName(module.getId()));
        displayNames.insert(kvo::getSoftwareModuleDisplayName(module.getId()));
    }
    // A set drops duplicates, so a size of 60 proves that no id or name occurs twice.
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_EQ(shortNames.size(), 60u);
    EXPECT_EQ(displayNames.size(), 60u);
    EXPECT_EQ(shortNames.count(L"Unknown"), 0u);
    EXPECT_EQ(displayNames.count(L"Unknown"), 0u);
}

TEST_F(SoftwareModules, OnlyTheInstallerIsActive)
{
    EXPECT_TRUE(kvo::getActiveSoftwareModules()->empty());
    kvo::setSoftwareModuleActive(0, true); // the default record: no query reads it
    EXPECT_FALSE(kvo::isSoftwareModuleActive(0));
    EXPECT_TRUE(kvo::getActiveSoftwareModules()->empty());

    kvo::setSoftwareModuleActive(4, true);
    EXPECT_TRUE(kvo::isSoftwareModuleActive(4));
    const kvo::AutoPointer<std::vector<kvo::SoftwareModule>> active = kvo::getActiveSoftwareModules();
    ASSERT_EQ(active->size(), 1u);
    EXPECT_EQ((*active)[0].getId(), 4);
    EXPECT_EQ((*active)[0].getVersion(), VersionNumber(1, 5, 0, 2));

    // The flags outlast this test, and the check for an empty active list above would fail if it
    // ran again with module 4 still on.
    kvo::setSoftwareModuleActive(4, false);
    kvo::setSoftwareModuleActive(0, false);
}
