/*
 * Checks the rule that an active Structured keeps the kind and quantity of its elements. Before
 * initialisation and inside a transaction the rule is off; outside them, a set with another value
 * type or quantity throws and leaves the element as it was. Nil is exempt in both directions, and
 * an array of another class is passed to a hook. The tests run their sets through failureOf, which
 * turns an exception into a message pointer to compare.
 */
#include "kvo/base/settings/structured.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvo::base;

namespace {

const kvo::Iid originator;

class Record : public Structured
{
public:
    // The elements cover different kinds, and "length" also has a quantity. The record is left
    // uninitialised, so each test decides when the type rule starts to apply.
    Record()
    {
        addLong(L"long", 1, originator);
        addDouble(L"length", 1.0, *UnitManager::getDefaultUnit(1), originator);
        addShort(L"short", 1, originator);
        addNil(L"nil", originator);
        addInt(L"int", 1, originator);
    }
    Record(const Record& source, CopyInfo* info) : Structured(source, info) {}

    // Not taken over by the copy constructor: a copied record counts from 0.
    int m_arrayClassChanges = 0;

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override
    {
        return SmartItem<Customizable>(new Record(*this, info));
    }
    // Counts the call and does not throw, so a change of class goes through in this record.
    void onArrayClassChange(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override
    {
        ++m_arrayClassChanges;
    }
};

// Returns the message of a kvo::Exception, or null when the action succeeds. Other exceptions pass
// through and fail the test. Messages are compared by address, so the result must be the very
// object from msg.
const kvo::LogMessage* failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kvo::Exception& exception) {
        return exception.getMessage();
    }
    return nullptr;
}

} // namespace

TEST(Structured, ActiveRecordRefusesAnotherKindOrQuantity)
{
    SmartItem<Record> record(new Record);
    record->setInitialized();
    const unsigned longIndex = record->getIndex(L"long");
    const unsigned lengthIndex = record->getIndex(L"length");
    EXPECT_EQ(failureOf([&] { record->setDouble(longIndex, 2.5, originator); }), &msg::TypesDoNotMatch);
    EXPECT_EQ(record->getType(L"long"), ValueTypeCode::Long);   // unchanged
    // The value type is the same here, double for double. The unit belongs to quantity 9 while the
    // element has quantity 1, and that alone causes the refusal.
    EXPECT_EQ(failureOf([&] { record->setDouble(lengthIndex, 1.0, *UnitManager::getDefaultUnit(9), originator); }),
              &msg::QuantitiesDoNotMatch);
    EXPECT_EQ(record->getQuantityId(lengthIndex), 1);
}

TEST(Structured, AcceptedAssignments)
{
    SmartItem<Record> record(new Record);
    record->setInitialized();
    // No unit is given, and the element accepts the plain number although it has a quantity.
    EXPECT_EQ(failureOf([&] { record->setDouble(record->getIndex(L"length"), 3.0, originator); }), nullptr);
    // Nil may replace a typed value, and in the next line a string may replace nil, so an element
    // can change its kind by way of nil.
    EXPECT_EQ(failureOf([&] { record->setNil(record->getIndex(L"long"), originator); }), nullptr);
    EXPECT_EQ(failureOf([&] { record->setWString(record->getIndex(L"nil"), L"x", originator); }), nullptr);
    EXPECT_EQ(failureOf([&] { record->setShort(record->getIndex(L"short"), 5, originator); }), nullptr);
    EXPECT_EQ(failureOf([&] { record->setInt(record->getIndex(L"int"), 5, originator); }), nullptr);
}

TEST(Structured, AnyKindIsAcceptedBeforeInitialisationAndInsideATransaction)
{
    SmartItem<Record> inactive(new Record);
    EXPECT_EQ(failureOf([&] { inactive->setDouble(inactive->getIndex(L"long"), 2.5, originator); }), nullptr);
    EXPECT_EQ(inactive->getType(L"long"), ValueTypeCode::Double);

    SmartItem<Record> record(new Record);
    record->setInitialized();
    record->beginTransaction();
    EXPECT_EQ(failureOf([&] { record->setDouble(record->getIndex(L"long"), 2.5, originator); }), nullptr);
    // Runs outside failureOf, so a type check made up for at the end would throw and fail the
    // test. The long element stays a double afterwards.
    record->endTransaction(true);
    EXPECT_EQ(record->getType(L"long"), ValueTypeCode::Double);
}

TEST(Structured, ArraysOfAnotherClassGoThroughTheHook)
{
    SmartItem<Record> record(new Record);
    record->addArray(L"child", SmartItem<Array>(new Structured), originator);
    record->setInitialized();
    const unsigned index = record->getIndex(L"child");
    // Same class as the element in place, so the hook stays silent.
    record->setArray(index, SmartItem<Array>(new Structured), originator);
    EXPECT_EQ(record->m_arrayClassChanges, 0);
    // TranslationTable counts as another class than the Structured in place, so the hook is called
    // once. The plain Array after it brings the count to 2.
    record->setArray(index, SmartItem<Array>(new TranslationTable), originator);
    EXPECT_EQ(record->m_arrayClassChanges, 1);
    record->setArray(index, SmartItem<Array>(new Array), originator);
    EXPECT_EQ(record->m_arrayClassChanges, 2);
}

TEST(Structured, TranslationTableCopiesAsItsOwnClass)
{
    SmartItem<TranslationTable> table(new TranslationTable);
    table->addWString(TranslationTable::keyPhrase(), L"Yes", originator);
    table->addWString(TranslationTable::keyTranslation(), L"Ja", originator);
    SmartItem<Array> copy = table->deepCopy(false, false);
    // deepCopy returns the base type, so the cast and the uid show that the copy was built by the
    // table's own class.
    ASSERT_NE(dynamic_cast<TranslationTable*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getUid(), 0x20070u);
    EXPECT_TRUE(copy->isSubclassOf(0x20035u));
    // Read by the literal key, which also pins down the text that keyTranslation() returns.
    EXPECT_EQ(copy->getWString(L"Translation"), L"Ja");
    EXPECT_EQ(copy->getSize(), 2u);
}
