/*
 * Checks the behaviour shared by parameters and by the sets that hold them. A parameter describes
 * one element: createValues adds it to an Array under the parameter's identifier, checkValues
 * brings an existing one to the type and quantity of the default, and setWStringValue and
 * valueToWString carry text in and out. With a value list, text is matched against the list;
 * without one, the overrides of the concrete kind do the work, here those of PlainParameter. A
 * recorder attached as listener shows which changes send events.
 */
#include "kvo/base/parameters/parameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayiterator.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/translate.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::ParameterEventRecorder;
using kvo::test::thrownMessage;

namespace {

// The originator for ordinary changes. It lets events through, whereas Iid::none() keeps a change
// silent.
const kvo::Iid someone;

// The least parameter kind: its text is the value's own text form.
class PlainParameter : public Parameter
{
public:
    PlainParameter(const std::wstring& identifier, ValueType* defaultValue,
                   const SmartItem<Array>& valueList = SmartItem<Array>())
        : Parameter(identifier, identifier + L" name", true, true, L"description", L"help", L"owner", defaultValue,
                    valueList)
    {
    }
    // A blank target for fromArray: empty identifier, no default value and no list.
    PlainParameter() : PlainParameter(std::wstring(), nullptr) {}

    SmartItem<Parameter> clone() const override { return SmartItem<Parameter>(new PlainParameter(*this)); }
    std::wstring editValueToWString(Array& values, unsigned index) const override
    {
        return values.getValue(index)->toWString();
    }
    // One text is refused, with code 3, so a test can tell the kind's own check from a failed list
    // lookup, which gives 5.
    int validateEditValue(const std::wstring& text) const override { return text == L"bad" ? 3 : 0; }
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override
    {
        message = L"edit message " + std::to_wstring(code);
        kind.set(1, 2, 3);
    }
    // Ignores the check flag and accepts any text, even the one validateEditValue refuses. The
    // element at index must exist already.
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool,
                           const kvo::Iid& originator) const override
    {
        values.setWString(index, text, originator);
        return 0;
    }
};

// The ids are the texts a user picks and the values are what gets stored. Each call builds a new
// Array, so parameters do not share one by accident.
SmartItem<Array> colourList()
{
    SmartItem<Array> list(new Array);
    list->addInt(L"Red", 1, someone);
    list->addInt(L"Green", 2, someone);
    list->addInt(L"Blue", 3, someone);
    return list;
}

std::vector<std::wstring> keysOf(Array& array)
{
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < array.getSize(); ++i)
        keys.push_back(array.getId(i));
    return keys;
}

} // namespace

TEST(Parameter, StoredFormHasTheCommonKeysInOrderWithTheOptionalOnesLast)
{
    // Without a default and a list, their two keys are left out instead of being written empty.
    PlainParameter bare(L"width", nullptr);
    SmartItem<Array> stored = bare.toArray();
    const std::vector<std::wstring> common = {L"identifier", L"name", L"editable", L"visible", L"description",
                                              L"help", L"owner", L"transferableDataBehavior", L"detailOption"};
    EXPECT_EQ(keysOf(*stored), common);

    SmartItem<Array> list = colourList();
    PlainParameter full(L"colour", new Int(2), list);
    SmartItem<Array> fullStored = full.toArray();
    std::vector<std::wstring> withOptional = common;
    withOptional.push_back(L"default");
    withOptional.push_back(L"valuelist");
    EXPECT_EQ(keysOf(*fullStored), withOptional);
    // The list is written itself and then set free again.
    EXPECT_EQ(fullStored->getArray(L"valuelist").get(), list.get());
    EXPECT_FALSE(list->getOwner());
    EXPECT_EQ(fullStored->getType(L"default"), ValueTypeCode::Int);
    EXPECT_EQ(fullStored->getInt(L"transferableDataBehavior"), 1);
}

TEST(Parameter, ReadingFallsBackToTheIdentifierAsNameAndToEditableVisible)
{
    SmartItem<Array> stored(new Array);
    stored->addWString(L"identifier", L"depth", someone);
    // Starts with a default and a list, so the test can see that reading an Array without them
    // takes them away.
    PlainParameter parameter(L"old", new Int(4), colourList());
    parameter.fromArray(*stored, false);
    EXPECT_EQ(parameter.getIdentifier(), L"depth");
    EXPECT_EQ(parameter.getName(), L"depth");
    EXPECT_TRUE(parameter.isEditable());
    EXPECT_TRUE(parameter.isVisible());
    EXPECT_EQ(parameter.getTransferableDataBehavior(), 1);
    EXPECT_EQ(parameter.getDetailOption(), 0);
    // A missing default and list remove the held ones.
    EXPECT_FALSE(parameter.hasValueList());
    // With neither a default nor a list there is no value to answer, so message 23 is thrown.
    EXPECT_EQ(thrownMessage([&] { parameter.getDefaultValue(); }), 23);
}

TEST(Parameter, StoredFormReadsBackAndSendsOneEventWhenAsked)
{
    PlainParameter source(L"colour", new Int(2), colourList());
    source.setDetailOption(3, someone);
    SmartItem<Array> stored = source.toArray();

    PlainParameter copy;
    ParameterEventRecorder recorder;
    copy.addListener(&recorder, &ParameterEventRecorder::onChange);
    copy.fromArray(*stored, true);
    EXPECT_EQ(copy.getName(), L"colour name");
    EXPECT_EQ(copy.getDetailOption(), 3);
    EXPECT_EQ(copy.getDefaultValue()->toInt(false), 2);
    EXPECT_EQ(copy.getValueList()->getSize(), 3u);
    ASSERT_EQ(recorder.events.size(), 1u);
    // Reading replaces the whole state, so the one event names the parameter but no single key:
    // texts[1] is empty.
    EXPECT_EQ(recorder.events[0].kind, -1);
    EXPECT_EQ(recorder.events[0].originator, kvo::Iid::null());
    EXPECT_EQ(recorder.events[0].texts[0], L"colour");
    EXPECT_EQ(recorder.events[0].texts[1], L"");
}

TEST(Parameter, CopiesOwnTheirDefaultAndListAndHaveANewIdentity)
{
    PlainParameter source(L"colour", new Int(2), colourList());
    SmartItem<Parameter> copy = source.clone();
    // clone goes through the copy constructor, which must duplicate the default and the list
    // rather than share the pointers.
    EXPECT_NE(copy->getIid(), source.getIid());
    EXPECT_NE(copy->getValueList().get(), source.getValueList().get());
    EXPECT_NE(copy->getDefaultValue(), source.getDefaultValue());
    EXPECT_EQ(copy->getValueList()->getSize(), 3u);
    EXPECT_EQ(copy->getName(), L"colour name");
}

TEST(Parameter, ChangesSendEventsUnlessUnchangedOrTheOriginatorIsNone)
{
    SmartItem<Array> list = colourList();
    PlainParameter parameter(L"p", nullptr);
    ParameterEventRecorder recorder;
    parameter.addListener(&recorder, &ParameterEventRecorder::onChange);

    // A new parameter already has the behaviour 1, so this changes nothing. Of the eight calls
    // here, four send an event: three repeat the held state and one is silent.
    parameter.setTransferableDataBehavior(1, false, someone);   // unchanged
    parameter.setTransferableDataBehavior(3, false, someone);
    parameter.setDetailOption(2, someone);
    parameter.setValueList(list, someone);
    parameter.setValueList(list, someone);                      // the same Array
    // Kept in a variable so that the same pointer can be passed twice; the parameter still holds
    // it at the second call.
    ValueType* value = new Int(7);
    parameter.setDefaultValue(value, someone);
    parameter.setDefaultValue(value, someone);                  // the same pointer
    parameter.setDetailOption(5, kvo::Iid::none());             // silent, but stored

    std::vector<std::wstring> keys;
    for (const auto& event : recorder.events) {
        EXPECT_EQ(event.kind, -1);
        EXPECT_EQ(event.texts[0], L"p");
        keys.push_back(event.texts[1]);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"transferableDataBehavior", L"detailOption", L"valuelist",
                                               L"default"}));
    EXPECT_EQ(parameter.getDetailOption(), 5);
}

// The first choice, Red with value 1, stands in for a missing default when the value or its type
// is asked for. Creating an element needs a real default and throws 52; without a list as well,
// the type cannot be told and 87 is thrown.
TEST(Parameter, ListWithoutDefaultAnswersFromTheFirstChoiceButCreatesNothing)
{
    PlainParameter parameter(L"colour", nullptr, colourList());
    EXPECT_EQ(parameter.getDefaultValue()->toInt(false), 1);
    const TypeInfoList types = parameter.getTypeInfo();
    ASSERT_EQ(types.getSize(), 1u);
    EXPECT_EQ(types.get(0).getType(), ValueTypeCode::Int);
    SmartItem<Array> values(new Array);
    EXPECT_EQ(thrownMessage([&] { parameter.createValues(*values, someone); }), 52);
    PlainParameter bare(L"x", nullptr);
    EXPECT_EQ(thrownMessage([&] { bare.getTypeInfo(); }), 87);
}

TEST(Parameter, CreateAndCheckValuesBringTheElementToTheDefault)
{
    Double* length = new Double(2.5);
    length->setQuantityId(1);
    PlainParameter parameter(L"length", length);
    SmartItem<Array> values(new Array);
    parameter.createValues(*values, someone);
    ASSERT_TRUE(values->contains(L"length"));
    EXPECT_DOUBLE_EQ(values->getDouble(L"length"), 2.5);
    EXPECT_EQ(values->getQuantityId(0), 1);

    // An Int is converted in place; the quantity follows the default.
    SmartItem<Array> other(new Array);
    // Puts length at index 1, so a check that always worked on the first element would be noticed.
    other->addNil(L"first", someone);
    // The number 4 survives the change of type; the default 2.5 is not used as long as conversion
    // succeeds.
    other->addInt(L"length", 4, someone);
    parameter.checkValues(*other, someone);
    EXPECT_EQ(other->getType(L"length"), ValueTypeCode::Double);
    EXPECT_DOUBLE_EQ(other->getDouble(L"length"), 4.0);
    EXPECT_EQ(other->getQuantityId(1), 1);

    // A text that cannot become a number is replaced by the default at the same place.
    SmartItem<Array> broken(new Array);
    broken->addNil(L"first", someone);
    broken->addWString(L"length", L"abc", someone);
    // A neighbour on each side shows that the replacement takes the old place and is not appended
    // at the end.
    broken->addNil(L"last", someone);
    parameter.checkValues(*broken, someone);
    EXPECT_EQ(broken->getIndex(L"length"), 1u);
    EXPECT_DOUBLE_EQ(broken->getDouble(L"length"), 2.5);
    EXPECT_EQ(broken->getQuantityId(1), 1);

    SmartItem<Array> missing(new Array);
    // checkValues repairs an element but does not add one: a missing element throws 27.
    EXPECT_EQ(thrownMessage([&] { parameter.checkValues(*missing, someone); }), 27);
}

// Unlike text that cannot become a number, a stored object of the wrong class is not replaced by
// the default; the check throws 90 instead.
TEST(Parameter, CheckValuesRefusesAStoredObjectOfAnotherClass)
{
    PlainParameter parameter(L"path", new StorableValue(SmartItem<Storable>(new StorableWindowsPath)));
    SmartItem<Array> values(new Array);
    values->addStorable(L"path", SmartItem<Storable>(new PlainParameter(L"x", nullptr)), someone);
    EXPECT_EQ(thrownMessage([&] { parameter.checkValues(*values, someone); }), 90);
}

TEST(Parameter, ValueListTextsMapBothWaysWithTranslations)
{
    // The translation table is shared by the whole process, so the entry is erased at the end of
    // the test to keep it out of others.
    kvo::getTranslationTable()[L"Green"] = L"Gruen";
    PlainParameter parameter(L"colour", new Int(1), colourList());
    SmartItem<Array> values(new Array);
    parameter.createValues(*values, someone);

    EXPECT_EQ(parameter.valueToWString(*values), L"Red");
    EXPECT_EQ(parameter.validateWString(L"Green"), 0);
    EXPECT_EQ(parameter.validateWString(L"Gruen"), 0);
    EXPECT_EQ(parameter.validateWString(L"Purple"), 5);
    // The translated text is matched to the entry Green, and its value 2 is stored, not the text.
    EXPECT_EQ(parameter.setWStringValue(L"Gruen", *values, true, someone), 0);
    EXPECT_EQ(values->getInt(L"colour"), 2);
    EXPECT_EQ(parameter.valueToWString(*values), L"Green");   // as stored, not translated
    // Switching the check off does not help here: text outside the list has no value to store, so
    // 5 comes back and the element keeps 2.
    EXPECT_EQ(parameter.setWStringValue(L"Purple", *values, false, someone), 5);
    EXPECT_EQ(values->getInt(L"colour"), 2);

    // A stored number that no entry holds has no text, and showing it throws 114.
    values->setInt(L"colour", 9, someone);
    EXPECT_EQ(thrownMessage([&] { parameter.valueToWString(*values); }), 114);

    std::wstring message;
    MessageKind kind;
    // The choices are listed translated, so Green appears as Gruen, although valueToWString
    // answers the untranslated id.
    parameter.getValueValidationMessage(5, message, kind);
    EXPECT_EQ(message, L"\uE000The specified value must be equal to a value in the list:\r\nRed\r\nGruen\r\nBlue\r\n");
    EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    // Codes other than the list's own 5 are passed on to the kind, whose message repeats the
    // number.
    parameter.getValueValidationMessage(3, message, kind);
    EXPECT_EQ(message, L"edit message 3");
    kvo::getTranslationTable().erase(L"Green");
}

TEST(Parameter, WithoutListTheKindReadsAndWritesTheText)
{
    PlainParameter parameter(L"text", new WString(L"a"));
    SmartItem<Array> values(new Array);
    parameter.createValues(*values, someone);
    EXPECT_EQ(parameter.validateWString(L"bad"), 3);
    EXPECT_EQ(parameter.setWStringValue(L"b", *values, true, someone), 0);
    EXPECT_EQ(parameter.valueToWString(*values), L"b");
    // The index is the place of the parameter's element in the Array, with -1 when it has none.
    EXPECT_EQ(parameter.getValueIndex(*values), 0);
    SmartItem<Array> empty(new Array);
    EXPECT_EQ(parameter.getValueIndex(*empty), -1);
    EXPECT_FALSE(parameter.hasValue(*empty));
}

// ---- Parameter sets

TEST(ParameterSet, DefaultSetHasAnEmptyUntranslatedNameAndCopiesDropTheBinding)
{
    ParameterSet set;
    EXPECT_EQ(set.getIdentifier(), L"");
    EXPECT_EQ(set.getName(), L"\uE000");
    EXPECT_EQ(kvo::translate(set.getName()), L"");

    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"a", new Int(1))), someone);
    SmartItem<Array> values(new Array);
    set.setValues(values, false, someone);
    // The copy gets its own parameters and a new empty Array, not a null pointer and not the Array
    // bound to the original.
    SmartItem<ParameterSet> copy = set.clone();
    EXPECT_EQ(copy->getNumberOfParameters(), 1u);
    EXPECT_NE(copy->getParameter(0u).get(), set.getParameter(0u).get());
    EXPECT_NE(copy->getValues().get(), values.get());
    EXPECT_EQ(copy->getValues()->getSize(), 0u);
}

TEST(ParameterSet, EventsCarryTheirKindsAndTexts)
{
    ParameterSet set;
    ParameterEventRecorder recorder;
    set.addListener(&recorder, &ParameterEventRecorder::onChange);
    // The flag true makes the name follow the identifier, so one call sends two events: kind 1 for
    // the identifier, then kind 3 for the name.
    set.setIdentifier(L"S", true, someone);
    set.setIdentifier(L"S", false, someone);       // nothing
    set.setName(L"Other", someone);
    // The identifier is already S, but the name is Other by now, so just the name event is sent.
    set.setIdentifier(L"S", true, someone);        // renames only
    SmartItem<Array> values(new Array);
    set.setValues(values, false, someone);
    // Binding is not compared with the Array already held, so each call sends an event of kind 2.
    set.setValues(values, false, someone);         // again: still sent
    // Adding sends kind 4 and is the one event here that fills the third text, with the identifier
    // of the new parameter.
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"a", new Int(1))), someone);
    set.setName(L"quiet", kvo::Iid::none());

    const std::vector<std::vector<std::wstring>> texts = {
        {L"S", L"identifier", L""}, {L"S", L"name", L""}, {L"S", L"name", L""}, {L"S", L"name", L""},
        {L"S", L"values", L""},     {L"S", L"values", L""}, {L"S", L"parameter", L"a"}};
    const std::vector<int> kinds = {1, 3, 3, 3, 2, 2, 4};
    // The loop indexes events by the size of kinds, so a different count has to stop the test
    // first.
    ASSERT_EQ(recorder.events.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(recorder.events[i].kind, kinds[i]) << i;
        for (size_t t = 0; t < 3; ++t)
            EXPECT_EQ(recorder.events[i].texts[t], texts[i][t]) << i << " " << t;
    }
    EXPECT_EQ(set.getName(), L"quiet");
}

TEST(ParameterSet, CreateValuesSkipsReferencesAndCountsVisibleParameters)
{
    ParameterSet set;
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"a", new Int(1))), someone);
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"b", new WString(L"x"))), someone);
    EXPECT_EQ(set.getNumberOfVisibleParameters(), 2);
    SmartItem<Array> values(new Array);
    set.createValues(*values, someone);
    EXPECT_EQ(values->getInt(L"a"), 1);
    EXPECT_EQ(values->getWString(L"b"), L"x");
    EXPECT_EQ(set.getParameter(L"b")->getIdentifier(), L"b");
    // Reads through a const reference to make sure that lookup by identifier also works on a
    // constant set.
    const ParameterSet& constant = set;
    EXPECT_EQ(constant.getParameter(L"a")->getIdentifier(), L"a");
    auto iterator = set.getIterator();
    // A new iterator already stands on the first parameter; no step is needed before getId.
    EXPECT_EQ(iterator->getId(), L"a");
}

TEST(ParameterSet, StoredFormKeepsIdentifierNameAndParameters)
{
    ParameterSet set;
    set.setIdentifier(L"S", false, someone);
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"a", new Int(1))), someone);
    SmartItem<Array> stored = set.toArray();
    // The bound values are not part of the stored form.
    EXPECT_EQ(keysOf(*stored), (std::vector<std::wstring>{L"identifier", L"name", L"parameters"}));

    SmartItem<Array> other(new Array);
    other->addWString(L"identifier", L"T", someone);
    ParameterSet read;
    SmartItem<Array> bound(new Array);
    read.setValues(bound, false, someone);
    ParameterEventRecorder recorder;
    read.addListener(&recorder, &ParameterEventRecorder::onChange);
    // With only an identifier stored, the name falls back to it and the parameter list stays
    // empty. The Array bound before is kept, because the stored form says nothing about it.
    read.fromArray(*other, true);
    EXPECT_EQ(read.getName(), L"T");
    EXPECT_EQ(read.getNumberOfParameters(), 0u);
    EXPECT_EQ(read.getValues().get(), bound.get());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].kind, -1);
    EXPECT_EQ(recorder.events[0].originator, kvo::Iid::null());
}

TEST(Parameter, ReferenceElementsAreLeftAloneByChecksAndBySets)
{
    SmartItem<Array> values(new Array);
    values->addWString(L"target", L"text", someone);
    std::unique_ptr<ArrayElementReference> reference = values->getReferenceTo(0, ReferenceOptions{nullptr, true, 2});
    values->addReference(L"length", *reference, someone);
    ASSERT_EQ(values->getType(L"length"), ValueTypeCode::Reference);

    // A Double default would normally convert the element or replace it. The target holds plain
    // text, so following the reference would be noticed; the element must stay a Reference.
    Double* length = new Double(2.5);
    length->setQuantityId(1);
    PlainParameter parameter(L"length", length);
    parameter.checkValues(*values, someone);
    EXPECT_EQ(values->getType(L"length"), ValueTypeCode::Reference);

    ParameterSet set;
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"length", new Int(1))), someone);
    set.addParameter(SmartItem<Parameter>(new PlainParameter(L"other", new Int(3))), someone);
    // length exists as a reference and is skipped, although its parameter has an Int default.
    // Creation goes on with the next parameter and adds other with 3.
    set.createValues(*values, someone);
    EXPECT_EQ(values->getType(L"length"), ValueTypeCode::Reference);
    EXPECT_EQ(values->getInt(L"other"), 3);
}
