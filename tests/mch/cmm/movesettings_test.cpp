/*
 * Covers the settings elements for touch, video, link and focus moves and the collections that
 * create them. createElement returns an active element already filled with its defaults, so the
 * tests compare keys, values and nested movement records without any setup. One test listens on an
 * element and on the record that contains it, to show which changes travel outward and which stop.
 * The last test checks the defaults and the text dump of VideoMoveSettings.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/movementparametersctmchange.h"
#include "kvo/geom/trg/videostyle.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/mch/cmm/focusmovesettingselm.h"
#include "kvo/mch/cmm/linkmovesettingselement.h"
#include "kvo/mch/cmm/movesettingscollections.h"
#include "kvo/mch/cmm/touchsettingselement.h"
#include "kvo/mch/cmm/videomovesettings.h"
#include "kvo/mch/cmm/videomovesettingselm.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::CollectionFacade;
using kvo::base::Element;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using kvo::dev::MovementParametersCtm;
using namespace kvo::mch::cmm;

namespace {

const kvo::Iid none = kvo::Iid::none();
// A default constructed id, used as the originator of the changes whose announcement is tested;
// the setup uses none.
const kvo::Iid someone;
constexpr uint32_t ListElementUid = 0x20049;
constexpr int16_t PositiveLength = 8;

// Reports a failure and returns an empty pointer when the record under the identifier has another
// class.
SmartItem<MovementParametersCtm> movementOf(Array& element, const wchar_t* identifier)
{
    // The temporary returned by getArray lives until the end of this statement, so the object is
    // still there when the new SmartItem takes hold of it.
    SmartItem<MovementParametersCtm> movement(dynamic_cast<MovementParametersCtm*>(element.getArray(identifier).get()));
    if (!movement)
        ADD_FAILURE() << "no movement record under " << identifier;
    return movement;
}

void expectMovement(Array& element, const wchar_t* identifier, double v, double a, double d)
{
    const SmartItem<MovementParametersCtm> movement = movementOf(element, identifier);
    // The failure is already reported by movementOf; going on would dereference an empty pointer.
    if (!movement)
        return;
    EXPECT_TRUE(movement->isActive()) << identifier;
    EXPECT_EQ(movement->getVelocity(), v) << identifier;
    EXPECT_EQ(movement->getAcceleration(), a) << identifier;
    EXPECT_EQ(movement->getDeceleration(), d) << identifier;
}

// The four collections with what their new elements are.
struct CollectionCase
{
    // Returns an object that nobody owns yet, so each user puts it into a SmartItem at once.
    std::function<CollectionFacade*()> make;
    uint32_t uid;
    const wchar_t* className;
    // Compared twice: with the id the collection states for its elements and with the id of an
    // element it has really created.
    uint32_t elementUid;
    const wchar_t* elementClassName;
    const wchar_t* defaultName;
};

const CollectionCase collections[] = {
    {[] { return new TouchSettingsCollection; }, 0x8000F, L"TouchSettingsCollection", 0x80009,
     L"TouchSettingsElement", L"Touch Settings"},
    {[] { return new VideoSettingsCollection; }, 0x8000E, L"VideoSettingsCollection", 0x8000C,
     L"VideoMoveSettingsElm", L"Video Settings"},
    {[] { return new LinkSettingsCollection; }, 0x80012, L"LinkSettingsCollection", 0x8000A,
     L"LinkMoveSettingsElement", L"Link Move Settings"},
    {[] { return new FocusSettingsCollection; }, 0x80010, L"FocusSettingsCollection", 0x80007,
     L"FocusMoveSettingsElm", L"Focus Settings"},
};

// Takes over the collection passed in and lets go of it on return, so the element has to remain
// usable without the collection that made it.
SmartItem<Element> newElement(CollectionFacade* made)
{
    SmartItem<CollectionFacade> collection(made);
    return collection->createElement();
}

// The changes an element announces to its own listeners.
struct Heard
{
    std::vector<std::wstring> paths;
    void onChange(kvo::base::CustomizableChange& change)
    {
        // A change without a path is kept as an empty string, so it still shows up as heard.
        paths.push_back(change.getPath() ? change.getPath()->toWString() : std::wstring());
    }
};

} // namespace

TEST(MoveSettingsCollections, IdentityAndNewElements)
{
    for (const CollectionCase& c : collections) {
        SmartItem<CollectionFacade> collection(c.make());
        EXPECT_EQ(collection->getUid(), c.uid);
        EXPECT_EQ(collection->getClassName(), c.className);
        EXPECT_TRUE(collection->isSubclassOf(c.uid));
        EXPECT_TRUE(collection->isSubclassOf(0x20039));   // CollectionFacade
        EXPECT_FALSE(collection->canBeEmpty()) << c.className;
        EXPECT_TRUE(collection->supportsDefault()) << c.className;
        // getElementUid is compared as a signed int, hence the cast of the unsigned table value.
        EXPECT_EQ(collection->getElementUid(), static_cast<int>(c.elementUid));

        const SmartItem<Element> element = collection->createElement();
        EXPECT_EQ(element->getUid(), c.elementUid);
        EXPECT_EQ(element->getClassName(), c.elementClassName);
        EXPECT_TRUE(element->isSubclassOf(ListElementUid));
        // The element comes out of createElement ready for use; no call to initialize is needed
        // here.
        EXPECT_TRUE(element->isActive()) << c.className;
        EXPECT_EQ(element->getDefaultElementName(), c.defaultName);
        EXPECT_TRUE(dynamic_cast<kvo::base::ListElement&>(*element).getKindFlag());
        const SmartItem<Array> copy = element->deepCopy(false, false);
        EXPECT_EQ(copy->getUid(), c.elementUid);
        // The copy has to keep the keys in the same order, not just the class.
        EXPECT_EQ(keysOf(*copy), keysOf(*element));
    }
}

TEST(MoveSettingsCollections, AreNotCloned)
{
    for (const CollectionCase& c : collections) {
        SmartItem<CollectionFacade> collection(c.make());
        // createClone yields an invalid pointer for these collections, and clone throws, so a
        // caller of clone gets an exception and not an empty result.
        EXPECT_FALSE(collection->createClone().isValid()) << c.className;
        const kvo::Exception error = kvo::test::thrownBy([&] { collection->clone(); });
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::CloneFunctionIsNotImplementedCorrectly) << c.className;
        EXPECT_EQ(error.getText(), L"\uE000Clone function is not implemented correctly.");
    }
}

TEST(TouchSettingsElement, ANewElementHoldsTheDefaultsInOrder)
{
    const SmartItem<Element> element = newElement(new TouchSettingsCollection);
    // The order matters as well as the names: the checks below address SafetyDistance as index 0
    // and MaterialDistance as index 1.
    EXPECT_EQ(keysOf(*element), (std::vector<std::wstring>{L"SafetyDistance", L"MaterialDistance", L"PreTouch", L"Number",
                                                          L"TouchMovement", L"BackOffMovement", L"ClearanceMovement",
                                                          L"Distribution"}));
    EXPECT_EQ(element->getDouble(L"SafetyDistance"), 2.5);
    EXPECT_EQ(element->getQuantityId(0u), PositiveLength);
    EXPECT_EQ(element->getDouble(L"MaterialDistance"), 2.5);
    EXPECT_EQ(element->getQuantityId(1u), PositiveLength);
    EXPECT_FALSE(element->getBool(L"PreTouch"));
    EXPECT_EQ(element->getUInt(L"Number"), 1u);
    // The two movements differ in velocity alone, 5 against 35; acceleration and deceleration are
    // 100 in both.
    expectMovement(*element, L"TouchMovement", 5, 100, 100);
    expectMovement(*element, L"BackOffMovement", 35, 100, 100);
    const SmartItem<Array> clearance = element->getArray(L"ClearanceMovement");
    EXPECT_EQ(clearance->getUid(), 0x80024u);
    // Distance 5 and Selection 0 are also what a freshly initialised ClearanceSettings holds, so
    // the element brings no values of its own for it.
    EXPECT_EQ(clearance->getDouble(L"Distance"), 5.0);
    EXPECT_EQ(clearance->getUInt(L"Selection"), 0u);
    const SmartItem<Array> pattern = element->getArray(L"Distribution");
    EXPECT_EQ(pattern->getUid(), 0x80025u);
    EXPECT_EQ(keysOf(*pattern),
              (std::vector<std::wstring>{L"Line", L"Circle", L"Plane", L"Cylinder", L"Cone", L"Sphere"}));
}

TEST(VideoMoveSettingsElm, ANewElementHoldsTheDefaultsInOrder)
{
    const SmartItem<Element> element = newElement(new VideoSettingsCollection);
    EXPECT_EQ(keysOf(*element), (std::vector<std::wstring>{L"Approach distance", L"Use preferred direction",
                                                          L"Preferred direction", L"Style", L"Movement settings"}));
    EXPECT_EQ(element->getDouble(L"Approach distance"), 0.1);
    EXPECT_EQ(element->getQuantityId(0u), PositiveLength);
    EXPECT_FALSE(element->getBool(L"Use preferred direction"));
    // The raw pointer stays valid after the temporary is gone because the element still holds the
    // record. The null check that follows is fatal, since the pointer is used right after it.
    auto* direction = dynamic_cast<kvo::math::Direction3DCtm*>(element->getArray(L"Preferred direction").get());
    ASSERT_NE(direction, nullptr);
    const kvo::math::Direction3D read = direction->getDirection();
    // A direction is stored even while its use is switched off: the unit vector along x.
    EXPECT_EQ(read.x, 1.0);
    EXPECT_EQ(read.y, 0.0);
    EXPECT_EQ(read.z, 0.0);
    const SmartItem<Array> style = element->getArray(L"Style");
    EXPECT_EQ(style->getUid(), 0xB0002u);   // NominalStyle
    EXPECT_EQ(keysOf(*style), (std::vector<std::wstring>{L"Nominal", L"Search area"}));
    expectMovement(*element, L"Movement settings", 20, 50, 50);
}

TEST(LinkMoveSettingsElement, ANewElementHoldsExactlyToleranceAndMovement)
{
    const SmartItem<Element> element = newElement(new LinkSettingsCollection);
    // The key tolerance starts in lower case, unlike the other keys of these elements, and the
    // comparison depends on that spelling.
    EXPECT_EQ(keysOf(*element), (std::vector<std::wstring>{L"tolerance", L"Movement settings"}));
    EXPECT_EQ(element->getDouble(L"tolerance"), 5.0);
    EXPECT_EQ(element->getQuantityId(0u), PositiveLength);
    expectMovement(*element, L"Movement settings", 100, 150, 150);
}

TEST(FocusMoveSettingsElm, ANewElementHoldsRangeACopiedStyleAndMovement)
{
    const SmartItem<Element> element = newElement(new FocusSettingsCollection);
    EXPECT_EQ(keysOf(*element), (std::vector<std::wstring>{L"Range", L"Style", L"Movement settings"}));
    EXPECT_EQ(element->getDouble(L"Range"), 1.0);
    EXPECT_EQ(element->getQuantityId(0u), PositiveLength);
    expectMovement(*element, L"Movement settings", 1, 200, 200);

    // A style built separately with its defaults serves as the reference; compare returns 0 when a
    // style matches it.
    SmartItem<kvo::geom::trg::FocusStyle> fresh(new kvo::geom::trg::FocusStyle);
    fresh->initializeDefaults();
    const SmartItem<Array> style = element->getArray(L"Style");
    EXPECT_EQ(style->getUid(), fresh->getUid());
    EXPECT_EQ(style->compare(*fresh, false, true, 0), 0);
    // A copy of its own: changing it changes no other element's style.
    const SmartItem<Element> other = newElement(new FocusSettingsCollection);
    EXPECT_NE(other->getArray(L"Style").get(), style.get());
    // Takes one part out of the first style. If the elements shared a style, the second would now
    // lack Search area too and no longer match the reference.
    style->remove(L"Search area", none);
    EXPECT_EQ(other->getArray(L"Style")->compare(*fresh, false, true, 0), 0);
}

TEST(MoveSettingsElements, AMovementChangeIsNotPassedUpFromTheElement)
{
    const struct
    {
        std::function<CollectionFacade*()> make;
        const wchar_t* movement;
        const wchar_t* own;   // an element of its own, whose change does go out
        // Differs from the default in each row, for example 4 where tolerance starts at 5.
        double ownValue;
    } cases[] = {
        {[] { return new LinkSettingsCollection; }, L"Movement settings", L"tolerance", 4.0},
        {[] { return new FocusSettingsCollection; }, L"Movement settings", L"Range", 2.0},
        {[] { return new VideoSettingsCollection; }, L"Movement settings", L"Approach distance", 0.2},
        {[] { return new TouchSettingsCollection; }, L"BackOffMovement", L"SafetyDistance", 3.0},
    };
    for (const auto& c : cases) {
        // Declared before the owner and the element, so it outlives both senders that are given
        // its address.
        Heard heard;
        SmartItem<Array> owner(new kvo::base::Customizable);
        const SmartItem<Element> element = newElement(c.make());
        // The key used here becomes the first part of the path heard at the owner, as in
        // element.tolerance.
        owner->addArray(L"element", SmartItem<Array>(element.get()), none);
        // Elements arrive active from createElement, but this plain record has to be activated by
        // hand.
        dynamic_cast<kvo::base::Customizable&>(*owner).setActive(true);
        // One recorder serves both senders; the paths tell them apart, because those from the
        // owner start with the key of the element.
        element->getChangeSender().addListener(&heard, &Heard::onChange);
        dynamic_cast<kvo::base::Customizable&>(*owner).getChangeSender().addListener(&heard, &Heard::onChange);

        // 30 differs from the starting velocity in each row (100, 1, 20 and 35), so the value
        // really changes and the silence is not due to writing an equal one.
        movementOf(*element, c.movement)->setDouble(L"Velocity", 30.0, someone);
        EXPECT_TRUE(heard.paths.empty()) << element->getClassName();

        element->setDouble(c.own, c.ownValue, someone);
        // The owner's listener is heard before the element's own: the link row gives
        // element.tolerance, then tolerance.
        EXPECT_EQ(heard.paths, (std::vector<std::wstring>{std::wstring(L"element.") + c.own, c.own}))
            << element->getClassName();
        element->getChangeSender().removeListener(&heard, &Heard::onChange);
        dynamic_cast<kvo::base::Customizable&>(*owner).getChangeSender().removeListener(&heard, &Heard::onChange);
    }
}

TEST(VideoMoveSettings, DefaultsAndDump)
{
    SmartItem<VideoMoveSettings> settings(new VideoMoveSettings);
    EXPECT_EQ(settings->getApproachDistance(), 0.1);
    EXPECT_FALSE(settings->isDirectional());
    EXPECT_EQ(settings->getMovementParameters().getVelocity(), 20.0);
    SmartItem<kvo::base::WStringWriter> writer(new kvo::base::WStringWriter);
    settings->dump(*writer);
    const std::wstring text = writer->getString();
    // With start position 0, rfind can match only at the beginning, so this asks whether the text
    // starts with these lines. What follows the style label is left open. The distance 0.1 is
    // written with 17 significant digits.
    EXPECT_EQ(text.rfind(L"VideoMoveSettings <START>:\r\n"
                         L"  spatium: 0.10000000000000001\r\n"
                         L"  directional: false\r\n"
                         L"  direction: (1.000 0.000 0.000)\r\n"
                         L"  style: ",
                         0),
              0u)
        << text;
    // The nested parameters begin on the line of their label, and their values have the same
    // two-space indent as the outer ones. Whole numbers end in a bare point, as in 20.
    const std::wstring tail = L"  movement parameters: MovementParameters:\r\n"
                              L"  velocity: 20.\r\n"
                              L"  acceleration: 50.\r\n"
                              L"  deceleration: 50.\r\n"
                              L"VideoMoveSettings <END>:\r\n";
    // Sizes are unsigned: with a text shorter than the tail, the subtraction below would wrap to a
    // huge position and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}
