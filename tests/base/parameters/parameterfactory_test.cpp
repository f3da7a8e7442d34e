/*
 * Checks how parameters come about without a direct constructor call: by number through
 * StorableFactory, or from a settings object. The factory test sends each made object through
 * toArray and reads the result into a second one. The settings tests start at Customizable: its
 * public fillParameterSet reaches the protected override in Record, which adds one parameter to
 * the set. The set then shows the record's own element through that parameter, so both have to use
 * the same key.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/intparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/valuetype.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::thrownMessage;

namespace {

// Serves as the originator wherever a call asks for one. No test here compares it.
const kvo::Iid someone;

// A settings record that describes its one element.
class Record : public Customizable
{
public:
    // The key must equal the identifier of the parameter added below, because the set looks up the
    // value to show by it.
    Record() { addDouble(L"length", 1, 2.0, someone); }

protected:
    // The flags and the unit come from the options, so the caller decides how the same record is
    // presented. The originator is passed on to the set unchanged.
    void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                            const kvo::Iid& originator) const override
    {
        set.addParameter(SmartItem<Parameter>(new DoubleParameter(L"length", L"Length", options.isEditable(),
                                                                  options.isVisible(), L"", L"", L"",
                                                                  options.getUnit(1, true), 0.0, 0.0, 10.0)),
                         originator);
    }
};

} // namespace

TEST(ParameterFactory, MakesEveryParameterKindEmptyAndReadsItsStoredFormBack)
{
    const uint32_t uids[] = {0x20005, 0x20006, 0x20007, 0x20008, 0x2000A, 0x2000C, 0x2000D, 0x2000E};
    for (uint32_t uid : uids) {
        // The factory hands back a plain pointer that the caller owns. If the object is not a
        // Storable the cast gives null, which the assertion catches before the first use.
        SmartItem<Storable> made(dynamic_cast<Storable*>(StorableFactory::create(uid)));
        ASSERT_TRUE(made) << std::hex << uid;
        EXPECT_EQ(made->getUid(), uid);
        SmartItem<Array> stored = made->toArray();
        EXPECT_EQ(stored->getStorableUid(), uid);
        // Reading goes into a second new object, so the stored array is what the two have in
        // common.
        SmartItem<Storable> read(dynamic_cast<Storable*>(StorableFactory::create(uid)));
        read->fromArray(*stored, false);
        // The list may hold kinds that are not parameters; for them the round trip itself is the
        // test.
        if (auto* parameter = dynamic_cast<Parameter*>(read.get())) {
            EXPECT_TRUE(parameter->isEditable());
            EXPECT_TRUE(parameter->isVisible());
            EXPECT_EQ(parameter->getDefaultValue()->toDouble(false), 0.0) << std::hex << uid;
        }
    }
    std::unique_ptr<kvo::Identifiable> made(StorableFactory::create(0x20006));
    // Casting to a reference throws std::bad_cast on a wrong type, so the checks below cannot run
    // on another kind.
    const auto& parameter = dynamic_cast<const IntParameter&>(*made);
    EXPECT_EQ(parameter.getMinimum(), IntParameter::lowestNumber());
    EXPECT_EQ(parameter.getMaximum(), IntParameter::highestNumber());
    EXPECT_FALSE(parameter.hasUnit());
    EXPECT_EQ(parameter.getFormat(), 0);
}

TEST(CustomizableParameters, FillParameterSetAddsWhatTheRecordDescribes)
{
    SmartItem<Record> record(new Record);
    ParameterSet set;
    // The two flags differ, which would show if the record swapped them.
    record->fillParameterSet(ParameterOptions(false, true), set, someone);
    ASSERT_EQ(set.getNumberOfParameters(), 1u);
    SmartItem<Parameter> parameter = set.getParameter(L"length");
    EXPECT_FALSE(parameter->isEditable());
    // The unit comes from the options: the display unit of lengths.
    const SmartItem<Unit> unit = static_cast<DoubleParameter&>(*parameter).getUnit();
    EXPECT_EQ(unit->getId(), 13);
    EXPECT_EQ(unit->getQuantityId(), 1);
    // A Customizable is itself an Array, so the record serves directly as the set of values,
    // without a conversion.
    SmartItem<Array> values(record.get());
    set.setValues(values, true, someone);
    // The record's 2.0 appears with four decimals and the unit's sign.
    EXPECT_EQ(parameter->valueToWString(*set.getValues()), L"2.0000mm");

    // A plain settings object describes nothing.
    SmartItem<Customizable> plain(new Customizable);
    ParameterSet empty;
    plain->fillParameterSet(ParameterOptions(true, true), empty, someone);
    EXPECT_EQ(empty.getNumberOfParameters(), 0u);
}

TEST(CustomizableParameters, CreateParameterGivesTheCustomizableParameterOfTheObject)
{
    SmartItem<Customizable> plain(new Customizable);
    SmartItem<Parameter> parameter =
        plain->createParameter(L"c", L"C", ParameterOptions(true, true), L"", L"", L"", 1);
    ASSERT_TRUE(parameter);
    EXPECT_TRUE(parameter->isSubclassOf(0x2003C));
    EXPECT_EQ(parameter->getIdentifier(), L"c");
    // The settings object is presented as one parameter that holds a whole set.
    EXPECT_TRUE(parameter->containsParameterSet());
}
