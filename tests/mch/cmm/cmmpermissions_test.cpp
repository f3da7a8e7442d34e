/*
 * Looks up a sample of permissions through getCmmPermission and compares each with its expected
 * number, name and description, together with the namespace 8 and group 1 they share. The complete
 * list from getCmmPermissions is then tested for size and for repeated numbers, which the sample
 * could not reveal.
 */
#include "kvo/mch/cmm/cmmpermissions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kvo::mch::cmm::CmmPermission;
using kvo::mch::cmm::getCmmPermission;

TEST(CmmPermissions, DeclaredInNamespace8Group1)
{
    // The numbers are spelled out instead of being derived from the enum, so renumbering one of
    // these permissions fails the test.
    const struct
    {
        CmmPermission id;
        uint16_t number;
        const wchar_t* name;
        const wchar_t* description;
    } cases[] = {
        {CmmPermission::QualifyLensActionView, 3, L"QualifyLensActionView", L"Qualify lens"},
        {CmmPermission::VideoAvailabilityFlagEdit, 5, L"VideoAvailabilityFlagEdit", L"Video Measuring Device"},
        {CmmPermission::CheckCalibrationView, 19, L"CheckCalibrationView",
         L"View the switch to switch between record and playback"},
        {CmmPermission::CustomTouchPatternView, 31, L"CustomTouchPatternView", L"Custom touch pattern view"},
        {CmmPermission::FocusSettingsCollectionView, 10001, L"FocusSettingsCollectionView",
         L"FocusSettingsCollection SharedListView"},
        {CmmPermission::LinkSettingsCollectionUse, 10006, L"LinkSettingsCollectionUse",
         L"LinkSettingsCollection SharedListUse"},
        {CmmPermission::LightCollectionCtrl, 10023, L"LightCollectionCtrl", L"LightCollection SharedListCtrl"},
        {CmmPermission::ProbeCollectionEdit, 10028, L"ProbeCollectionEdit", L"ProbeCollection SharedListEdit"},
    };
    for (const auto& c : cases) {
        const kvo::base::MetaPermission& permission = getCmmPermission(c.id);
        EXPECT_EQ(permission.getId(), c.number);
        EXPECT_EQ(permission.getName(), c.name);
        EXPECT_EQ(permission.getDescription(), c.description);
        EXPECT_EQ(permission.getNamespaceId(), 8);
        EXPECT_EQ(permission.getGroupId(), 1);
    }
    // A set drops repeats, so both sizes being 38 proves the numbers distinct: 38 entries with one
    // repeated number would leave 37 in the set.
    std::set<uint16_t> ids;
    for (const kvo::base::MetaPermission& permission : kvo::mch::cmm::getCmmPermissions())
        ids.insert(permission.getId());
    EXPECT_EQ(ids.size(), 38u);
    EXPECT_EQ(kvo::mch::cmm::getCmmPermissions().size(), 38u);
}
