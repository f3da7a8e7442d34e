/*
 * Checks the movement parameter records: how they store three values, announce changes, offer
 * editable parameters and sum themselves up. The tests build a record, often with makeRecord,
 * attach a Heard listener once it is filled, change an element and compare what was heard.
 * Announcements depend on the originator, on the record being initialised and on open write locks,
 * so those are varied one at a time. The last test puts a movement record inside an owner and
 * follows its change upwards, where LinkMoveSettingsCtm stops it.
 */
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/linkmovesettings.h"
#include "kvo/dev/linkmovesettingsctm.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/movementparametersctmchange.h"
#include "kvo/exception.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::CustomizableChange;
using kvo::base::DoubleParameter;
using kvo::base::ParameterOptions;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;
using kvo::base::Structured;
using kvo::dev::LinkMoveSettings;
using kvo::dev::LinkMoveSettingsCtm;
using kvo::dev::MovementParameters;
using kvo::dev::MovementParametersCtm;
using kvo::dev::MovementParametersCtmChange;

namespace {

const kvo::Iid none = kvo::Iid::none();
// Changes made with this originator are announced, while those made with none are silent, so a
// test picks one to say whether listeners should hear it.
const kvo::Iid someone;

// The changes a settings record announces to its own listeners.
struct Heard
{
    struct Entry
    {
        bool movement;   // a MovementParametersCtmChange
        int modification;
        std::wstring path;
    };
    std::vector<Entry> entries;

    // Copies the facts out as plain values, so the entries can be read after the change object has
    // gone. A change without a path is noted as empty text.
    void onChange(CustomizableChange& change)
    {
        entries.push_back({dynamic_cast<MovementParametersCtmChange*>(&change) != nullptr, change.getModification(),
                           change.getPath() ? change.getPath()->toWString() : std::wstring()});
    }
    // Registers this very object by address; a copy of it would receive nothing.
    void listenTo(kvo::base::Customizable& record) { record.getChangeSender().addListener(this, &Heard::onChange); }
};

// The record comes back filled and initialised, and as no listener can be attached yet, the
// filling is never heard.
SmartItem<MovementParametersCtm> makeRecord(double velocity, double acceleration, double deceleration)
{
    SmartItem<MovementParametersCtm> record(new MovementParametersCtm);
    record->setMovementParameters(MovementParameters(velocity, acceleration, deceleration));
    return record;
}

// Runs the given call on a fresh string writer and returns all it wrote, so that a plain value and
// a SmartItem-held object can be dumped alike.
std::wstring dumped(const std::function<void(kvo::base::TextWriter&)>& dump)
{
    SmartItem<kvo::base::WStringWriter> writer(new kvo::base::WStringWriter);
    dump(*writer);
    return writer->getString();
}

} // namespace

TEST(MovementParametersCtm, AChangedValueIsAnnouncedAsItsOwnKindInsteadOfAnElementChange)
{
    // Expected modification numbers: 3, 4 and 5 for the three movement values, 0 for the ordinary
    // change, and an empty list where the originator is none.
    const struct
    {
        const wchar_t* identifier;
        kvo::Iid originator;
        std::vector<int> modifications;
        bool movement;
    } cases[] = {
        {L"Velocity", someone, {3}, true},
        {L"Acceleration", someone, {4}, true},
        {L"Deceleration", someone, {5}, true},
        {L"Acceleration", none, {}, true},
        {L"Other", someone, {0}, false},   // any other element: the ordinary change
    };
    for (const auto& c : cases) {
        Heard heard;
        SmartItem<MovementParametersCtm> record(new MovementParametersCtm);
        record->addDouble(L"Other", 1.0, none);
        record->setMovementParameters(MovementParameters(10, 100, 100));
        // Listening starts after the record is filled, so only the setDouble below can be heard.
        heard.listenTo(*record);
        record->setDouble(c.identifier, 50.0, c.originator);
        std::vector<int> modifications;
        for (const Heard::Entry& entry : heard.entries) {
            modifications.push_back(entry.modification);
            EXPECT_EQ(entry.movement, c.movement) << c.identifier;
            if (entry.movement) {
                // The change comes from the record itself, not from an element record below it, so
                // there is no path.
                EXPECT_EQ(entry.path, L"") << c.identifier;
            }
        }
        // Comparing the whole list also catches a second announcement: an extra ordinary change
        // for Velocity would give 3, 0 instead of 3.
        EXPECT_EQ(modifications, c.modifications) << c.identifier;
        EXPECT_EQ(record->getDouble(c.identifier), 50.0) << c.identifier;
    }
}

TEST(MovementParametersCtm, AChangeUnderAWriteIsAnnouncedAfterTheOutermostUnlock)
{
    Heard heard;
    SmartItem<MovementParametersCtm> record = makeRecord(10, 100, 100);
    heard.listenTo(*record);
    // Two nested write locks: ending the inner one leaves the record locked, so the change must
    // wait until outer ends.
    kvo::base::WriteLockGuard outer(*record);
    {
        kvo::base::WriteLockGuard inner(*record);
        record->setDouble(L"Velocity", 20.0, someone);
        inner.end();
    }
    EXPECT_TRUE(heard.entries.empty());
    outer.end();
    ASSERT_EQ(heard.entries.size(), 1u);
    EXPECT_EQ(heard.entries[0].modification, 3);
}

TEST(MovementParametersCtm, AnInactiveRecordAnnouncesNothing)
{
    Heard heard;
    SmartItem<MovementParametersCtm> record(new MovementParametersCtm);
    // Adding the element directly, without setMovementParameters, leaves the record inactive.
    record->addDouble(L"Velocity", 1.0, none);
    heard.listenTo(*record);
    record->setDouble(L"Velocity", 2.0, someone);
    EXPECT_TRUE(heard.entries.empty());
}

TEST(MovementParametersCtm, SetMovementParametersStoresTheValuesWithTheirQuantities)
{
    // The display units are the default units: the values are stored as given.
    for (short quantity : {10, 11})
        ASSERT_EQ(kvo::base::UnitManager::getDisplayUnit(quantity)->getId(),
                  kvo::base::UnitManager::getDefaultUnit(quantity)->getId());
    SmartItem<MovementParametersCtm> record(new MovementParametersCtm);
    EXPECT_EQ(record->getSize(), 0u);   // nothing of its own until filled
    EXPECT_FALSE(record->isActive());
    record->setMovementParameters(MovementParameters(5, 100, 100));
    EXPECT_TRUE(record->isActive());
    ASSERT_EQ(record->getSize(), 3u);
    const wchar_t* keys[] = {L"Velocity", L"Acceleration", L"Deceleration"};
    const double values[] = {5.0, 100.0, 100.0};
    // Acceleration and deceleration share one quantity, 11. The parameters test uses the same ids
    // to look up the display unit.
    const int16_t quantities[] = {10, 11, 11};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(record->getId(i), keys[i]);
        EXPECT_EQ(record->getDouble(i), values[i]) << keys[i];
        EXPECT_EQ(record->getQuantityId(i), quantities[i]) << keys[i];
    }
    const MovementParameters read = record->getMovementParameters();
    EXPECT_EQ(read.getVelocity(), 5.0);
    EXPECT_EQ(read.getAcceleration(), 100.0);
    EXPECT_EQ(read.getDeceleration(), 100.0);

    // A second fill overwrites, silently.
    Heard heard;
    // Attached after the first fill, so the empty list at the end speaks of the second fill alone.
    heard.listenTo(*record);
    record->setMovementParameters(MovementParameters(7, 120, 130));
    EXPECT_EQ(record->getSize(), 3u);
    EXPECT_EQ(record->getVelocity(), 7.0);
    EXPECT_EQ(record->getAcceleration(), 120.0);
    EXPECT_EQ(record->getDeceleration(), 130.0);
    EXPECT_TRUE(heard.entries.empty());
}

TEST(MovementParametersCtm, ParametersOfferTheThreeValuesWithinTheirRanges)
{
    SmartItem<MovementParametersCtm> record = makeRecord(5, 100, 100);
    // The limits belong to the range: 400 and 0.2 are accepted for Velocity, while 401 and 0.1 are
    // refused. The default values here are those of the parameters; MovementParameters::getDefault
    // has others.
    const struct
    {
        const wchar_t* identifier;
        short quantity;
        double defaultValue;
        double minimum;
        double maximum;
        const wchar_t* refused[2];
        const wchar_t* accepted[2];
    } expected[] = {
        {L"Velocity", 10, 2.0, 0.2, 400.0, {L"401", L"0.1"}, {L"400", L"0.2"}},
        {L"Acceleration", 11, 200.0, 10.0, 500.0, {L"501", L"9"}, {L"500", L"10"}},
        {L"Deceleration", 11, 200.0, 10.0, 500.0, {L"500.5", L"9.9"}, {L"500", L"10"}},
    };
    // Editable and visible always get opposite values, so swapping the two options would be
    // noticed.
    for (bool editable : {false, true}) {
        ParameterSet set;
        record->fillParameterSet(ParameterOptions(editable, !editable), set, kvo::Iid::none());
        ASSERT_EQ(set.getNumberOfParameters(), 3u);
        for (unsigned i = 0; i < 3; ++i) {
            const auto& e = expected[i];
            auto* parameter = dynamic_cast<DoubleParameter*>(set.getParameter(i).get());
            ASSERT_NE(parameter, nullptr) << e.identifier;
            EXPECT_EQ(parameter->getIdentifier(), e.identifier);
            EXPECT_EQ(parameter->getName(), e.identifier);
            EXPECT_EQ(parameter->getDescription(), L"");
            EXPECT_EQ(parameter->isEditable(), editable);
            EXPECT_EQ(parameter->isVisible(), !editable);
            // Both sides are compared by address: the parameter must use the very unit object the
            // manager hands out.
            EXPECT_EQ(parameter->getUnit().get(), kvo::base::UnitManager::getDisplayUnit(e.quantity).get());
            EXPECT_EQ(parameter->getDefaultValue()->toDouble(true), e.defaultValue) << e.identifier;
            EXPECT_EQ(parameter->getMinimum(), e.minimum) << e.identifier;
            EXPECT_EQ(parameter->getMaximum(), e.maximum) << e.identifier;
            EXPECT_EQ(parameter->getDecimalSeparator(), L'.');
            // validateEditValue answers 0 for acceptable text and something else for a refusal.
            for (const wchar_t* text : e.refused)
                EXPECT_NE(parameter->validateEditValue(text), 0) << e.identifier << " " << text;
            for (const wchar_t* text : e.accepted)
                EXPECT_EQ(parameter->validateEditValue(text), 0) << e.identifier << " " << text;
        }
    }
    // A refused edit leaves the value alone.
    ParameterSet set;
    record->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    auto* velocity = dynamic_cast<DoubleParameter*>(set.getParameter(0u).get());
    // The edit is aimed at the Velocity element by its index in the record; 401 lies above the
    // maximum of 400, so the result is not 0 and the stored 5 stays.
    EXPECT_NE(velocity->wstringToEditValue(L"401", *record, record->getIndex(L"Velocity"), true, someone), 0);
    EXPECT_EQ(record->getVelocity(), 5.0);
}

TEST(MovementParametersCtm, TheSummaryIsTheVelocity)
{
    SmartItem<MovementParametersCtm> record = makeRecord(20, 150, 160);
    const SmartItem<kvo::base::SummaryFormat> format = record->getSummaryFormat();
    ASSERT_TRUE(format.isValid());
    EXPECT_EQ(format->getFormatText(), L"\uE000%1");
    std::wstring identifier;
    EXPECT_TRUE(format->getSingleParameterIdentifier(identifier));
    EXPECT_EQ(identifier, L"Velocity");
    EXPECT_EQ(makeRecord(1, 2, 3)->getSummaryFormat().get(), format.get());   // shared by the class

    ParameterSet set;
    record->fillParameterSet(ParameterOptions(true, true), set, kvo::Iid::none());
    const std::wstring summary = format->render(set, record.get());
    auto* velocity = dynamic_cast<DoubleParameter*>(set.getParameter(0u).get());
    // The expected text comes from the parameter's own formatting, so the test does not fix the
    // number of decimals or the unit text.
    EXPECT_EQ(summary, velocity->doubleToWString(*record->getValue(L"Velocity"), true));
    EXPECT_EQ(summary.find(L"150"), std::wstring::npos);
}

TEST(MovementParametersCtm, IdentityAndCopies)
{
    SmartItem<MovementParametersCtm> record = makeRecord(5, 100, 100);
    EXPECT_EQ(record->getUid(), 0x120006u);
    EXPECT_EQ(record->getClassName(), L"MovementParametersCtm");
    EXPECT_TRUE(record->isSubclassOf(0x120006));
    EXPECT_TRUE(record->isSubclassOf(0x20035));   // Structured
    const SmartItem<Array> copy = record->deepCopy(false, false);
    auto* copied = dynamic_cast<MovementParametersCtm*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getAcceleration(), 100.0);
}

TEST(MovementParametersCtmChange, TranslatesItsThreeKindsOnly)
{
    // 4 is the kind sent for Acceleration; createClone below has to carry it over.
    const MovementParametersCtmChange change(someone, someone, 4);
    EXPECT_EQ(change.getUid(), 0x120007u);
    EXPECT_EQ(change.getClassName(), L"MovementParametersCtmChange");
    EXPECT_TRUE(change.isSubclassOf(0x20041));   // CustomizableChange
    // The three movement kinds translate to 0, the number an ordinary element change carries in
    // the first test.
    for (unsigned kind : {3u, 4u, 5u})
        EXPECT_EQ(change.translateModification(kind), 0) << kind;
    // 2 and 6 lie just outside the range, and 0 is refused too although it is the result of a
    // translation.
    for (unsigned kind : {0u, 2u, 6u})
        EXPECT_EQ(kvo::test::thrownBy([&] { change.translateModification(kind); }).getMessage(),
                  &kvo::base::msg::CanNotTranslateModification)
            << kind;
    std::unique_ptr<MovementParametersCtmChange> clone(change.createClone());
    EXPECT_EQ(clone->getModification(), 4);
    EXPECT_EQ(clone->getUid(), 0x120007u);
}

TEST(MovementParameters, DumpWritesOneLinePerValue)
{
    // Whole numbers are written with a bare point, as in 5., and each line ends in CR LF.
    EXPECT_EQ(dumped([](kvo::base::TextWriter& writer) { MovementParameters(5, 100, 100.5).dump(writer); }),
              L"MovementParameters:\r\n"
              L"  velocity: 5.\r\n"
              L"  acceleration: 100.\r\n"
              L"  deceleration: 100.5\r\n");
    const MovementParameters& defaults = MovementParameters::getDefault();
    EXPECT_EQ(defaults.getVelocity(), 100.0);
    EXPECT_EQ(defaults.getAcceleration(), 150.0);
    EXPECT_EQ(defaults.getDeceleration(), 150.0);
}

TEST(LinkMoveSettings, DefaultsAndDump)
{
    SmartItem<LinkMoveSettings> settings(new LinkMoveSettings);
    EXPECT_EQ(settings->getBlendingTolerance(), 5.0);
    EXPECT_EQ(settings->getMovementParameters().getVelocity(), 100.0);
    // The nested dump begins on the line of its label, and its value lines are indented by two
    // spaces, no deeper than blendingTolerance.
    EXPECT_EQ(dumped([&](kvo::base::TextWriter& writer) { settings->dump(writer); }),
              L"LinkMoveSettings <START>:\r\n"
              L"  blendingTolerance: 5.\r\n"
              L"  movement parameters: MovementParameters:\r\n"
              L"  velocity: 100.\r\n"
              L"  acceleration: 150.\r\n"
              L"  deceleration: 150.\r\n"
              L"LinkMoveSettings <END>:\r\n");
}

TEST(LinkMoveSettingsCtm, AMovementChangeOfASubRecordEndsThere)
{
    // The link record consumes it; a plain structured owner passes it on to its listeners.
    for (bool link : {true, false}) {
        Heard heard;
        SmartItem<Structured> owner(link ? new LinkMoveSettingsCtm : new Structured);
        const SmartItem<MovementParametersCtm> movement = makeRecord(100, 150, 150);
        owner->addDouble(L"tolerance", 5.0, none);
        // The owner holds the same record that movement points to, so the setDouble below changes
        // the element in place.
        owner->addArray(L"Movement settings", SmartItem<Array>(movement.get()), none);
        // Elements added by hand do not make a record active, and an inactive one stays silent, so
        // this has to come before the change.
        owner->setInitialized();
        heard.listenTo(*owner);
        movement->setDouble(L"Velocity", 120.0, someone);
        if (link) {
            EXPECT_TRUE(heard.entries.empty());
            owner->setDouble(L"tolerance", 4.0, someone);   // its own changes still go out
            ASSERT_EQ(heard.entries.size(), 1u);
            EXPECT_FALSE(heard.entries[0].movement);
        } else {
            ASSERT_EQ(heard.entries.size(), 1u);
            EXPECT_TRUE(heard.entries[0].movement);
            // Heard from the owner, the change carries the element's identifier as its path; heard
            // at the record itself it had none.
            EXPECT_EQ(heard.entries[0].path, L"Movement settings");
        }
    }
    SmartItem<LinkMoveSettingsCtm> record(new LinkMoveSettingsCtm);
    EXPECT_EQ(record->getUid(), 0x120005u);
    EXPECT_EQ(record->getClassName(), L"LinkMoveSettingsCtm");
    EXPECT_TRUE(record->isSubclassOf(0x20035));
}
