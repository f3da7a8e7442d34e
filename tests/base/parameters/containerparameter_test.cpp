/*
 * Checks a parameter whose value is itself a set of values, described by a nested parameter set.
 * Creating values fills a nested array from that set, and checking values binds the set to the
 * array found there or replaces an unsuitable value by the set's own. Summaries, change events,
 * copying and the stored form all have to work with and without a nested set. The order matters in
 * the summary tests: the nested set must be bound to its values before the text is rendered.
 */
#include "kvo/base/parameters/containerparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"
#include "tests/base/parameters/containertestsupport.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::makeTextSet;
using kvo::test::ParameterEventRecorder;
using kvo::test::thrownMessage;

namespace {

// Passed as the originator of changes. Unlike Iid::none(), it lets them be announced to listeners.
const kvo::Iid someone;

// Passing an empty set gives a parameter without nested parameters, a case that many tests compare
// with the normal one. The type list has a single entry, which the copy and stored form tests
// count on.
SmartItem<PSetParameter> makePSet(const SmartItem<ParameterSet>& set,
                                  const SmartItem<SummaryFormat>& format = SmartItem<SummaryFormat>())
{
    TypeInfoList list(TypeInfo(0x2002Fu, ValueTypeCode::Array));
    return SmartItem<PSetParameter>(
        new PSetParameter(L"nested", L"Nested", true, true, L"d", L"h", L"o", set, list, format));
}

// A stored object whose Array form holds the text "a".
class StoredText : public Storable
{
public:
    std::wstring text = L"stored";
    SmartItem<Storable> createClone() const override { return SmartItem<Storable>(new StoredText(*this)); }
    // A parameter set cannot be bound to the object directly, so checkValues works on this array
    // form. The key "a" matches the first parameter of the text set.
    void fillArray(Array& array) override { array.addWString(L"a", text, kvo::Iid::none()); }
    void fromArray(const Array&, bool) override {}
};

// Elements may lack an id, so these are shown as a placeholder instead of being asked for one.
std::vector<std::wstring> keysOf(Array& array)
{
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < array.getSize(); ++i)
        keys.push_back(array.hasId(i) ? array.getId(i) : L"<none>");
    return keys;
}

} // namespace

TEST(ContainerParameter, CannotBeTyped)
{
    SmartItem<PSetParameter> parameter = makePSet(makeTextSet());
    SmartItem<Array> values(new Array);
    values->addWString(L"nested", L"untouched", someone);
    // Even the placeholder text is refused like any other input, so it cannot be taken for a
    // value.
    for (const wchar_t* text : {L"", L"x", L"12", L"Please specify..."}) {
        EXPECT_EQ(parameter->validateEditValue(text), 4) << text;
        // The result 0 means that nothing was converted; the check after the loop confirms that
        // the old value is still there.
        EXPECT_EQ(parameter->wstringToEditValue(text, *values, 0, true, someone), 0) << text;
    }
    EXPECT_EQ(values->getWString(L"nested"), L"untouched");
    EXPECT_EQ(parameter->editValueToWString(*values, 0), L"");
    std::wstring message;
    MessageKind kind;
    // Although 4 is the code that validateEditValue returned above, this kind of parameter has no
    // message for it and throws instead.
    EXPECT_EQ(thrownMessage([&] { parameter->getEditValueValidationMessage(4, message, kind); }), 33);
    EXPECT_EQ(thrownMessage([&] { parameter->setValueList(SmartItem<Array>(new Array), someone); }), 23);
    EXPECT_FALSE(parameter->hasValueList());
    EXPECT_EQ(parameter->getPlaceholderText(), L"Please specify...");
    EXPECT_FALSE(parameter->isEditableFollowingChildren());
}

TEST(ContainerParameter, CreateValuesAddsNilWithoutSetAndFilledArrayWithSet)
{
    // Without a set there is nothing to fill an array from, so the element is created as Nil. It
    // must still exist, because checking values with a set fails on a missing element.
    SmartItem<PSetParameter> bare = makePSet(SmartItem<ParameterSet>());
    SmartItem<Array> values(new Array);
    bare->createValues(*values, someone);
    ASSERT_TRUE(values->contains(L"nested"));
    EXPECT_EQ(values->getType(L"nested"), ValueTypeCode::Nil);

    SmartItem<PSetParameter> withSet = makePSet(makeTextSet());
    SmartItem<Array> other(new Array);
    withSet->createValues(*other, someone);
    ASSERT_EQ(other->getType(L"nested"), ValueTypeCode::Array);
    SmartItem<Array> nested = other->getArray(L"nested");
    EXPECT_EQ(keysOf(*nested), (std::vector<std::wstring>{L"a", L"b"}));
    // The nested array is filled with the defaults of the set's parameters, not just with their
    // keys.
    EXPECT_EQ(nested->getWString(L"b"), L"B");
    // The default value itself stays empty: every object gets its own copy.
    EXPECT_EQ(withSet->getDefaultValue()->toArray(false)->getSize(), 0u);

    // An existing element is left alone, not even checked.
    SmartItem<Array> present(new Array);
    present->addInt(L"nested", 7, someone);
    withSet->createValues(*present, someone);
    EXPECT_EQ(present->getType(L"nested"), ValueTypeCode::Int);
}

TEST(ContainerParameter, CheckValuesBindsTheSetToArraysAndStoredObjects)
{
    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<PSetParameter> parameter = makePSet(set);

    SmartItem<Array> values(new Array);
    SmartItem<Array> nested(new Array);
    nested->addWString(L"a", L"mine", someone);
    nested->addWString(L"b", L"theirs", someone);
    values->addArray(L"nested", nested, someone);
    parameter->checkValues(*values, someone);
    // The set is bound to the very array inside the values, so edits made through the set reach
    // the values without being copied back.
    EXPECT_EQ(set->getValues().get(), nested.get());

    SmartItem<StoredText> stored(new StoredText);
    SmartItem<Array> storedValues(new Array);
    storedValues->addStorable(L"nested", SmartItem<Storable>(stored), someone);
    // The array form of StoredText has no "b", so a set that expects just "a" is used for it.
    SmartItem<ParameterSet> onlyA(new ParameterSet);
    onlyA->addParameter(SmartItem<Parameter>(new kvo::test::TextTestParameter(L"a", L"A")), someone);
    parameter->setParameterSet(onlyA, someone);
    parameter->checkValues(*storedValues, someone);
    EXPECT_EQ(onlyA->getValues()->getWString(L"a"), L"stored");
    // The set works on the array form, but the values still hold the stored object itself;
    // checking does not replace it by an array.
    EXPECT_EQ(storedValues->getStorable(L"nested").get(), stored.get());

    SmartItem<Array> missing(new Array);
    // Checking does not add a missing element; that is the task of createValues. With a set, its
    // absence is error 27.
    EXPECT_EQ(thrownMessage([&] { parameter->checkValues(*missing, someone); }), 27);
}

TEST(ContainerParameter, CheckValuesReplacesAWrongValueByTheSetsValuesInPlace)
{
    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<PSetParameter> parameter = makePSet(set);
    SmartItem<Array> bound(new Array);
    bound->addWString(L"a", L"x", someone);
    bound->addWString(L"b", L"y", someone);
    // Binds the set beforehand, so that the replacement below can be recognised by its address.
    set->setValues(bound, false, someone);

    SmartItem<Array> values(new Array);
    values->addInt(L"first", 1, someone);
    values->addInt(L"nested", 2, someone);
    values->addInt(L"last", 3, someone);
    parameter->checkValues(*values, someone);
    // The wrong value 2 at index 1 gives way to an array at the same index, so "last" does not
    // move. Code that addresses values by position depends on this.
    EXPECT_EQ(keysOf(*values), (std::vector<std::wstring>{L"first", L"nested", L"last"}));
    ASSERT_EQ(values->getType(1u), ValueTypeCode::Array);
    EXPECT_EQ(values->getArray(1u).get(), bound.get());

    // At the end it is appended.
    SmartItem<Array> atEnd(new Array);
    atEnd->addInt(L"first", 1, someone);
    atEnd->addWString(L"nested", L"text", someone);
    parameter->checkValues(*atEnd, someone);
    EXPECT_EQ(keysOf(*atEnd), (std::vector<std::wstring>{L"first", L"nested"}));
    EXPECT_EQ(atEnd->getType(1u), ValueTypeCode::Array);

    // Without a set nothing is checked.
    SmartItem<PSetParameter> bare = makePSet(SmartItem<ParameterSet>());
    SmartItem<Array> nothing(new Array);
    bare->checkValues(*nothing, someone);
    EXPECT_EQ(nothing->getSize(), 0u);
}

TEST(ContainerParameter, SummaryTextIsTheMarkerWithoutSetOrFormat)
{
    SmartItem<Array> values(new Array);
    const std::wstring marker(1, kvo::NoTranslateMarker);
    // The marker alone stands for an empty summary that must not be looked up for translation;
    // translate strips it and leaves no text.
    EXPECT_EQ(makePSet(SmartItem<ParameterSet>())->getSummaryText(*values), marker);
    EXPECT_EQ(kvo::translate(marker), L"");

    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<Array> bound(new Array);
    bound->addWString(L"a", L"left", someone);
    bound->addWString(L"b", L"right", someone);
    set->setValues(bound, false, someone);
    SmartItem<SummaryFormat> format(new SummaryFormat(L"%1 / %2"));
    // The parameters fill the placeholders in the order they are added: "a" goes to %1 and "b" to
    // %2.
    format->addParameter(L"a", 0).addParameter(L"b", 0);
    SmartItem<PSetParameter> parameter = makePSet(set, format);
    EXPECT_EQ(parameter->getSummaryFormat(*values).get(), format.get());
    EXPECT_EQ(kvo::translate(parameter->getSummaryText(*values)), L"left / right");

    parameter->setSummaryFormat(SmartItem<SummaryFormat>(), someone);
    // Removing the format does not make the getter return null: it hands out the shared empty
    // format, so callers can render without a check.
    EXPECT_EQ(parameter->getSummaryFormat(*values).get(), SummaryFormat::getEmpty().get());
}

TEST(ContainerParameter, ParameterSetChangesAreAnnounced)
{
    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<PSetParameter> parameter = makePSet(SmartItem<ParameterSet>());
    ParameterEventRecorder recorder;
    parameter->addListener(&recorder, &ParameterEventRecorder::onChange);
    EXPECT_FALSE(parameter->containsParameterSet());
    EXPECT_FALSE(parameter->hasVisibleParameters());
    parameter->removeParameterSet(someone);                 // none held: nothing
    parameter->setParameterSet(set, someone);
    parameter->setParameterSet(set, someone);               // the same again: still announced
    parameter->setParameterSet(set, kvo::Iid::none());      // silent
    parameter->setSummaryFormat(SmartItem<SummaryFormat>(), someone);
    EXPECT_TRUE(parameter->containsParameterSet());
    EXPECT_TRUE(parameter->hasVisibleParameters());
    EXPECT_EQ(parameter->getParameterSet().get(), set.get());
    parameter->removeParameterSet(someone);
    EXPECT_FALSE(parameter->getParameterSet());

    // Four of the seven calls above are announced: setting the set twice, changing the summary
    // format and removing the set. Removing when no set was held and setting with Iid::none()
    // leave no event, and the first registration does not either.
    const std::vector<std::wstring> keys = {L"parameterSet", L"parameterSet", L"summaryFormat", L"parameterSet"};
    ASSERT_EQ(recorder.events.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(recorder.events[i].kind, -1);
        // The first text identifies the parameter and the second the property that changed.
        EXPECT_EQ(recorder.events[i].texts[0], L"nested");
        EXPECT_EQ(recorder.events[i].texts[1], keys[i]) << i;
    }

    // A set without visible parameters has none to show.
    SmartItem<ParameterSet> hidden(new ParameterSet);
    // The last flag hides the parameter. The set is still held, so containing a set and having
    // visible parameters are separate questions.
    hidden->addParameter(SmartItem<Parameter>(new kvo::test::TextTestParameter(L"h", L"", true, false)), someone);
    parameter->setParameterSet(hidden, someone);
    EXPECT_FALSE(parameter->hasVisibleParameters());
}

TEST(ContainerParameter, TransferableBehaviourReachesTheNestedSetOnlyWhenRecursive)
{
    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<PSetParameter> parameter = makePSet(set);
    parameter->setTransferableDataBehavior(3, false, someone);
    EXPECT_EQ(parameter->getTransferableDataBehavior(), 3);
    // Without the recursive flag the nested parameter keeps its starting value of 1.
    EXPECT_EQ(set->getParameter(0u)->getTransferableDataBehavior(), 1);
    parameter->setTransferableDataBehavior(5, true, someone);
    EXPECT_EQ(parameter->getTransferableDataBehavior(), 5);
    EXPECT_EQ(set->getParameter(0u)->getTransferableDataBehavior(), 5);
    EXPECT_EQ(set->getParameter(1u)->getTransferableDataBehavior(), 5);
}

TEST(ContainerParameter, CopyHasItsOwnSetAndTheSamePlaceholderAndTypes)
{
    SmartItem<ParameterSet> set = makeTextSet();
    SmartItem<PSetParameter> parameter = makePSet(set);
    SmartItem<Parameter> copy = parameter->clone();
    auto* container = dynamic_cast<PSetParameter*>(copy.get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getPlaceholderText(), L"Please specify...");
    ASSERT_TRUE(container->getParameterSet());
    // The copy gets its own nested set with the same two parameters, so binding values to one does
    // not rebind the other.
    EXPECT_NE(container->getParameterSet().get(), set.get());
    EXPECT_EQ(container->getParameterSet()->getNumberOfParameters(), 2u);
    // A copy has a new identity, so changes it originates can be told apart from those of the
    // source.
    EXPECT_NE(container->getIid(), parameter->getIid());
    const TypeInfoList types = container->getTypeInfo();
    ASSERT_EQ(types.getSize(), 1u);
    EXPECT_EQ(types.get(0).getUid(), 0x2002F);
    EXPECT_TRUE(container->isSubclassOf(0x20048));
    EXPECT_TRUE(container->isSubclassOf(0x20021));
    EXPECT_EQ(container->getClassName(), L"PSetParameter");
}

TEST(ContainerParameter, StoredFormKeepsTypesAndSetAndAnnouncesTheReadAsItself)
{
    SmartItem<PSetParameter> parameter = makePSet(makeTextSet(L"Inner"));
    SmartItem<Array> stored = parameter->toArray();
    const std::vector<std::wstring> keys = keysOf(*stored);
    // This must stop the test when it fails: with fewer than two keys the unsigned subtraction
    // below would wrap around and index far outside the vector.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], L"typeInfoList");
    // The container's own two keys come at the end, after those of the general parameter.
    EXPECT_EQ(keys.back(), L"parameterSet");
    EXPECT_EQ(stored->getType(L"parameterSet"), ValueTypeCode::Storable);

    PSetParameter read;
    ParameterEventRecorder recorder;
    read.addListener(&recorder, &ParameterEventRecorder::onChange);
    read.fromArray(*stored, true);
    EXPECT_EQ(read.getIdentifier(), L"nested");
    ASSERT_TRUE(read.getParameterSet());
    EXPECT_EQ(read.getParameterSet()->getIdentifier(), L"Inner");
    EXPECT_EQ(read.getTypeInfo().getSize(), 1u);
    // Several fields change during the read, yet listeners get one event. No originator is passed
    // to fromArray, so the parameter names itself.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].texts[1], L"");
    EXPECT_EQ(recorder.events[0].originator, read.getIid());

    // Without a set the key holds Nil; a missing list empties the list; a stored object that is
    // not a parameter set is ignored.
    SmartItem<Array> bare = makePSet(SmartItem<ParameterSet>())->toArray();
    EXPECT_EQ(bare->getType(L"parameterSet"), ValueTypeCode::Nil);
    SmartItem<Array> odd(new Array);
    odd->addWString(L"identifier", L"odd", someone);
    odd->addStorable(L"parameterSet", SmartItem<Storable>(new StoredText), someone);
    // The parameter still holds the set and the type list from the first read. Both must be
    // dropped here, not kept, when the array offers nothing usable. With false as the second
    // argument the read is silent, so the event count stays at 1.
    read.fromArray(*odd, false);
    EXPECT_FALSE(read.getParameterSet());
    EXPECT_EQ(read.getTypeInfo().getSize(), 0u);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST(ContainerParameter, OuterSummaryShowsTheNestedSummary)
{
    SmartItem<ParameterSet> inner = makeTextSet();
    SmartItem<Array> bound(new Array);
    bound->addWString(L"a", L"left", someone);
    bound->addWString(L"b", L"right", someone);
    inner->setValues(bound, false, someone);
    SmartItem<SummaryFormat> innerFormat(new SummaryFormat(L"%1 / %2"));
    innerFormat->addParameter(L"a", 0).addParameter(L"b", 0);

    ParameterSet outer;
    SmartItem<Array> outerValues(new Array);
    // The outer values hold the same array that the inner set is bound to, so both levels describe
    // the same data.
    outerValues->addArray(L"nested", bound, someone);
    outer.setValues(outerValues, false, someone);
    outer.addParameter(makePSet(inner, innerFormat), someone);
    SummaryFormat format(L"[%1]");
    format.addParameter(L"nested", 0);
    // The inner summary "left / right" takes the place of %1 in the outer format. No marker may be
    // left between the brackets, where it would show up in the middle of the text.
    EXPECT_EQ(kvo::translate(format.render(outer, nullptr)), L"[left / right]");
}
