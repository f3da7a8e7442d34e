/*
 * Checks the default content of the distribution records and of ClearanceSettings.
 * PatternOfDistribution and ClearanceSettings start empty, and initialize fills and activates
 * them; for the pattern this includes the six shapes inside it. Each shape has its own count
 * elements followed by the shared margin, type and spacing, so the tests can handle all of them
 * through the Distribution base.
 */
#include "kvo/mch/cmm/clearancesettings.h"
#include "kvo/mch/cmm/distribution.h"
#include "kvo/mch/cmm/patternofdistribution.h"

#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using namespace kvo::mch::cmm;

namespace {

constexpr uint32_t StructuredUid = 0x20035;
constexpr uint32_t DistributionUid = 0x80029;
constexpr int16_t PositiveLength = 8;

} // namespace

TEST(PatternOfDistribution, ANewPatternHoldsTheSixShapesWithTheirDefaults)
{
    const struct
    {
        const wchar_t* identifier;
        uint32_t uid;
        const wchar_t* className;
        // The elements a shape has for itself, in stored order. counts runs parallel to it: for
        // Cylinder, Circles is 2 and Number is 3.
        std::vector<std::wstring> keys;
        std::vector<uint32_t> counts;
        double spacing;
    } shapes[] = {
        {L"Line", 0x8003A, L"LineDistribution", {L"Number"}, {3}, 1.0},
        {L"Circle", 0x80026, L"CircleDistribution", {L"Number"}, {4}, 1.0},
        {L"Plane", 0x80027, L"PlaneDistribution", {L"Rows", L"Columns"}, {2, 2}, 1.0},
        {L"Cylinder", 0x8003B, L"CylinderDistribution", {L"Circles", L"Number"}, {2, 3}, 2.0},
        {L"Cone", 0x8003E, L"ConeDistribution", {L"Circles", L"Number"}, {2, 3}, 2.0},
        {L"Sphere", 0x80028, L"SphereDistribution", {L"Circles", L"Number"}, {1, 4}, 2.0},
    };
    SmartItem<PatternOfDistribution> pattern(new PatternOfDistribution);
    EXPECT_EQ(pattern->getSize(), 0u);
    pattern->initialize();
    EXPECT_TRUE(pattern->isActive());
    ASSERT_EQ(pattern->getSize(), 6u);
    for (unsigned i = 0; i < 6; ++i) {
        const auto& shape = shapes[i];
        // The position is checked too: index 0 has to be Line and index 5 Sphere, as in the table.
        EXPECT_EQ(pattern->getId(i), shape.identifier);
        const SmartItem<Array> record = pattern->getArray(shape.identifier);
        EXPECT_EQ(record->getUid(), shape.uid);
        EXPECT_EQ(record->getClassName(), shape.className);
        EXPECT_TRUE(record->isSubclassOf(DistributionUid));
        EXPECT_TRUE(record->isSubclassOf(StructuredUid));
        // The cast to a reference throws if the record is not a Distribution, so a wrong class
        // fails the test here.
        EXPECT_TRUE(dynamic_cast<Distribution&>(*record).isActive());
        std::vector<std::wstring> keys = shape.keys;
        // Adds the shared keys at the end; Plane is then expected as Rows, Columns, NoTouchMargin,
        // Type, Spacing.
        keys.insert(keys.end(), {L"NoTouchMargin", L"Type", L"Spacing"});
        EXPECT_EQ(keysOf(*record), keys) << shape.identifier;
        // Reading by position works because the counts come first: for Plane, index 0 is Rows and
        // index 1 is Columns.
        for (unsigned c = 0; c < shape.counts.size(); ++c)
            EXPECT_EQ(record->getUInt(c), shape.counts[c]) << shape.identifier;
        EXPECT_EQ(record->getDouble(L"NoTouchMargin"), 0.0);
        EXPECT_EQ(record->getQuantityId(record->getIndex(L"NoTouchMargin")), PositiveLength);
        EXPECT_EQ(record->getUInt(L"Type"), 0u);
        EXPECT_EQ(record->getDouble(L"Spacing"), shape.spacing) << shape.identifier;
        EXPECT_EQ(record->getQuantityId(record->getIndex(L"Spacing")), PositiveLength);
    }
}

TEST(Distribution, TheSpacingIsKeptWithinItsRange)
{
    // A spacing outside 0.1 to 1000 is moved to the nearer end: 0.05 and -3 become 0.1, and 2000
    // becomes 1000. Both ends are allowed, and 7.5 passes unchanged.
    const struct
    {
        double given;
        double stored;
    } cases[] = {{0.05, 0.1}, {2000.0, 1000.0}, {0.1, 0.1}, {1000.0, 1000.0}, {-3.0, 0.1}, {7.5, 7.5}};
    for (const auto& c : cases) {
        SmartItem<LineDistribution> line(new LineDistribution);
        // The arguments are margin, type and spacing; only the spacing is changed before it is
        // stored in these rows.
        line->initialize(0.25, 3, c.given);
        EXPECT_EQ(line->getDouble(L"Spacing"), c.stored) << c.given;
        EXPECT_EQ(line->getDouble(L"NoTouchMargin"), 0.25);
        EXPECT_EQ(line->getUInt(L"Type"), 3u);
        EXPECT_TRUE(line->isActive());
    }
}

TEST(Distribution, EachShapeAnswersItsOwnClassAndCopiesIt)
{
    const std::function<Distribution*()> makers[] = {
        [] { return new LineDistribution; },     [] { return new CircleDistribution; },
        [] { return new PlaneDistribution; },    [] { return new CylinderDistribution; },
        [] { return new ConeDistribution; },     [] { return new SphereDistribution; },
    };
    for (const auto& make : makers) {
        SmartItem<Distribution> record(make());
        record->initialize(0.0, 0, 1.0);
        const SmartItem<Array> copy = record->deepCopy(false, false);
        // Compares the dynamic types, so a copy made as another shape or as a base class fails.
        EXPECT_TRUE(typeid(*copy) == typeid(*record)) << record->getClassName();
        EXPECT_EQ(copy->getUid(), record->getUid());
        EXPECT_EQ(copy->getDouble(L"Spacing"), 1.0);
    }
    SmartItem<SphereDistribution> sphere(new SphereDistribution);
    EXPECT_TRUE(sphere->isSubclassOf(0x80028));
    EXPECT_TRUE(sphere->isSubclassOf(DistributionUid));
    EXPECT_TRUE(sphere->isSubclassOf(StructuredUid));
    // 0x80026 is the circle: a sibling shape does not count as a base.
    EXPECT_FALSE(sphere->isSubclassOf(0x80026));
}

TEST(ClearanceSettings, EmptyUntilInitialised)
{
    SmartItem<ClearanceSettings> clearance(new ClearanceSettings);
    EXPECT_EQ(clearance->getUid(), 0x80024u);
    EXPECT_EQ(clearance->getClassName(), L"ClearanceSettings");
    EXPECT_EQ(clearance->getSize(), 0u);
    EXPECT_FALSE(clearance->isActive());
    clearance->initialize();
    EXPECT_TRUE(clearance->isActive());
    EXPECT_EQ(keysOf(*clearance), (std::vector<std::wstring>{L"Selection", L"Distance"}));
    EXPECT_EQ(clearance->getUInt(L"Selection"), 0u);
    EXPECT_EQ(clearance->getDouble(L"Distance"), 5.0);
    // Index 1 is Distance, the second key in the order checked above.
    EXPECT_EQ(clearance->getQuantityId(1u), PositiveLength);
}
