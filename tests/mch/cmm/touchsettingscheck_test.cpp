/*
 * Checks the warnings a touch settings element logs when its touch movement needs too much of the
 * safety or material distance. makeElement() builds an element in a given state, Warnings then
 * records what is logged, and the tests either call checkAcceleration() directly or write a value
 * and let the element check itself. The recorder is created after the element, so that only the
 * step under test is recorded. The last tests cover inactive elements and damaged ones.
 */
#include "kvo/dev/movementparametersctm.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/touchsettingselement.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::dev::MovementParametersCtm;
using kvo::mch::cmm::TouchSettingsElement;
using Checked = TouchSettingsElement::CheckedDistance;

namespace {

// Setup steps pass none as the last argument of the setters, and the changes under test pass
// someone.
const kvo::Iid none = kvo::Iid::none();
const kvo::Iid someone;

// Keeps every written item while it lives.
class Warnings
{
public:
    struct Entry
    {
        int number;
        int type;
        int importance;
        int line;
        std::string file;
        std::string function;
        std::string cls;
        std::wstring text;
    };

    // The handler writes into m_entries through a reference, so it must be out of the log before
    // the vector is destroyed. The destructor body sees to that, since it runs ahead of the
    // destruction of the members.
    Warnings() { kvo::Log::setLogHandler(new Handler(m_entries)); }
    ~Warnings() { kvo::Log::setLogHandler(nullptr); }
    // A copy's destructor would take the handler out of the log while the first object still
    // records.
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    std::vector<int> numbers() const
    {
        std::vector<int> result;
        for (const Entry& entry : m_entries)
            result.push_back(entry.number);
        return result;
    }
    const std::vector<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    class Handler : public kvo::LogHandler
    {
    public:
        explicit Handler(std::vector<Entry>& entries) : m_entries(entries) {}
        void handle(const kvo::LogItemBase& item) override
        {
            const kvo::LogMessage* message = item.getMessage();
            // The strings are copied, so an entry can be read after the log item is gone. A
            // std::string cannot be built from a null pointer, hence the empty strings for a
            // missing file, function or class; a missing message is recorded as -1.
            m_entries.push_back({message ? message->number : -1, item.getType(), item.getImportance(),
                                 item.getLine(), item.getFile() ? item.getFile() : "",
                                 item.getFunction() ? item.getFunction()->name : "",
                                 item.getClass() ? item.getClass()->name : "", item.getText()});
        }

    private:
        std::vector<Entry>& m_entries;
    };

    std::vector<Entry> m_entries;
};

// The tables fill this by position, so the order of the fields matters: {20, 100, 100, 2.5, 1.9}
// has a safety distance of 2.5 and a material distance of 1.9.
struct State
{
    double velocity;
    double acceleration;
    double deceleration;
    double safety;
    double material;
};

// A touch settings element with the state, set without raising anything.
SmartItem<TouchSettingsElement> makeElement(const State& state)
{
    SmartItem<TouchSettingsElement> element(new TouchSettingsElement);
    element->initializeDefaults();
    // This is the element's own record and not a copy, so the values written through it are the
    // ones the check reads later.
    const SmartItem<MovementParametersCtm> movement(
        dynamic_cast<MovementParametersCtm*>(element->getArray(L"TouchMovement").get()));
    movement->setDouble(L"Velocity", state.velocity, none);
    movement->setDouble(L"Acceleration", state.acceleration, none);
    movement->setDouble(L"Deceleration", state.deceleration, none);
    element->setActive(false);   // no check while the distances are set
    element->setDouble(L"SafetyDistance", state.safety, none);
    element->setDouble(L"MaterialDistance", state.material, none);
    element->setActive(true);
    return element;
}

// Gives the element's own record as well, so a write through it can set off the element's check.
SmartItem<MovementParametersCtm> movementOf(TouchSettingsElement& element, const wchar_t* identifier)
{
    return SmartItem<MovementParametersCtm>(dynamic_cast<MovementParametersCtm*>(element.getArray(identifier).get()));
}

} // namespace

// The distance needed is d = v * v / (2 * a), with the acceleration for the safety distance and
// the deceleration for the material distance. For 20 and 100 that is 400 / 200 = 2.0. A d above
// the whole distance gives 68 or 69; otherwise a d above half of it gives 66 or 67. Equality does
// not count as above.
TEST(TouchSettingsCheck, WarnsWhenTheMovementNeedsMoreThanTheDistanceOrItsHalf)
{
    const struct
    {
        State state;
        Checked checked;
        // With a rate of zero, a velocity of 20 gives infinity, which exceeds the distance. A
        // velocity of 0 gives 0 / 0, a NaN; comparisons with it are false, which fits the empty
        // lists of those rows.
        std::vector<int> warnings;
    } cases[] = {
        {{5, 100, 100, 2.5, 2.5}, Checked::Safety, {}},      // d = 0.125
        {{5, 100, 100, 2.5, 2.5}, Checked::Material, {}},
        {{20, 100, 100, 2.5, 2.5}, Checked::Safety, {66}},   // d = 2.0 > 1.25
        {{20, 100, 100, 1.5, 2.5}, Checked::Safety, {68}},   // d = 2.0 > 1.5: not 66 as well
        {{20, 100, 100, 2.5, 1.9}, Checked::Material, {69}},
        {{20, 100, 100, 2.5, 3.0}, Checked::Material, {67}},
        {{20, 100, 100, 4.0, 4.0}, Checked::Safety, {}},      // exactly half
        {{20, 100, 100, 2.0, 2.0}, Checked::Material, {67}},  // exactly the distance
        {{20, 0, 100, 2.5, 2.5}, Checked::Safety, {68}},      // infinite distance
        {{0, 0, 100, 2.5, 2.5}, Checked::Safety, {}},         // 0 / 0
        {{20, 100, 0, 2.5, 2.5}, Checked::Material, {69}},
        {{0, 100, 0, 2.5, 2.5}, Checked::Material, {}},
    };
    for (const auto& c : cases) {
        const SmartItem<TouchSettingsElement> element = makeElement(c.state);
        Warnings warnings;
        element->checkAcceleration(c.checked);
        EXPECT_EQ(warnings.numbers(), c.warnings)
            << c.state.velocity << " " << c.state.acceleration << " " << c.state.deceleration << " "
            << c.state.safety << " " << c.state.material;
    }
}

TEST(TouchSettingsCheck, TheWarningsAreTheCataloguesWithTheirLines)
{
    const struct
    {
        State state;
        Checked checked;
        int number;
        // The line the log item carries; it differs between the four warnings and so tells them
        // apart even if their texts were swapped.
        int line;
        const wchar_t* text;
    } cases[] = {
        {{20, 100, 100, 2.5, 2.5}, Checked::Safety, 66, 304,
         L"Touch movement velocity cannot be reached within 50% of the safety distance."},
        {{20, 100, 100, 2.5, 3.0}, Checked::Material, 67, 330,
         L"Machine can not be stopped within 50% of the material distance."},
        {{20, 100, 100, 1.5, 2.5}, Checked::Safety, 68, 297,
         L"Touch movement velocity cannot be reached within the safety distance.\n\nEither increase the safety "
         L"distance, lower the touch movement velocity, or increase the acceleration."},
        {{20, 100, 100, 2.5, 1.9}, Checked::Material, 69, 323,
         L"Material distance is too short to come to a full stop.\n\nEither increase the material distance, lower the "
         L"touch movement velocity, or increase the deceleration."},
    };
    for (const auto& c : cases) {
        const SmartItem<TouchSettingsElement> element = makeElement(c.state);
        Warnings warnings;
        element->checkAcceleration(c.checked);
        // Stops here when nothing was logged, because the next line reads the first entry.
        ASSERT_EQ(warnings.entries().size(), 1u) << c.number;
        const Warnings::Entry& entry = warnings.entries()[0];
        EXPECT_EQ(entry.number, c.number);
        // Catalogue and log item are compared separately with the expected text, so a failure
        // shows which of the two differs.
        EXPECT_EQ(kvo::mch::cmm::msg::byNumber(c.number)->text, std::wstring(c.text));
        EXPECT_EQ(entry.text, c.text);
        EXPECT_EQ(entry.type, 4);
        EXPECT_EQ(entry.importance, 50);
        EXPECT_EQ(entry.line, c.line);
        EXPECT_EQ(entry.file, "kvo/mch/cmm/touchsettingselement");
        EXPECT_EQ(entry.function, "FNC_checkAcceleration");
        EXPECT_EQ(entry.cls, "CLS_TouchSettingsElement");
    }
}

// The velocity enters both distances and runs both forms, the acceleration only the safety form,
// the deceleration only the material form. The back-off movement runs neither.
TEST(TouchSettingsCheck, EachChangeRunsItsOwnForms)
{
    // Both forms warn in this state: the safety form 66, the material form 67.
    const State warning{20, 100, 100, 2.5, 2.5};
    const struct
    {
        const wchar_t* record;   // null: the element itself
        const wchar_t* identifier;
        // The rows for the distances and the touch movement write the value the state already
        // holds: the write itself runs the check, even when nothing changes.
        double value;
        // Vectors compare in order, so after a new velocity the safety form has to warn before the
        // material form.
        std::vector<int> warnings;
    } cases[] = {
        {nullptr, L"SafetyDistance", 2.5, {66}},
        {nullptr, L"MaterialDistance", 2.5, {67}},
        {nullptr, L"Number", 2, {}},
        {L"TouchMovement", L"Velocity", 20, {66, 67}},
        {L"TouchMovement", L"Acceleration", 100, {66}},
        {L"TouchMovement", L"Deceleration", 100, {67}},
        {L"BackOffMovement", L"Velocity", 20, {}},
        {L"BackOffMovement", L"Acceleration", 100, {}},
    };
    for (const auto& c : cases) {
        const SmartItem<TouchSettingsElement> element = makeElement(warning);
        Warnings warnings;
        // Number is written with setUInt() instead of setDouble(). The identifier is wrapped in a
        // std::wstring to compare its characters and not two pointers.
        if (c.record)
            movementOf(*element, c.record)->setDouble(c.identifier, c.value, someone);
        else if (std::wstring(c.identifier) == L"Number")
            element->setUInt(c.identifier, 2, someone);
        else
            element->setDouble(c.identifier, c.value, someone);
        EXPECT_EQ(warnings.numbers(), c.warnings) << (c.record ? c.record : L"") << " " << c.identifier;
    }
}

TEST(TouchSettingsCheck, AnInactiveElementChecksNothing)
{
    const SmartItem<TouchSettingsElement> element = makeElement({20, 100, 100, 1.0, 1.0});
    element->setActive(false);
    Warnings warnings;
    // A velocity of 30 needs 900 / 200 = 4.5, far more than either distance, so only the inactive
    // state can keep this silent.
    movementOf(*element, L"TouchMovement")->setDouble(L"Velocity", 30, someone);
    element->setDouble(L"SafetyDistance", 1.5, someone);
    EXPECT_TRUE(warnings.entries().empty());
    // Activation does not make up for the skipped checks: the single 68 at the end comes from the
    // write that follows. The material distance is too short as well, but that write runs only the
    // safety form.
    element->setActive(true);
    element->setDouble(L"SafetyDistance", 1.0, someone);
    EXPECT_EQ(warnings.numbers(), (std::vector<int>{68}));
}

TEST(TouchSettingsCheck, DamagedElementsFailWithAnException)
{
    // A movement of another class is damaged data, not a broken invariant.
    SmartItem<TouchSettingsElement> element(new TouchSettingsElement);
    element->initializeDefaults();
    element->setArray(L"TouchMovement", SmartItem<Array>(new Array), none);
    const kvo::Exception error = kvo::test::thrownBy([&] { element->checkAcceleration(Checked::Safety); });
    // Compares addresses, so it must be this very catalogue entry and not one with an equal text.
    EXPECT_EQ(error.getMessage(), &kvo::mch::cmm::msg::UnexpectedRecordClass);
    EXPECT_EQ(kvo::test::argumentOf(error, 0), L"TouchMovement");

    // A distance that is absent altogether must throw too, rather than be taken as zero and lead
    // to a warning.
    SmartItem<TouchSettingsElement> missing(new TouchSettingsElement);
    missing->initializeDefaults();
    missing->remove(L"MaterialDistance", none);
    EXPECT_THROW(missing->checkAcceleration(Checked::Material), kvo::Exception);
}
