/*
 * Checks the steps that bring qualification spheres and position offset qualifiers from older
 * versions to their later form. Integer codes turn into texts, custom data gets new fields and
 * loses old ones, and wrong product texts are corrected. Single steps are run by function pointer
 * on a hand-built record, while the tests with registered libraries start at a version and let the
 * chain of steps run on. Key lists are compared in order, so they show renamed, re-added and
 * leftover keys alike.
 */
#include "kvo/base/array/array.h"
#include "kvo/mch/cmm/registration/qualifiersteps.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/registeredlibraries.h"
#include "tests/dev/registration/steptree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::mch::cmm;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

const kvo::Iid none = kvo::Iid::none();
using UpgradedQualifiers = kvo::test::RegisteredLibraries;
using Keys = std::vector<std::wstring>;

} // namespace

TEST(QualificationSphereUpgrade, CustomStemGetsItsThreeLengths)
{
    // The stem diameter is negative on purpose: -6.0 must come out as a cylinder diameter of 6.0.
    // The frustum length 35.0 and top diameter 8.0 have no counterpart in this input and are
    // supplied by the step.
    SmartItem<Array> sphere = record(0x80054);
    sphere->addDouble(L"SphereDiameter", 25.4, none);
    SmartItem<Array> custom = record();
    custom->addDouble(L"StemDiameter", -6.0, none);
    custom->addArray(L"RelativeOffset", record(0x50003), none);
    sphere->addArray(L"CustomData", custom, none);
    StepTree tree(sphere);
    tree.run(&v1_3_6_17_1_PositionOffsetQualificationSphere);

    // SphereDiameter was stored first but now follows CustomData, so it was added anew, with the
    // same value and now with a quantity id.
    EXPECT_EQ(keysOf(*sphere), (Keys{L"CustomData", L"SphereDiameter"}));
    EXPECT_EQ(sphere->getDouble(L"SphereDiameter"), 25.4);
    EXPECT_EQ(sphere->getQuantityId(sphere->getIndex(L"SphereDiameter")), 8);
    EXPECT_EQ(keysOf(*custom),
              (Keys{L"Offset", L"StemCylinderDiameter", L"StemFrustumLength", L"StemFrustumTopDiameter"}));
    EXPECT_EQ(custom->getDouble(L"StemCylinderDiameter"), 6.0);
    EXPECT_EQ(custom->getDouble(L"StemFrustumLength"), 35.0);
    EXPECT_EQ(custom->getDouble(L"StemFrustumTopDiameter"), 8.0);
    EXPECT_EQ(custom->getArray(L"Offset")->getStorableUid(), 0x50003u);

    // A sphere without CustomData is valid input: the step must neither fail on it nor create a
    // custom part.
    SmartItem<Array> plain = record(0x80054);
    plain->addDouble(L"SphereDiameter", 12.0, none);
    StepTree plainTree(plain);
    plainTree.run(&v1_3_6_17_1_PositionOffsetQualificationSphere);
    EXPECT_EQ(keysOf(*plain), Keys{L"SphereDiameter"});
}

TEST_F(UpgradedQualifiers, CodesBecomeTextsWithClearanceAndPlacement)
{
    // Product 7 becomes the single text 900107, while 9 and 11 become pairs joined by a plus sign.
    // Codes 0 and 12 both give Custom. Mountings outside 0 to 3, here 4 and -1, fall back to
    // LeftFront. The placement is Right for mountings 1 and 2 and Up for the others.
    const struct
    {
        int32_t product, mounting;
        const wchar_t* productText;
        const wchar_t* mountingText;
        double clearance;
        const wchar_t* placement;
    } cases[] = {
        {9998, 0, L"NotUsed", L"LeftFront", 0.0, L"Up"},
        {9999, 1, L"MachineDefault", L"LeftBack", 0.0, L"Right"},
        {1, 2, L"900101", L"RightFront", 0.0, L"Right"},
        {7, 3, L"900107", L"RightBack", 80.0, L"Up"},
        {9, 4, L"900109+900110", L"LeftFront", 80.0, L"Up"},
        {11, -1, L"900112+900113", L"LeftFront", 80.0, L"Up"},
        {12, 0, L"Custom", L"LeftFront", 0.0, L"Up"},
        {0, 0, L"Custom", L"LeftFront", 0.0, L"Up"},
    };
    for (const auto& c : cases) {
        SmartItem<Array> qualifier = record(0x80051);
        qualifier->addInt(L"product", c.product, none);
        qualifier->addInt(L"mounting", c.mounting, none);
        StepTree tree(qualifier);
        tree.upgradeFrom(VersionNumber(1, 6, 2, 34));
        // The first two keys keep their names and places although their values change from integer
        // to text; the two new keys are appended.
        EXPECT_EQ(keysOf(*qualifier), (Keys{L"product", L"mounting", L"extraClearanceHeight", L"fovqPlacement"}))
            << c.product;
        EXPECT_EQ(qualifier->getWString(L"product"), c.productText) << c.product;
        EXPECT_EQ(qualifier->getWString(L"mounting"), c.mountingText) << c.mounting;
        EXPECT_EQ(qualifier->getDouble(L"extraClearanceHeight"), c.clearance) << c.product;
        EXPECT_EQ(qualifier->getQuantityId(qualifier->getIndex(L"extraClearanceHeight")), 1);
        EXPECT_EQ(qualifier->getWString(L"fovqPlacement"), c.placement) << c.mounting;
    }
}

TEST_F(UpgradedQualifiers, CustomProductGetsItsFieldOfViewSettings)
{
    SmartItem<Array> qualifier = record(0x80051);
    qualifier->addInt(L"product", 12, none);
    qualifier->addInt(L"mounting", 0, none);
    SmartItem<Array> custom = record();
    // The four flags must be gone at the end, while height, which is stored after them, must stay.
    for (const wchar_t* flag : {L"qcAvailable", L"trpAvailable", L"vrcAvailable", L"fovqmAvailable"})
        custom->addBool(flag, true, none);
    custom->addDouble(L"height", 40.0, none);
    qualifier->addArray(L"customProduct", custom, none);
    StepTree tree(qualifier);
    tree.upgradeFrom(VersionNumber(1, 6, 2, 34));

    // The slide-side policy of 1.6.2.81 is gone again at 1.6.2.83.
    EXPECT_EQ(keysOf(*custom), (Keys{L"height", L"fovOffsetZ", L"fovqmIsSeparate"}));
    EXPECT_EQ(custom->getDouble(L"fovOffsetZ"), 0.0);
    EXPECT_EQ(custom->getQuantityId(custom->getIndex(L"fovOffsetZ")), 1);
    // The new flag doesn't take over an old value: it is false although the four flags were stored
    // as true.
    EXPECT_FALSE(custom->getBool(L"fovqmIsSeparate"));
}

TEST(QualifierUpgrade, WrongPairTextsAreCorrected)
{
    // The step looks for whole pair texts and corrects the first number: 900141+900115 becomes
    // 900114+900115. A pair that is already right, other texts and the single number 900141 stay
    // unchanged.
    const struct
    {
        const wchar_t* stored;
        const wchar_t* expected;
    } cases[] = {
        {L"900141+900115", L"900114+900115"}, {L"900161+900117", L"900116+900117"},
        {L"900181+900119", L"900118+900119"}, {L"900210+900121", L"900120+900121"},
        {L"900114+900115", L"900114+900115"}, {L"Custom", L"Custom"}, {L"900141", L"900141"},
    };
    for (const auto& c : cases) {
        SmartItem<Array> qualifier = record(0x80051);
        qualifier->addWString(L"product", c.stored, none);
        StepTree tree(qualifier);
        tree.run(&v1_6_2_231_1_PositionOffsetQualifier);
        EXPECT_EQ(qualifier->getWString(L"product"), c.expected) << c.stored;
    }
}

TEST(QualifierUpgrade, PlacementNeedsTheElementsItRemoves)
{
    // The custom product holds nothing but qcAvailable. The step throws on such an incomplete
    // record instead of passing over what it can't find, so it can't be run on arbitrary data.
    SmartItem<Array> qualifier = record(0x80051);
    qualifier->addWString(L"mounting", L"LeftFront", none);
    SmartItem<Array> custom = record();
    custom->addBool(L"qcAvailable", true, none);
    qualifier->addArray(L"customProduct", custom, none);
    StepTree tree(qualifier);
    EXPECT_THROW(tree.run(&v1_6_2_83_1_PositionOffsetQualifier), kvo::Exception);
}
