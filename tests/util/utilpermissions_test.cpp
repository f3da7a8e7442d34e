/*
 * Checks the permissions that getUtilPermission hands out for the UtilPermission numbers 1 to 6.
 * Each number is looked up and its fields are compared with a table written out here, so a changed
 * id, name or group shows up as a failure. The lookup returns a reference to one lasting object
 * for each number, and a number outside the table raises a FatalException.
 */
#include "kvo/exception.h"
#include "kvo/util/utilpermissions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kvo::util::UtilPermission;
using kvo::util::getUtilPermission;

TEST(UtilPermissions, EachIsDeclaredActiveWithItsNameAndDescription)
{
    // The number is kept apart from the enum value, so that renumbering the enum is noticed as
    // well.
    const struct { UtilPermission id; uint16_t number; const wchar_t* name; const wchar_t* description; } cases[] = {
        {UtilPermission::RecoverFileTypeAmpUse, 1, L"RecoverFileTypeAmpUse", L"Recover File Type Amp Use"},
        {UtilPermission::RecoverFileTypeAmpView, 2, L"RecoverFileTypeAmpView", L"Recover File Type Amp View"},
        {UtilPermission::RecoverFileTypeCalibUse, 3, L"RecoverFileTypeCalibUse", L"Recover File Type Calib Use"},
        {UtilPermission::RecoverFileTypeCalibView, 4, L"RecoverFileTypeCalibView", L"Recover File Type Calib View"},
        {UtilPermission::RecoverFileTypeCmmUse, 5, L"RecoverFileTypeCmmUse", L"Recover File Type Cmm Use"},
        {UtilPermission::RecoverFileTypeCmmView, 6, L"RecoverFileTypeCmmView", L"Recover File Type Cmm View"},
    };
    // A set drops duplicates: six entries at the end mean that no two permissions share a key.
    std::set<uint64_t> keys;
    for (const auto& c : cases) {
        const kvo::base::MetaPermission& permission = getUtilPermission(c.id);
        EXPECT_EQ(permission.getId(), c.number) << c.name;
        EXPECT_EQ(permission.getName(), c.name);
        EXPECT_EQ(permission.getDescription(), c.description);
        EXPECT_EQ(permission.getNamespaceId(), 36) << c.name;
        EXPECT_EQ(permission.getGroupId(), 1) << c.name;
        EXPECT_TRUE(permission.isActive()) << c.name;
        EXPECT_EQ(&getUtilPermission(c.id), &permission) << c.name;   // one declaration per process
        keys.insert(permission.getKey());
    }
    EXPECT_EQ(keys.size(), 6u);
}

TEST(UtilPermissions, TextNamesTheUtilNamespace)
{
    EXPECT_EQ(getUtilPermission(UtilPermission::RecoverFileTypeCmmView).toWString(),
              L"Permission, name = 'RecoverFileTypeCmmView', isActive = true, group = 1, namespace = kvo::util, "
              L"id = 6, description = 'Recover File Type Cmm View'");
}

TEST(UtilPermissions, UndeclaredNumberIsRefused)
{
    // 7 and 0 lie just beyond the two ends of the declared range 1 to 6.
    EXPECT_THROW(getUtilPermission(static_cast<UtilPermission>(7)), kvo::FatalException);
    EXPECT_THROW(getUtilPermission(static_cast<UtilPermission>(0)), kvo::FatalException);
}
