/*
 * Fills a ParameterSet from a geometry record and compares what comes out with expected rows,
 * which pins the order, names, ranges, units and editability of the parameters. Records with plain
 * numeric components go through expectParameters, which checks the count and then walks the rows
 * and the set in step. Records that nest other records are checked by hand, because a nested
 * record does not appear as a DoubleParameter. Each fill gets a fresh set, and nested arrays are
 * added to their record before it is filled. The last test bypasses the set and asks the records
 * for a parameter directly.
 */
#include "kvo/base/messages.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/math/axis.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/pose3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector2dctm.h"
#include "kvo/math/vector3dbase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace kvo::math;
using kvo::base::DoubleParameter;
using kvo::base::ParameterOptions;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;

namespace {

// Stands for a coordinate without a limit. Its negative serves as the minimum, because
// numeric_limits<double>::min() is the smallest positive normal value and not the most negative
// one.
const double Largest = std::numeric_limits<double>::max();

// One row for one parameter. The tests fill it by position in braces, so a change in the field
// order has to be carried into the rows as well.
struct Expected
{
    const wchar_t* identifier;
    // An owned string, because the rows take the name from an axis name call at run time, while
    // identifier and description point to literals.
    std::wstring name;
    const wchar_t* description;
    bool editable;
    double defaultValue;
    double minimum;
    double maximum;
};

// Returns void because the ASSERT macros need that. A failed ASSERT ends this helper alone, and
// the calling test goes on after it.
void expectParameters(ParameterSet& set, std::initializer_list<Expected> expected, bool visible)
{
    ASSERT_EQ(set.getNumberOfParameters(), expected.size());
    unsigned index = 0;
    // Rows are matched by position and not by identifier, so the order in which a record adds its
    // parameters is part of what is checked.
    for (const Expected& e : expected) {
        // Holds the parameter for the whole pass; number below is a plain pointer to the same
        // object and must not outlive it.
        SmartItem<kvo::base::Parameter> parameter = set.getParameter(index++);
        auto* number = dynamic_cast<DoubleParameter*>(parameter.get());
        ASSERT_NE(number, nullptr) << e.identifier;
        EXPECT_EQ(number->getIdentifier(), e.identifier);
        EXPECT_EQ(number->getName(), e.name) << e.identifier;
        EXPECT_EQ(number->getDescription(), e.description) << e.identifier;
        EXPECT_EQ(number->getHelp(), L"") << e.identifier;
        EXPECT_EQ(number->getOwner(), L"") << e.identifier;
        EXPECT_EQ(number->isEditable(), e.editable) << e.identifier;
        EXPECT_EQ(number->isVisible(), visible) << e.identifier;
        EXPECT_EQ(number->getDefaultValue()->toDouble(true), e.defaultValue) << e.identifier;
        EXPECT_EQ(number->getMinimum(), e.minimum) << e.identifier;
        EXPECT_EQ(number->getMaximum(), e.maximum) << e.identifier;
        EXPECT_EQ(number->getDecimalSeparator(), L'.') << e.identifier;
    }
}

} // namespace

TEST(GeometryParameters, PositionCoordinatesFollowTheOptions)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    // The stored coordinates differ from 0.0 on purpose of the comparison below: the expected
    // default stays 0.0, so it does not come from the current values.
    record->setVector(1.0, 2.0, 3.0);
    for (bool editable : {false, true}) {
        ParameterSet set;
        record->fillParameterSet(ParameterOptions(editable, true), set, kvo::Iid::none());
        expectParameters(set,
                         {{L"x", getAxisName(0), L"X position", editable, 0.0, -Largest, Largest},
                          {L"y", getAxisName(1), L"Y position", editable, 0.0, -Largest, Largest},
                          {L"z", getAxisName(2), L"Z position", editable, 0.0, -Largest, Largest}},
                         true);
        // Without a unit provider the display unit of Length.
        auto* x = dynamic_cast<DoubleParameter*>(set.getParameter(0u).get());
        // Compares addresses, so the parameter must hold the very unit object that the manager
        // hands out, not an equal one.
        EXPECT_EQ(x->getUnit().get(), kvo::base::UnitManager::getDisplayUnit(1).get());
    }
}

TEST(GeometryParameters, DirectionComponentsAreReadOnlyUnitVectorsWithThreeDecimals)
{
    SmartItem<Direction3DCtm> record = Direction3DCtm::create(Vector3DBase(0.0, 0.0, 1.0));
    for (bool visible : {true, false}) {
        ParameterSet set;
        // Asks for editable parameters, yet the rows expect false: a single component cannot
        // change without breaking the unit length. Visibility, in contrast, follows the option.
        // The range -1 to 1 is what a component of a unit vector can reach.
        record->fillParameterSet(ParameterOptions(true, visible), set, kvo::Iid::none());
        expectParameters(set,
                         {{L"x", getAxisName(0), L"X direction", false, 0.0, -1.0, 1.0},
                          {L"y", getAxisName(1), L"Y direction", false, 0.0, -1.0, 1.0},
                          {L"z", getAxisName(2), L"Z direction", false, 0.0, -1.0, 1.0}},
                         visible);
        // The cast to a reference throws std::bad_cast on a wrong type, so no null check is needed
        // here.
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(dynamic_cast<DoubleParameter&>(*set.getParameter(i)).getPrecision(), 3) << i;
    }
}

TEST(GeometryParameters, Position2DUsesTheDisplayUnitOfLength)
{
    // No vector is set. The two parameters must appear for an empty record too, since they
    // describe the fields and not stored elements.
    SmartItem<Position2DCtm> record(new Position2DCtm);
    ParameterSet set;
    record->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    expectParameters(set,
                     {{L"x", getAxisName2D(0), L"X position", true, 0.0, -Largest, Largest},
                      {L"y", getAxisName2D(1), L"Y position", true, 0.0, -Largest, Largest}},
                     true);
    auto* y = dynamic_cast<DoubleParameter*>(set.getParameter(1u).get());
    EXPECT_EQ(y->getUnit().get(), kvo::base::UnitManager::getDisplayUnit(1).get());
}

TEST(GeometryParameters, DisplacementShowsItsDirectionThenItsLength)
{
    SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    // This vector has length 5, but the default expected for the length below is 1.0, so here too
    // the default is independent of the stored data.
    record->setDisplacement(Vector3DBase(0.0, -3.0, 4.0));
    ParameterSet set;
    record->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    ASSERT_EQ(set.getNumberOfParameters(), 2u);
    // The nested direction comes first and is read through the general Parameter interface; the
    // cast to DoubleParameter is applied to the second parameter.
    EXPECT_EQ(set.getParameter(0u)->getIdentifier(), L"Direction");
    EXPECT_EQ(set.getParameter(0u)->getName(), L"Direction");
    EXPECT_TRUE(set.getParameter(0u)->isEditable());  // by its own flag, its components are read-only
    auto* length = dynamic_cast<DoubleParameter*>(set.getParameter(1u).get());
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->getName(), L"Length");
    EXPECT_EQ(length->getDescription(), L"Length");
    EXPECT_TRUE(length->isEditable());
    EXPECT_EQ(length->getDefaultValue()->toDouble(true), 1.0);
    EXPECT_EQ(length->getMinimum(), 0.0);
    EXPECT_EQ(length->getMaximum(), 1000000.0);
    // Both limits must give 0, the same answer for 0.0 and 1000000.0, so the range includes its
    // ends.
    EXPECT_EQ(length->checkRange(0.0), 0);
    EXPECT_EQ(length->checkRange(1000000.0), 0);
    // The length uses quantity 8, whereas the position coordinates use quantity 1, so the two may
    // be displayed in different units.
    EXPECT_EQ(length->getUnit().get(), kvo::base::UnitManager::getDisplayUnit(8).get());
}

TEST(GeometryParameters, OrientationAxesAreNeverEditable)
{
    SmartItem<Orientation3DCtm> record(new Orientation3DCtm);
    // get() wraps the same object in a second SmartItem of the base type. The temporary returned
    // by create lives until the end of the full expression, so the object is still held while the
    // new handle takes its share.
    record->addArray(L"xa", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(1, 0, 0)).get()),
                     kvo::Iid::none());
    record->addArray(L"ya", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(0, 1, 0)).get()),
                     kvo::Iid::none());
    record->addArray(L"za", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(0, 0, 1)).get()),
                     kvo::Iid::none());
    ParameterSet set;
    record->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    ASSERT_EQ(set.getNumberOfParameters(), 3u);
    const struct { const wchar_t* identifier; const wchar_t* name; const wchar_t* description; } expected[] = {
        {L"xa", L"X Axis", L"X axis of alignment"},
        {L"ya", L"Y Axis", L"Y axis of alignment"},
        {L"za", L"Z Axis", L"Z axis of alignment"},
    };
    // The set was filled with editable true, yet each axis must come back read-only. This differs
    // from createParameter on an orientation, where the caller's flag is kept.
    for (unsigned i = 0; i < 3; ++i) {
        SmartItem<kvo::base::Parameter> parameter = set.getParameter(i);
        EXPECT_EQ(parameter->getIdentifier(), expected[i].identifier);
        EXPECT_EQ(parameter->getName(), expected[i].name);
        EXPECT_EQ(parameter->getDescription(), expected[i].description);
        EXPECT_FALSE(parameter->isEditable()) << i;
    }
}

TEST(GeometryParameters, PoseShowsPositionAndRotation)
{
    SmartItem<Pose3DCtm> pose(new Pose3DCtm);
    SmartItem<Position3DCtm> position(new Position3DCtm);
    position->setVector(1.0, 2.0, 3.0);
    pose->addArray(L"pos", SmartItem<kvo::base::Array>(position.get()), kvo::Iid::none());
    // The rotation is added without axes. Listing the pose must not depend on them, because the
    // pose shows the rotation as one nested parameter.
    pose->addArray(L"rot", SmartItem<kvo::base::Array>(new Orientation3DCtm), kvo::Iid::none());
    ParameterSet set;
    pose->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    ASSERT_EQ(set.getNumberOfParameters(), 2u);
    EXPECT_EQ(set.getParameter(0u)->getIdentifier(), L"pos");
    EXPECT_EQ(set.getParameter(0u)->getName(), L"Position");
    EXPECT_EQ(set.getParameter(1u)->getIdentifier(), L"rot");
    EXPECT_EQ(set.getParameter(1u)->getName(), L"Rotation");
}

TEST(GeometryParameters, NestedRecordOfAnotherClassIsDamagedData)
{
    SmartItem<Pose3DCtm> pose(new Pose3DCtm);
    // A direction has the same x, y and z elements as a position and shares its base class, so the
    // shape of the data fits and just the class is wrong.
    SmartItem<Direction3DCtm> notAPosition = Direction3DCtm::create(Vector3DBase(1.0, 0.0, 0.0));
    pose->addArray(L"pos", SmartItem<kvo::base::Array>(notAPosition.get()), kvo::Iid::none());
    ParameterSet set;
    EXPECT_THROW(pose->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none()), kvo::Exception);
}

TEST(GeometryParameters, DirectionAndOrientationParametersAreEditableByTheirOwnFlag)
{
    SmartItem<Direction3DCtm> direction = Direction3DCtm::create(Vector3DBase(0.0, 1.0, 0.0));
    SmartItem<Orientation3DCtm> orientation(new Orientation3DCtm);
    orientation->addArray(L"xa", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(1, 0, 0)).get()),
                          kvo::Iid::none());
    orientation->addArray(L"ya", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(0, 1, 0)).get()),
                          kvo::Iid::none());
    orientation->addArray(L"za", SmartItem<kvo::base::Array>(Direction3DCtm::create(Vector3DBase(0, 0, 1)).get()),
                          kvo::Iid::none());
    // Borrowed pointers; direction and orientation above keep the objects alive for the loop.
    // Going through the base class exercises the same call for both.
    const kvo::base::Customizable* records[] = {direction.get(), orientation.get()};
    for (const kvo::base::Customizable* record : records) {
        for (bool editable : {true, false}) {
            // The final argument, 1, is the detail option that getDetailOption must return below.
            SmartItem<kvo::base::Parameter> parameter =
                record->createParameter(L"d", L"Name", ParameterOptions(editable, true), L"", L"", L"", 1);
            auto* nested = dynamic_cast<kvo::base::CustomizableParameter*>(parameter.get());
            ASSERT_NE(nested, nullptr) << record->getClassName();
            // Its components are read-only; the parameter still follows its own flag.
            EXPECT_EQ(nested->isEditable(), editable) << record->getClassName();
            // Must be false, or read-only components could override the flag that the caller
            // passed.
            EXPECT_FALSE(nested->getEditableFollowsChildren()) << record->getClassName();
            EXPECT_EQ(nested->getDetailOption(), 1) << record->getClassName();
        }
    }
}
