/*
 * Checks parameters that carry nested parameter sets: the customizable kind, the filtered-list
 * kind and the kind that holds several sub-sets. DescribedSettings is the usual prototype:
 * building a parameter from it fills the nested set through fillParameterSet_L, and the set's
 * values are the prototype itself until checkValues binds it to another value object. The summary
 * format comes from the value object but the text from the bound set, so the order of those calls
 * shows in the results. Errors are compared as message numbers, and changes are counted through a
 * recorder that a test attaches only once its setup is done.
 */
#include "kvo/base/parameters/customizableparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/parameters/filteredlist.h"
#include "kvo/base/parameters/filteredlistparameter.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/pluralpsetparameter.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "tests/base/parameters/containertestsupport.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::ParameterEventRecorder;
using kvo::test::TextTestParameter;
using kvo::test::thrownMessage;

namespace {

const kvo::Iid someone;

// A settings object that describes "a" and "b" and sums itself up as "a" alone.
class DescribedSettings : public FilteredList
{
public:
    // Both flags are read when fillParameterSet_L runs, so a test has to set them before it builds
    // a parameter from the object.
    bool bEditable = true;
    bool failAfterFirst = false;

    DescribedSettings()
    {
        // "a" sits at index 0 and "b" at index 1; the summary test overwrites "a" by that index.
        addWString(L"a", L"first", kvo::Iid::none());
        addWString(L"b", L"second", kvo::Iid::none());
    }

protected:
    // The order matters: "a" is added before the optional throw, so a failure half-way leaves a
    // set with exactly one parameter.
    void fillParameterSet_L(const ParameterOptions&, ParameterSet& set, const kvo::Iid& originator) const override
    {
        set.addParameter(SmartItem<Parameter>(new TextTestParameter(L"a", L"A")), originator);
        if (failAfterFirst)
            throw kvo::makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_checkValues, CLS_Parameter));
        set.addParameter(SmartItem<Parameter>(new TextTestParameter(L"b", L"B", bEditable)), originator);
    }
    SmartItem<SummaryFormat> getSummaryFormat_L() const override
    {
        // The format is built on the first call and then shared by every DescribedSettings object,
        // so a caller must not change it. With "a" holding "first", the pattern "<%1>" renders as
        // "<first>".
        static SmartItem<SummaryFormat> format = [] {
            SmartItem<SummaryFormat> made(new SummaryFormat(L"<%1>"));
            made->addParameter(L"a", 0);
            return made;
        }();
        return format;
    }
};

// The number of the message and of its cause's message.
std::pair<int, int> thrownWithCause(const std::function<void()>& call)
{
    // Only kvo::Exception is turned into numbers; any other exception passes through and fails the
    // calling test.
    try {
        call();
    } catch (const kvo::Exception& exception) {
        const kvo::LogItemBase* cause = exception.getCause();
        // A cause can be absent or carry no message, and both cases give 0 as the second number.
        return {exception.getMessage()->number, cause && cause->getMessage() ? cause->getMessage()->number : 0};
    }
    // Reached only when the call threw nothing, so a test that expects an error sees 0 and fails.
    return {0, 0};
}

} // namespace

TEST(CustomizableParameter, IsBuiltFromItsPrototype)
{
    SmartItem<DescribedSettings> prototype(new DescribedSettings);
    // The two options are editable and visible, in that order, so this parameter starts out
    // hidden.
    CustomizableParameter parameter(L"settings", L"Settings", ParameterOptions(true, false), L"d", L"h", L"o",
                                    prototype.get());
    EXPECT_FALSE(parameter.isVisible());
    ASSERT_EQ(parameter.getTypeInfo().getSize(), 1u);
    EXPECT_EQ(parameter.getTypeInfo().get(0).getType(), ValueTypeCode::Array);
    SmartItem<ParameterSet> set = parameter.getParameterSet();
    ASSERT_TRUE(set);
    // The nested set takes its identifier from the prototype's numeric uid, written as decimal
    // text, and its name from the class name.
    EXPECT_EQ(set->getIdentifier(), std::to_wstring(prototype->getUid()));
    EXPECT_EQ(set->getName(), prototype->getClassName());
    EXPECT_EQ(set->getNumberOfParameters(), 2u);
    // The pointers are compared on purpose: the set works on the prototype itself and not on a
    // copy, so later changes to the prototype show through the set.
    EXPECT_EQ(set->getValues().get(), prototype.get());
    EXPECT_TRUE(parameter.getEditableFollowsChildren());
    // Built from a prototype it has no default value, so it cannot create values.
    SmartItem<Array> values(new Array);
    EXPECT_EQ(thrownMessage([&] { parameter.createValues(*values, someone); }), 23);

    // A prototype that fails half-way leaves what it added.
    SmartItem<DescribedSettings> failing(new DescribedSettings);
    // The flag has to be set before the next line, because the constructor already fills the set.
    // It keeps the exception to itself, and only "a" arrives.
    failing->failAfterFirst = true;
    CustomizableParameter partial(L"p", L"P", ParameterOptions(true, true), L"", L"", L"", failing.get());
    EXPECT_EQ(partial.getParameterSet()->getNumberOfParameters(), 1u);

    // Without a prototype: no set, no types, the empty Array as default.
    CustomizableParameter bare;
    EXPECT_FALSE(bare.getParameterSet());
    EXPECT_EQ(bare.getTypeInfo().getSize(), 0u);
    EXPECT_EQ(bare.getDefaultValue()->getType(), ValueTypeCode::Array);
}

TEST(CustomizableParameter, EditabilityFollowsTheNestedParameters)
{
    SmartItem<DescribedSettings> prototype(new DescribedSettings);
    // "a" stays editable while "b" does not, which gives the mixed state 2. State 0 means no child
    // is editable and state 1 means all are. One editable child is enough for the parameter to
    // count as editable.
    prototype->bEditable = false;
    CustomizableParameter some(L"s", L"S", ParameterOptions(true, true), L"", L"", L"", prototype.get());
    EXPECT_EQ(some.getChildrenEditableState(), 2);
    EXPECT_TRUE(some.isEditable());

    SmartItem<ParameterSet> none(new ParameterSet);
    none->addParameter(SmartItem<Parameter>(new TextTestParameter(L"x", L"", false)), someone);
    some.setParameterSet(none, someone);
    EXPECT_EQ(some.getChildrenEditableState(), 0);
    EXPECT_FALSE(some.isEditable());
    // The recorder is attached after the set was exchanged, so the single event expected below
    // comes from the flag change alone.
    ParameterEventRecorder recorder;
    some.addListener(&recorder, &ParameterEventRecorder::onChange);
    some.setEditableFollowsChildren(false, someone);
    // Once the flag is off, the parameter's own editable option decides, and that was given as
    // true; the locked child no longer counts.
    EXPECT_TRUE(some.isEditable());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].texts[1], L"editable follows children");

    // An empty set counts as all children editable; so does having no set.
    some.setEditableFollowsChildren(true, someone);
    some.setParameterSet(SmartItem<ParameterSet>(new ParameterSet), someone);
    EXPECT_EQ(some.getChildrenEditableState(), 1);
    EXPECT_TRUE(some.isEditable());
    some.removeParameterSet(someone);
    EXPECT_EQ(some.getChildrenEditableState(), 1);

    // The parameter's own option comes first: with it false, an editable child such as "a" cannot
    // make the parameter editable.
    CustomizableParameter locked(L"l", L"L", ParameterOptions(false, true), L"", L"", L"", prototype.get());
    EXPECT_FALSE(locked.isEditable());
}

TEST(CustomizableParameter, SummaryFormatComesFromTheValueObject)
{
    SmartItem<DescribedSettings> prototype(new DescribedSettings);
    CustomizableParameter parameter(L"v", L"V", ParameterOptions(true, true), L"", L"", L"", prototype.get());

    SmartItem<Array> values(new Array);
    values->addNil(L"v", someone);
    // A nil value is not an error: it yields the shared empty format, which is why the pointers
    // are compared.
    EXPECT_EQ(parameter.getSummaryFormat(*values).get(), SummaryFormat::getEmpty().get());

    SmartItem<DescribedSettings> shown(new DescribedSettings);
    // Index 0 is "a", the only value the summary shows, so this object should read "<shown>" and
    // the prototype "<first>".
    shown->setWString(0u, L"shown", kvo::Iid::none());
    SmartItem<Array> holder(new Array);
    holder->addArray(L"v", shown, someone);
    ASSERT_TRUE(parameter.getSummaryFormat(*holder));
    EXPECT_EQ(parameter.getSummaryFormat(*holder)->getFormatText(), L"<%1>");
    // Rendered with the set's bound values: the prototype until the set is bound to the value.
    EXPECT_EQ(kvo::translate(parameter.editValueToWString(*holder, 0)), L"<first>");
    // checkValues binds the nested set to the object in holder. Without this step the texts below
    // would still be rendered from the prototype, although the format was already taken from the
    // holder.
    parameter.checkValues(*holder, someone);
    EXPECT_EQ(kvo::translate(parameter.editValueToWString(*holder, 0)), L"<shown>");
    EXPECT_EQ(kvo::translate(parameter.getSummaryText(*holder)), L"<shown>");

    SmartItem<Array> plain(new Array);
    plain->addArray(L"v", SmartItem<Array>(new Array), someone);
    // An Array that is not a settings object is reported as 18 with 82 as its cause. A number or a
    // missing entry gives 18 as well, and there the cause is left unchecked.
    EXPECT_EQ(thrownWithCause([&] { parameter.getSummaryFormat(*plain); }), std::make_pair(18, 82));
    SmartItem<Array> number(new Array);
    number->addInt(L"v", 1, someone);
    EXPECT_EQ(thrownWithCause([&] { parameter.getSummaryFormat(*number); }).first, 18);
    SmartItem<Array> missing(new Array);
    EXPECT_EQ(thrownWithCause([&] { parameter.getSummaryFormat(*missing); }).first, 18);
}

TEST(CustomizableParameter, StoredFlagIsReadOnlyWithTheTypeInfoList)
{
    CustomizableParameter parameter;
    parameter.setEditableFollowsChildren(false, kvo::Iid::none());
    SmartItem<Array> stored = parameter.toArray();
    // The flag is the last entry of the stored form, so adding an entry after it would change the
    // layout this test pins down.
    EXPECT_EQ(stored->getId(stored->getSize() - 1), L"editable follows children");

    CustomizableParameter read;
    read.fromArray(*stored, false);
    EXPECT_FALSE(read.getEditableFollowsChildren());

    // An old form without "typeInfoList" keeps the flag.
    SmartItem<Array> old(new Array);
    old->addWString(L"identifier", L"old", someone);
    // The same object is read again on purpose. Its flag is still false from the previous read, so
    // the check shows that the old form replaces the identifier but leaves the flag alone.
    read.fromArray(*old, false);
    EXPECT_FALSE(read.getEditableFollowsChildren());
    EXPECT_EQ(read.getIdentifier(), L"old");

    // With the list the flag is required.
    SmartItem<Array> broken(new Array);
    // The list is empty and no flag follows it. The list's presence alone makes the flag
    // mandatory, so reading has to throw.
    broken->addArray(L"typeInfoList", SmartItem<Array>(new Array), someone);
    EXPECT_NE(thrownMessage([&] { read.fromArray(*broken, false); }), 0);

    // The temporary returned by clone lives until the end of this statement, so copy takes hold of
    // the object before the temporary lets go.
    SmartItem<CustomizableParameter> copy(dynamic_cast<CustomizableParameter*>(parameter.clone().get()));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->getEditableFollowsChildren());
}

TEST(CustomizableParameter, SettingsObjectsMakeTheirParameter)
{
    SmartItem<DescribedSettings> prototype(new DescribedSettings);
    SmartItem<Parameter> parameter =
        prototype->createParameter(L"id", L"Name", ParameterOptions(true, true), L"", L"", L"", 4);
    ASSERT_TRUE(parameter->isSubclassOf(0x2003C));
    // The 4 passed last to createParameter reaches the outer parameter only; the first nested one
    // reports 1.
    EXPECT_EQ(parameter->getTransferableDataBehavior(), 4);
    SmartItem<ParameterSet> set = parameter->getParameterSet();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getParameter(0u)->getTransferableDataBehavior(), 1);
}

TEST(FilteredListParameter, ShowsTheListsSummaryAndOffersNoNestedLevel)
{
    SmartItem<DescribedSettings> list(new DescribedSettings);
    FilteredListParameter parameter(L"f", L"F", ParameterOptions(true, true), L"", L"", L"", list.get());
    EXPECT_TRUE(parameter.getParameterSet());
    // The nested set exists, yet the parameter denies containing one, so code that asks this
    // question treats the list as a single entry without a further level.
    EXPECT_FALSE(parameter.containsParameterSet());
    EXPECT_EQ(parameter.getDetailOption(), 1);
    EXPECT_EQ(parameter.getTransferableDataBehavior(), 6);
    // Called on the parameter type, clone gives back an empty item, so callers have to test the
    // result. Called through Storable, the same name throws message 10 instead.
    EXPECT_FALSE(parameter.clone());
    EXPECT_EQ(thrownMessage([&] { static_cast<const Storable&>(parameter).clone(); }), 10);

    SmartItem<Array> values(new Array);
    values->addArray(L"f", list, someone);
    // getData hands out the very list stored under the parameter's identifier, not a copy of it.
    EXPECT_EQ(parameter.getData(*values).get(), list.get());
    EXPECT_EQ(parameter.getSummaryFormat(*values)->getFormatText(), L"<%1>");

    FilteredListParameter bare;
    EXPECT_FALSE(bare.getParameterSet());
    EXPECT_EQ(bare.getTypeInfo().getSize(), 0u);
}

TEST(FilteredListData, AddsAndRemovesUnderItsGuardAndCopiesItsClass)
{
    SmartItem<FilteredListData> data(new FilteredListData);
    data->addArray(L"first", SmartItem<Array>(new Array), someone);
    data->addInt(L"n", 1, someone);
    // Removal is by index: 1 is "n", so "first" stays at index 0.
    data->remove(1u, someone);
    ASSERT_EQ(data->getSize(), 1u);
    EXPECT_EQ(data->getId(0), L"first");
    SmartItem<Array> copy = data->deepCopy(false, false);
    // The copy has to keep the class and not fall back to a plain Array, so the uid is checked
    // along with the size.
    EXPECT_TRUE(copy->isSubclassOf(0x2004C));
    EXPECT_EQ(copy->getSize(), 1u);

    // The factory's result is cast to Array before it is wrapped; an unknown uid or a wrong type
    // would show up as an empty item in the next check.
    SmartItem<Array> made(dynamic_cast<Array*>(StorableFactory::create(0x2004C)));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getClassName(), L"FilteredListData");
}

TEST(PluralPSetParameter, SubSetsAreListedAndTheCurrentIndexIsChecked)
{
    SmartItem<Array> subSets(new Array);
    // The set is wrapped again as a Storable through its raw pointer, so both items refer to one
    // object. That is why getSubSet(1) can be compared with second by pointer further down.
    subSets->addStorable(SmartItem<Storable>(kvo::test::makeTextSet(L"one").get()), someone);
    SmartItem<ParameterSet> second = kvo::test::makeTextSet(L"two");
    second->setName(L"Second", someone);
    subSets->addStorable(SmartItem<Storable>(second.get()), someone);
    PluralPSetParameter parameter(L"p", L"P", true, true, L"", L"", L"", subSets);
    EXPECT_EQ(parameter.getNumberOfSubSets(), 2u);
    EXPECT_TRUE(parameter.isSubclassOf(0x20036));
    EXPECT_TRUE(parameter.isSubclassOf(0x20021));
    EXPECT_EQ(parameter.clone()->getClassName(), L"PluralPSetParameter");
    EXPECT_EQ(parameter.getSubSet(1).get(), second.get());

    // With true the list is keyed by name and holds the identifiers; with false it is the other
    // way round. The first set was given no name, so its identifier "one" stands in as the key.
    SmartItem<Array> byName = parameter.getSubSetList(true);
    ASSERT_EQ(byName->getSize(), 2u);
    EXPECT_EQ(byName->getId(0), L"one");
    EXPECT_EQ(byName->getId(1), L"Second");
    EXPECT_EQ(byName->getWString(1u), L"two");
    SmartItem<Array> byIdentifier = parameter.getSubSetList(false);
    EXPECT_EQ(byIdentifier->getId(1), L"two");
    EXPECT_EQ(byIdentifier->getWString(1u), L"Second");

    ParameterEventRecorder recorder;
    parameter.addListener(&recorder, &ParameterEventRecorder::onChange);
    parameter.setCurrentSubSetIndex(1, someone);
    parameter.setCurrentSubSetIndex(1, someone);             // the same again: still announced
    parameter.setCurrentSubSetIndex(0, kvo::Iid::none());    // silent
    // With two sub-sets only 0 and 1 are valid; 2 is the first index past the end. A refused index
    // must leave the current one at 0, as set just before.
    for (int bad : {2, 3, -1}) {
        EXPECT_EQ(thrownMessage([&] { parameter.setCurrentSubSetIndex(bad, someone); }), 39) << bad;
        EXPECT_EQ(parameter.getCurrentSubSetIndex(), 0) << bad;
    }
    // The two events are the two changes to 1 made by someone; neither the silent change nor the
    // refused indices add to them.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].texts[1], L"currentSubSetIndex");
}
