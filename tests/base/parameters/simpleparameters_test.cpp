/*
 * Exercises the separator, boolean and colour parameters, mostly against an Array of values that
 * the parameter fills, checks and turns into text. The usual path is createValues to put the
 * default under the parameter's identifier, valueToWString to show it and setWStringValue to take
 * a text back. Boolean and colour parameters translate through a value list of named entries,
 * which parameters of the same style or kind share. Failures are compared by message number, and
 * change events are collected by a small listener.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/events/changeevent.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/base/parameters/colorparameter.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kvo::base;

namespace {

// Originator for values put into an array by the tests themselves.
const kvo::Iid none = kvo::Iid::none();
// Numbers of the base classes, for asking isSubclassOf about more than the object's own class.
constexpr uint32_t ParameterUid = 0x20021;
constexpr uint32_t LongParameterUid = 0x20007;

// Turns the outcome of a call into one number: 0 when it returns normally, the message number when
// it throws a kvo::Exception, and -1 when that exception carries no message. Other exception types
// pass through and fail the test.
int thrownMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& exception) {
        return exception.getMessage() ? exception.getMessage()->number : -1;
    }
    return 0;
}

// Listener that keeps two lists in step: entry n of both belongs to the nth event. It has to
// outlive the parameter's last notification, since it is registered by address.
struct Recorder
{
    std::vector<kvo::Iid> originators;
    std::vector<std::wstring> keys;
    void onChange(ChangeEvent& event)
    {
        originators.push_back(event.getOriginator());
        keys.push_back(event.getText(2));
    }
};

// The default is true and the identifier is "b", so values meant for these parameters must be
// stored under "b".
SmartItem<BoolParameter> boolOfStyle(int style)
{
    return SmartItem<BoolParameter>(new BoolParameter(style, true, L"b", L"B", true, true, L"", L"", L""));
}

} // namespace

TEST(SeparatorParameter, DescribesNoValue)
{
    SeparatorParameter separator(L"sep", L"", true);
    EXPECT_FALSE(separator.isEditable());
    EXPECT_TRUE(separator.isVisible());
    EXPECT_TRUE(separator.isSeparator());
    EXPECT_FALSE(separator.hasCaption());
    EXPECT_FALSE(separator.hasValueList());
    EXPECT_TRUE(separator.getTypeInfo().isEmpty());
    // A separator has no default to give, so asking for one throws instead of returning an empty
    // value.
    EXPECT_EQ(thrownMessage([&] { separator.getDefaultValue(); }), 23);

    SmartItem<Array> values(new Array());
    // An unrelated element makes it visible that createValues adds nothing and that checkValues
    // neither objects to it nor removes it.
    values->addLong(L"other", 1, none);
    separator.createValues(*values, kvo::Iid());
    separator.checkValues(*values, kvo::Iid());
    EXPECT_EQ(values->getSize(), 1u);

    EXPECT_EQ(separator.editValueToWString(*values, 0), L"");
    EXPECT_EQ(separator.validateEditValue(L"anything"), 0);
    // Zero means accepted, yet nothing is written: the element at index 0 is still 1 afterwards,
    // not 5.
    EXPECT_EQ(separator.wstringToEditValue(L"5", *values, 0, true, kvo::Iid()), 0);
    EXPECT_EQ(values->getValue(0u)->toLong(false), 1);
    std::wstring message;
    MessageKind kind;
    // Recognisable numbers are set first, because the separator fills in the message but leaves
    // the kind as it was.
    kind.set(7, 8, 9);
    separator.getEditValueValidationMessage(1, message, kind);
    EXPECT_EQ(message, L"Should not happen");
    EXPECT_EQ(kind.first, 7);
    EXPECT_EQ(kind.third, 9);

    // Whether there is a caption follows from the second text: the separator above has an empty
    // one, this one does not.
    EXPECT_TRUE(SeparatorParameter(L"", L"Caption", false).hasCaption());
    EXPECT_FALSE(SeparatorParameter(L"", L"Caption", false).isVisible());
}

TEST(SeparatorParameter, IdentityAndCopies)
{
    SeparatorParameter separator(L"sep", L"Caption", true);
    EXPECT_EQ(separator.getUid(), Uid::SeparatorParameter);
    EXPECT_TRUE(separator.isSubclassOf(Uid::SeparatorParameter));
    EXPECT_TRUE(separator.isSubclassOf(ParameterUid));
    EXPECT_FALSE(separator.isSubclassOf(Uid::BoolParameter));
    EXPECT_EQ(separator.getClassName(), L"SeparatorParameter");
    SmartItem<Parameter> copy = separator.clone();
    EXPECT_EQ(copy->getUid(), Uid::SeparatorParameter);
    EXPECT_EQ(copy->getName(), L"Caption");
    // A clone carries the same class and name but gets an identity of its own.
    EXPECT_NE(copy->getIid(), separator.getIid());
}

TEST(SeparatorParameter, ReadingWithNotificationReportsItsOwnIdentity)
{
    SeparatorParameter written(L"sep", L"Caption", false);
    SmartItem<Array> stored = written.toArray();
    // The reader starts with empty texts and the opposite visibility, so the values checked at the
    // end must come from the stored form.
    SeparatorParameter read(L"", L"", true);
    Recorder recorder;
    read.addListener(&recorder, &Recorder::onChange);
    // With false as the second argument the reading is silent; the same call with true sends
    // exactly one event.
    read.fromArray(*stored, false);
    EXPECT_TRUE(recorder.originators.empty());
    read.fromArray(*stored, true);
    ASSERT_EQ(recorder.originators.size(), 1u);
    // fromArray takes no originator, so the parameter names itself as the source of the change.
    EXPECT_EQ(recorder.originators[0], read.getIid());
    // The key is empty because the event stands for the whole parameter and not for one property.
    EXPECT_EQ(recorder.keys[0], L"");
    EXPECT_EQ(read.getIdentifier(), L"sep");
    EXPECT_EQ(read.getName(), L"Caption");
    EXPECT_FALSE(read.isVisible());
    EXPECT_FALSE(read.isEditable());
}

TEST(BoolParameter, OwnTextsNameFalseAndTrue)
{
    // The texts are taken as given, even when they say the opposite.
    BoolParameter parameter(L"b", L"B", true, true, L"", L"", L"", L"Yes", L"No", true);
    SmartItem<Array> values(new Array());
    parameter.createValues(*values, kvo::Iid());
    // The first text stands for false and the second for true. The default true is therefore shown
    // as "No", and setting "Yes" stores false.
    EXPECT_TRUE(values->getValue(L"b")->toBool(false));
    EXPECT_EQ(parameter.valueToWString(*values), L"No");
    EXPECT_EQ(parameter.setWStringValue(L"Yes", *values, true, kvo::Iid()), 0);
    EXPECT_FALSE(values->getValue(L"b")->toBool(false));
    EXPECT_EQ(parameter.valueToWString(*values), L"Yes");
    EXPECT_EQ(parameter.getValueList()->getSize(), 2u);
    EXPECT_EQ(parameter.getUid(), Uid::BoolParameter);
    EXPECT_EQ(parameter.getClassName(), L"BoolParameter");
    EXPECT_TRUE(parameter.isSubclassOf(ParameterUid));
}

TEST(BoolParameter, StylesShareTheirListsAndAnUnknownStyleHasNone)
{
    SmartItem<BoolParameter> first = boolOfStyle(BoolParameter::NoYesStyle);
    SmartItem<BoolParameter> second = boolOfStyle(BoolParameter::NoYesStyle);
    SmartItem<BoolParameter> falseTrue = boolOfStyle(BoolParameter::FalseTrueStyle);
    // Comparing the pointers proves that both parameters hand out one and the same list. A change
    // made to it through one parameter would show in the other.
    EXPECT_EQ(first->getValueList().get(), second->getValueList().get());
    EXPECT_NE(first->getValueList().get(), falseTrue->getValueList().get());
    EXPECT_EQ(first->getValueList()->getId(0), L"No");
    EXPECT_EQ(first->getValueList()->getId(1), L"Yes");
    EXPECT_EQ(falseTrue->getValueList()->getId(0), L"False");
    EXPECT_EQ(falseTrue->getValueList()->getId(1), L"True");

    SmartItem<Array> values(new Array());
    // The same stored true is read by both parameters; the style alone decides which word is
    // shown.
    values->addBool(L"b", true, none);
    EXPECT_EQ(first->valueToWString(*values), L"Yes");
    EXPECT_EQ(falseTrue->valueToWString(*values), L"True");

    // 2 is neither of the two styles used above. Construction still succeeds and the default is
    // kept, but there is no list to translate with.
    SmartItem<BoolParameter> unknown = boolOfStyle(2);
    EXPECT_FALSE(unknown->hasValueList());
    EXPECT_TRUE(unknown->getDefaultValue()->toBool(false));
    std::wstring message;
    MessageKind kind;
    // Each of these calls has to go between value and text, or explain a failed text, and so needs
    // the list. They must throw and not return an error code.
    const std::function<void()> calls[] = {
        [&] { unknown->valueToWString(*values); },
        [&] { unknown->validateWString(L"Yes"); },
        [&] { unknown->getValueValidationMessage(1, message, kind); },
        [&] { unknown->setWStringValue(L"Yes", *values, true, kvo::Iid()); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(thrownMessage(call), msg::ValueListNotPresent.number);
}

TEST(ColorParameter, OffersTheSixteenNamedColours)
{
    ColorParameter parameter(L"c", L"Colour", true, true, L"", L"", L"", Color(0, 0, 127));
    EXPECT_EQ(parameter.getUid(), Uid::ColorParameter);
    EXPECT_EQ(parameter.getClassName(), L"ColorParameter");
    EXPECT_TRUE(parameter.isSubclassOf(LongParameterUid));
    // Colours are packed with blue in the lowest byte, then green, then red, so (0, 0, 127)
    // becomes 127.
    EXPECT_EQ(parameter.getDefaultValue()->toLong(false), 127);
    EXPECT_FALSE(parameter.hasUnit());
    EXPECT_EQ(parameter.getFormat(), 0);
    EXPECT_EQ(parameter.getMinimum(), 0);
    // 16777215 is 0xFFFFFF, the largest number that three bytes of colour can give.
    EXPECT_EQ(parameter.getMaximum(), 16777215);

    SmartItem<Array> list = parameter.getValueList();
    ASSERT_EQ(list->getSize(), 16u);
    // The samples include the first and last index, so a shifted list would be noticed. Brown
    // checks all three components: 0x7F for red and green, 0x3F for blue.
    const struct { unsigned index; const wchar_t* name; int32_t packed; } samples[] = {
        {0, L"Black", 0},           {1, L"Blue", 0x0000FF},        {6, L"Brown", 0x7F7F3F},
        {7, L"Light gray", 0xBFBFBF}, {13, L"Dark magenta", 0x7F007F}, {15, L"White", 0xFFFFFF},
    };
    for (const auto& s : samples) {
        EXPECT_EQ(list->getId(s.index), s.name);
        EXPECT_EQ(list->getValue(s.index)->toLong(false), s.packed) << s.name;
    }
    ColorParameter other(L"d", L"Other", true, true, L"", L"", L"", Color());
    // The list does not depend on the default colour or the identifier; two colour parameters give
    // the same object.
    EXPECT_EQ(other.getValueList().get(), list.get());

    SmartItem<Array> values(new Array());
    parameter.createValues(*values, kvo::Iid());
    EXPECT_EQ(parameter.valueToWString(*values), L"Dark blue");
    // A text outside the list is reported by code, while a stored value outside the list throws
    // when it is shown, as the next test demonstrates.
    EXPECT_EQ(parameter.validateWString(L"Purple"), Parameter::NotInValueList);
    EXPECT_EQ(parameter.setWStringValue(L"Yellow", *values, true, kvo::Iid()), 0);
    EXPECT_EQ(values->getValue(L"c")->toLong(false), 0xFFFF00);
}

TEST(ColorParameter, KeepsAnUnnamedDefaultButCannotShowIt)
{
    ColorParameter parameter(L"c", L"Colour", true, true, L"", L"", L"", Color(255, 128, 0));
    // 255, 128 and 0 pack to 0xFF8000, which is not one of the sixteen entries. The default is
    // still kept as given.
    EXPECT_EQ(parameter.getDefaultValue()->toLong(false), 0xFF8000);
    SmartItem<Array> values(new Array());
    // Filling in the unnamed default is accepted. The failure comes later, when a name for it is
    // looked up.
    parameter.createValues(*values, kvo::Iid());
    EXPECT_EQ(thrownMessage([&] { parameter.valueToWString(*values); }), 114);
    SmartItem<Parameter> copy = parameter.clone();
    EXPECT_EQ(copy->getUid(), Uid::ColorParameter);
    EXPECT_EQ(copy->getDefaultValue()->toLong(false), 0xFF8000);
}

TEST(SimpleParameterFactory, MakesTheThreeKindsWithTheirDefaults)
{
    // The factory passes ownership to the caller, so the pointer is held here and the casts below
    // only look at the object.
    std::unique_ptr<kvo::Identifiable> made(StorableFactory::create(Uid::BoolParameter));
    auto* boolean = dynamic_cast<BoolParameter*>(made.get());
    ASSERT_NE(boolean, nullptr);
    EXPECT_FALSE(boolean->getDefaultValue()->toBool(false));
    // The factory's boolean has lower case texts, unlike the "False" and "True" of FalseTrueStyle.
    EXPECT_EQ(boolean->getValueList()->getId(0), L"false");
    EXPECT_EQ(boolean->getValueList()->getId(1), L"true");

    // Resetting destroys the previous object, so the pointer to it must not be used from here on.
    made.reset(StorableFactory::create(Uid::ColorParameter));
    auto* color = dynamic_cast<ColorParameter*>(made.get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->getDefaultValue()->toLong(false), 0);
    EXPECT_EQ(color->getValueList()->getSize(), 16u);

    made.reset(StorableFactory::create(Uid::SeparatorParameter));
    auto* separator = dynamic_cast<SeparatorParameter*>(made.get());
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isVisible());
    EXPECT_EQ(separator->getIdentifier(), L"");
}

TEST(SimpleParameterFactory, AStoredBooleanReadsBackWithItsChoices)
{
    // Not editable and with a true default, both unlike what a factory-made boolean could be
    // mistaken for: its default is false.
    BoolParameter written(BoolParameter::FalseTrueStyle, true, L"b", L"Flag", false, true, L"d", L"h", L"o");
    SmartItem<Array> stored = written.toArray();
    std::unique_ptr<kvo::Identifiable> made(StorableFactory::create(Uid::BoolParameter));
    auto* read = dynamic_cast<BoolParameter*>(made.get());
    ASSERT_NE(read, nullptr);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getName(), L"Flag");
    EXPECT_FALSE(read->isEditable());
    EXPECT_TRUE(read->getDefaultValue()->toBool(false));
    // "True" with a capital shows that the choices were read too, since a new factory object says
    // "true".
    EXPECT_EQ(read->getValueList()->getId(1), L"True");
}
