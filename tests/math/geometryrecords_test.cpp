/*
 * Stores geometry values in records of named elements, reads them back and compares values, order,
 * quantities and class ids. A setter creates the elements, so it works once per record, and a
 * getter rebuilds the value from them and throws if an element is missing or unusable. Nested
 * records such as axes and positions are added as arrays and must have the expected class when
 * read. Two helpers turn a thrown exception into a result that can be compared, using the address
 * of its message object as identity. Copies are checked for keeping the class and, in some tests,
 * the contents.
 */
#include "kvo/base/array/copyinfo.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/messages.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/pose3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector2dctm.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kvo::math;
using kvo::base::SmartItem;

namespace {

// Runs the action and returns the message of the kvo::Exception it throws, or null if it throws
// nothing. Null differs from the address of any message object, so a missing failure makes the
// comparison fail. The pointer is used after the exception is gone, so it must refer to a message
// that outlives it. Exceptions of other types pass through.
const kvo::LogMessage* failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kvo::Exception& exception) {
        return exception.getMessage();
    }
    return nullptr;
}

// Collects the names in index order, so a comparison with Ids checks the sequence of the elements
// as well as their presence.
std::vector<std::wstring> identifiers(kvo::base::Array& array)
{
    std::vector<std::wstring> ids;
    for (unsigned i = 0; i < array.getSize(); ++i)
        ids.push_back(array.getId(i));
    return ids;
}

using Ids = std::vector<std::wstring>;

// The Array refuses a second element of the same name; its add reports it as the cause.
bool failsAsDuplicate(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kvo::Exception& exception) {
        // The outer message says just that adding failed; the cause tells why. The null test must
        // come before the cause is dereferenced.
        return exception.getMessage() == &kvo::base::msg::UnableToAdd && exception.getCause() != nullptr &&
               exception.getCause()->getMessage() == &kvo::base::msg::ElementAlreadyExists;
    }
    return false;
}

} // namespace

TEST(Position3DCtm, SetOnceHoldsThreeLengthsAndReadsBack)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    // A new record has no elements at all, not three zeros. setVector is what creates x, y and z.
    EXPECT_EQ(record->getSize(), 0u);
    record->setVector(1.0, 2.0, 3.0);
    EXPECT_EQ(identifiers(*record), (Ids{L"x", L"y", L"z"}));
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(record->getType(i), kvo::base::ValueTypeCode::Double);
        // Each coordinate carries quantity 1, so it has a unit of length; the components of a
        // direction carry quantity 0 instead.
        EXPECT_EQ(record->getQuantityId(i), 1);
    }
    const Vector3DBase vector = record->getVector();
    EXPECT_EQ(vector.x, 1.0);
    EXPECT_EQ(vector.y, 2.0);
    EXPECT_EQ(vector.z, 3.0);
    // The record is active: a coordinate of another kind is refused.
    EXPECT_EQ(failureOf([&] { record->setLong(0u, 4, kvo::Iid()); }), &kvo::base::msg::TypesDoNotMatch);
}

TEST(Position3DCtm, SecondSetIsADuplicate)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    record->setVector(Vector3DBase(1.0, 2.0, 3.0));
    // The refused call must leave the record as it was: still three elements, and x still 1 rather
    // than 4.
    EXPECT_TRUE(failsAsDuplicate([&] { record->setVector(4.0, 5.0, 6.0); }));
    EXPECT_EQ(record->getSize(), 3u);
    EXPECT_EQ(record->getVector().x, 1.0);
}

TEST(Position3DCtm, CloneKeepsClassAndElements)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    // The three values are exact in binary, so the copy can be compared without a tolerance.
    record->setVector(1.5, -2.0, 7.25);
    kvo::base::CopyInfo info;
    SmartItem<kvo::base::Array> copy = record->clone(&info);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), record.get());
    // The class id and the C++ type are checked separately, since a copy made as a base class
    // could hold the right elements and still fail the cast below.
    EXPECT_EQ(copy->getUid(), 0x50003u);
    auto* position = dynamic_cast<Position3DCtm*>(copy.get());
    ASSERT_NE(position, nullptr);
    const Vector3DBase vector = position->getVector();
    EXPECT_EQ(vector.x, 1.5);
    EXPECT_EQ(vector.y, -2.0);
    EXPECT_EQ(vector.z, 7.25);
}

TEST(GeometryRecords, GetOnEmptyRecordReportsMissingElement)
{
    SmartItem<Position3DCtm> position(new Position3DCtm);
    SmartItem<Direction3DCtm> direction(new Direction3DCtm);
    SmartItem<Displacement3DCtm> displacement(new Displacement3DCtm);
    // Nothing has been set, so each getter must report the missing element instead of returning a
    // zero vector.
    Vector3DBase vector;
    EXPECT_EQ(failureOf([&] { position->getVector(vector); }), &kvo::base::msg::ItemNotFound);
    EXPECT_EQ(failureOf([&] { direction->getDirection(); }), &kvo::base::msg::ItemNotFound);
    EXPECT_EQ(failureOf([&] { displacement->getDisplacement(vector); }), &kvo::base::msg::ItemNotFound);
}

TEST(GeometryRecords, ClassNamesUidsAndSubclasses)
{
    // Runs parallel to expected below: entry i of one belongs to entry i of the other, so both
    // need the same order and length.
    SmartItem<kvo::base::Structured> records[] = {
        new Position2DCtm, new Direction3DCtm, new Position3DCtm, new Orientation3DCtm, new Pose3DCtm,
        new Displacement3DCtm, new Vector3DCtm, new Vector2DCtm,
    };
    // bases lists the geometry base classes without the class itself, which the loop adds. The two
    // 3D kinds rest on 0x50007 and the 2D position on 0x50000.
    const struct { uint32_t uid; const wchar_t* name; std::vector<uint32_t> bases; } expected[] = {
        {0x50001, L"Position2DCtm", {0x50000}},
        {0x50002, L"Direction3DCtm", {0x50007}},
        {0x50003, L"Position3DCtm", {0x50007}},
        {0x50004, L"Orientation3DCtm", {}},
        {0x50005, L"Pose3DCtm", {}},
        {0x50006, L"Displacement3DCtm", {}},
        {0x50007, L"Vector3DCtm", {}},
        {0x50000, L"Vector2DCtm", {}},
    };
    const uint32_t ownUids[] = {0x50000, 0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x50006, 0x50007};
    for (size_t i = 0; i < std::size(records); ++i) {
        const auto& record = *records[i];
        const auto& e = expected[i];
        EXPECT_EQ(record.getUid(), e.uid);
        EXPECT_EQ(record.getClassName(), e.name);
        // Every geometry id is tried, so a wrong yes is caught as well as a wrong no. For
        // Direction3DCtm, 0x50002 and 0x50007 must answer true and the other six false.
        for (uint32_t uid : ownUids) {
            const bool base = uid == e.uid || std::find(e.bases.begin(), e.bases.end(), uid) != e.bases.end();
            EXPECT_EQ(record.isSubclassOf(uid), base) << e.name << " " << std::hex << uid;
        }
        EXPECT_TRUE(record.isSubclassOf(0x20035)) << e.name;  // Structured
        EXPECT_TRUE(record.isSubclassOf(0x2002F)) << e.name;  // Customizable
    }
}

TEST(Direction3DCtm, StoresTheVectorUnchangedAndNormalisesOnRead)
{
    SmartItem<Direction3DCtm> record = Direction3DCtm::create(Vector3DBase(0.0, 0.0, 5.0));
    EXPECT_EQ(identifiers(*record), (Ids{L"x", L"y", L"z"}));
    // The record keeps 5.0 as given. The division by the length happens in getDirection, which
    // turns (0, 0, 5) into (0, 0, 1).
    EXPECT_EQ(record->getDouble(L"z"), 5.0);
    EXPECT_EQ(record->getQuantityId(2u), 0);
    const Direction3D direction = record->getDirection();
    EXPECT_EQ(direction.x, 0.0);
    EXPECT_EQ(direction.y, 0.0);
    EXPECT_EQ(direction.z, 1.0);
}

TEST(Direction3DCtm, ZeroDirectionIsStoredButRefusedWhenRead)
{
    SmartItem<Direction3DCtm> record;
    // create does not check the length, so a zero vector can be stored; the failure comes when the
    // direction is read.
    ASSERT_NO_THROW(record = Direction3DCtm::create(Vector3DBase(0.0, 0.0, 0.0)));
    EXPECT_EQ(record->getSize(), 3u);
    // Starts with a valid direction, so that a write made before the exception would show up in
    // the check of y.
    Direction3D target(0.0, 1.0, 0.0);
    try {
        record->getDirection(target);
        // Leaves the test function by a return and not by an exception, so the handler below does
        // not see it.
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::CanNotBeNormalized);
        EXPECT_EQ(kvo::translate(exception.getText()), L"Can not be normalized.");
    }
    EXPECT_EQ(target.y, 1.0);  // unchanged
    EXPECT_EQ(failureOf([&] { record->getDirection(); }), &msg::CanNotBeNormalized);
}

TEST(Displacement3DCtm, StoresUnitDirectionAndLength)
{
    SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    // The length is sqrt(0 + 9 + 16) = 5, and the vector is split into that length and a unit
    // direction.
    record->setDisplacement(Vector3DBase(0.0, -3.0, 4.0));
    EXPECT_EQ(identifiers(*record), (Ids{L"Direction", L"Length"}));
    SmartItem<kvo::base::Array> direction = record->getArray(L"Direction");
    ASSERT_TRUE(direction);
    EXPECT_EQ(direction->getUid(), 0x50002u);
    EXPECT_EQ(direction->getDouble(L"x"), 0.0);
    // The last digit shows how the direction is scaled: 3 times the rounded reciprocal 0.2 gives
    // 0.6000000000000001, while 3 / 5 would give 0.6. For the other component 4 * 0.2 gives 0.8
    // either way. Changing the scaling to a division would break this exact comparison.
    EXPECT_EQ(direction->getDouble(L"y"), -0.6000000000000001);
    EXPECT_EQ(direction->getDouble(L"z"), 0.8);
    EXPECT_EQ(record->getDouble(L"Length"), 5.0);
    EXPECT_EQ(record->getQuantityId(1u), 8);

    Vector3DBase vector;
    record->getDisplacement(vector);
    // Splitting and multiplying back may lose the last bit. Doubles near 3 are about 4.4e-16 apart
    // and near 4 about 8.9e-16, so this tolerance allows one or two steps.
    EXPECT_NEAR(vector.x, 0.0, 1e-15);
    EXPECT_NEAR(vector.y, -3.0, 1e-15);
    EXPECT_NEAR(vector.z, 4.0, 1e-15);
    EXPECT_TRUE(failsAsDuplicate([&] { record->setDisplacement(Vector3DBase(1.0, 0.0, 0.0)); }));
}

TEST(Displacement3DCtm, ZeroVectorGivesDirectionXAndLengthZero)
{
    SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    record->setDisplacement(Vector3DBase(0.0, 0.0, 0.0));
    SmartItem<kvo::base::Array> direction = record->getArray(L"Direction");
    // A zero vector has no direction of its own. The x axis takes its place, which can be
    // normalised on reading, and the length 0 then brings the product back to zero.
    EXPECT_EQ(direction->getDouble(L"x"), 1.0);
    EXPECT_EQ(direction->getDouble(L"y"), 0.0);
    EXPECT_EQ(direction->getDouble(L"z"), 0.0);
    EXPECT_EQ(record->getDouble(L"Length"), 0.0);
    // Filled with nines so that the zeros below prove that the getter wrote all three components.
    Vector3DBase vector(9.0, 9.0, 9.0);
    record->getDisplacement(vector);
    EXPECT_EQ(vector.x, 0.0);
    EXPECT_EQ(vector.y, 0.0);
    EXPECT_EQ(vector.z, 0.0);
}

TEST(Displacement3DCtm, NegativeStoredLengthIsRefusedOnRead)
{
    SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    record->setDisplacement(Vector3DBase(0.0, 0.0, 2.0));
    // setDisplacement derives the length from a vector and so cannot give a negative one. Writing
    // by index replaces the existing element, which avoids the duplicate error that adding it
    // again would raise.
    record->setDouble(record->getIndex(L"Length"), -1.0, *kvo::base::UnitManager::getDefaultUnit(8), kvo::Iid());
    Vector3DBase vector;
    EXPECT_EQ(failureOf([&] { record->getDisplacement(vector); }), &msg::LengthTooSmall);
}

TEST(Orientation3DCtm, AxesAreTheNestedDirections)
{
    SmartItem<Orientation3DCtm> record(new Orientation3DCtm);
    // The position in this list is the axis number: getAxis(0) must find xa, getAxis(1) ya and
    // getAxis(2) za.
    const wchar_t* keys[] = {L"xa", L"ya", L"za"};
    SmartItem<Direction3DCtm> axes[3] = {
        Direction3DCtm::create(Vector3DBase(1.0, 0.0, 0.0)),
        Direction3DCtm::create(Vector3DBase(0.0, 1.0, 0.0)),
        Direction3DCtm::create(Vector3DBase(0.0, 0.0, 1.0)),
    };
    for (int i = 0; i < 3; ++i)
        record->addArray(keys[i], SmartItem<kvo::base::Array>(axes[i].get()), kvo::Iid::none());
    // Compares addresses: getAxis returns the nested object that was added, not a copy, so a
    // change to it would be seen by the record.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(record->getAxis(i).get(), axes[i].get()) << i;
    // Valid axes are 0 to 2. The index is signed, so both ends need a check.
    EXPECT_EQ(failureOf([&] { record->getAxis(3); }), &kvo::base::msg::IndexOutOfRange);
    EXPECT_EQ(failureOf([&] { record->getAxis(-1); }), &kvo::base::msg::IndexOutOfRange);
}

TEST(Orientation3DCtm, AxisOfAnotherClassIsDamagedData)
{
    SmartItem<Orientation3DCtm> record(new Orientation3DCtm);
    SmartItem<Position3DCtm> position(new Position3DCtm);
    // The values would make a valid unit vector, so the numbers give no reason to refuse; the
    // nested record is simply of the wrong class.
    position->setVector(0.0, 1.0, 0.0);
    record->addArray(L"xa", SmartItem<kvo::base::Array>(position.get()), kvo::Iid::none());
    EXPECT_THROW(record->getAxis(0), kvo::Exception);
}

TEST(Pose3DCtm, CloneCopiesPositionAndRotation)
{
    SmartItem<Pose3DCtm> pose(new Pose3DCtm);
    SmartItem<Position3DCtm> position(new Position3DCtm);
    position->setVector(1.0, 2.0, 3.0);
    SmartItem<Orientation3DCtm> rotation(new Orientation3DCtm);
    // One axis is enough here, because the check on the copy reads axis 0 and no other.
    rotation->addArray(L"xa", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(1, 0, 0)).get()),
                       kvo::Iid::none());
    pose->addArray(L"pos", SmartItem<kvo::base::Array>(position.get()), kvo::Iid::none());
    pose->addArray(L"rot", SmartItem<kvo::base::Array>(rotation.get()), kvo::Iid::none());
    pose->setInitialized();

    SmartItem<kvo::base::Array> copy = pose->deepCopy(false, false);
    ASSERT_NE(dynamic_cast<Pose3DCtm*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getUid(), 0x50005u);
    SmartItem<kvo::base::Array> copiedPosition = copy->getArray(L"pos");
    SmartItem<kvo::base::Array> copiedRotation = copy->getArray(L"rot");
    ASSERT_NE(dynamic_cast<Position3DCtm*>(copiedPosition.get()), nullptr);
    ASSERT_NE(dynamic_cast<Orientation3DCtm*>(copiedRotation.get()), nullptr);
    // Different addresses show that the nested records were copied too and are not shared with the
    // original pose.
    EXPECT_NE(copiedPosition.get(), position.get());
    EXPECT_NE(copiedRotation.get(), rotation.get());
    // Reading through the nested types shows that values two and three levels down came along: z
    // of the position, and x of the first axis inside the rotation.
    EXPECT_EQ(dynamic_cast<Position3DCtm&>(*copiedPosition).getVector().z, 3.0);
    EXPECT_EQ(dynamic_cast<Orientation3DCtm&>(*copiedRotation).getAxis(0)->getDirection().x, 1.0);
}

TEST(GeometryRecords, ClonesKeepTheirClass)
{
    // The records stay empty, so the class of a copy must come from the record itself and not from
    // its elements.
    SmartItem<kvo::base::Structured> records[] = {
        new Position2DCtm, new Direction3DCtm, new Orientation3DCtm, new Displacement3DCtm,
    };
    for (auto& record : records) {
        // Each clone gets its own CopyInfo, so nothing noted during one copy can affect the next.
        kvo::base::CopyInfo info;
        SmartItem<kvo::base::Array> copy = record->clone(&info);
        EXPECT_EQ(copy->getUid(), record->getUid()) << record->getClassName();
        EXPECT_EQ(copy->getClassName(), record->getClassName());
    }
}
