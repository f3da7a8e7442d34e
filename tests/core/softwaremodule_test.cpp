/*
 * Checks how software modules compare and print themselves, and how the registry answers with and
 * without a table of records. The registered table is state shared by the tests, and results such
 * as "Unknown" depend on its absence, so a test that registers records ends by registering an
 * empty table.
 */
#include "kvo/autopointer.h"
#include "kvo/exception.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleinfo.h"
#include "kvo/softwaremoduleregistry.h"

#include <gtest/gtest.h>

using kvo::SoftwareModule;
using kvo::VersionNumber;

TEST(SoftwareModule, EqualityLooksAtIdVersionAndRelease)
{
    // The first two version numbers must agree, the last two may differ: 1.2.3-4 equals 1.2.9-0.
    EXPECT_TRUE(SoftwareModule(5, {1, 2, 3, 4}) == SoftwareModule(5, {1, 2, 9, 0}));
    EXPECT_FALSE(SoftwareModule(5, {1, 2, 3, 4}) == SoftwareModule(6, {1, 2, 3, 4}));
    EXPECT_FALSE(SoftwareModule(5, {1, 2, 3, 4}) == SoftwareModule(5, {1, 3, 3, 4}));
    EXPECT_EQ(kvo::noSoftwareModule.getId(), 0);
    EXPECT_EQ(kvo::noSoftwareModule.getVersion(), VersionNumber());
}

TEST(SoftwareModule, TextNamesTheModuleByItsShortName)
{
    // Without a registered table every id is "Unknown".
    EXPECT_EQ(SoftwareModule(7, {1, 2, 3, 4}).toWString(0), L"\uE000Unknown: 1.2");

    // Static storage keeps the module and its record alive while the table can refer to them.
    static const SoftwareModule module(7, {1, 2, 3, 4});
    static kvo::AutoPointer<kvo::SoftwareModuleInfo> records[] = {
        kvo::AutoPointer<kvo::SoftwareModuleInfo>(new kvo::SoftwareModuleInfo(&module, L"Seven", L"Module seven", 0)),
    };
    kvo::registerSoftwareModuleTable({records, 1});
    // The argument widens the version: 0 gives 1.2, 1 gives 1.2.3, 2 gives 1.2.3-4.
    EXPECT_EQ(SoftwareModule(7, {1, 2, 3, 4}).toWString(1), L"\uE000Seven: 1.2.3");
    EXPECT_EQ(SoftwareModule(7, {1, 2, 3, 4}).toWString(2), L"\uE000Seven: 1.2.3-4");
    EXPECT_EQ(SoftwareModule(8, {1, 2, 3, 4}).toWString(2), L"\uE000Unknown: 1.2.3-4");
    kvo::registerSoftwareModuleTable({});
}

TEST(SoftwareModuleRegistry, WithoutTableEveryIdGetsTheDefaultRecord)
{
    EXPECT_EQ(&kvo::findSoftwareModuleInfo(2), &kvo::getDefaultSoftwareModuleInfo());
    EXPECT_EQ(kvo::getSoftwareModule(2), &kvo::noSoftwareModule);
    EXPECT_EQ(kvo::getSoftwareModuleDisplayName(2), L"Unknown");
    // Activating an id without a record does not fail, but has no effect.
    kvo::setSoftwareModuleActive(2, true);
    EXPECT_FALSE(kvo::isSoftwareModuleActive(2));
    EXPECT_TRUE(kvo::getAllSoftwareModules()->empty());
    EXPECT_TRUE(kvo::getActiveSoftwareModules()->empty());
    kvo::setSoftwareModuleActive(2, false);
}

TEST(SoftwareModuleRegistry, EmptySlotIsAFatalError)
{
    // A default-constructed pointer holds no record.
    static kvo::AutoPointer<kvo::SoftwareModuleInfo> records[1];
    kvo::registerSoftwareModuleTable({records, 1});
    EXPECT_THROW(kvo::findSoftwareModuleInfo(3), kvo::FatalException);
    kvo::registerSoftwareModuleTable({});
}
