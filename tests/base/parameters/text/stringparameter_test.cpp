/*
 * These tests pin down how text and character parameters move a value between edit text, a values
 * array and a stored form. A values array holds one item under the parameter's own identifier;
 * setWStringValue validates and writes into it, valueToWString builds the display text from it,
 * and checkValues brings the stored item itself in line. Validation answers with a code, 0 for
 * success, and getValueValidationMessage turns the other codes into text. Where events matter, a
 * ParameterChangeLog is attached after construction, so it hears only the changes the test makes.
 */
#include "tests/base/parameters/text/textparametertestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/text/charparameter.h"
#include "kvo/base/parameters/text/stringparameter.h"
#include "kvo/base/parameters/text/wcharparameter.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/notranslate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::ParameterChangeLog;
using kvo::test::failureMessageOf;

namespace {

// Passed as the source of a change wherever the test does not look at who made it.
const kvo::Iid originator;

// The identifier is "text", the same key that valuesWith uses, so the parameter finds its value in
// such an array. Editing is unmasked, and a characterCase of 0 leaves the case alone.
SmartItem<WStringParameter> wideText(const std::wstring& defaultText, unsigned limit, int characterCase = 0)
{
    return SmartItem<WStringParameter>(new WStringParameter(L"text", L"Text", true, true, L"", L"", L"", defaultText,
                                                            limit, false, characterCase, SmartItem<Array>()));
}

// A one-item array as a wideText parameter expects it. The item is added under the parameter's
// identifier; a different key would leave the parameter without a value to read.
SmartItem<Array> valuesWith(const std::wstring& text)
{
    SmartItem<Array> values(new Array);
    values->addWString(L"text", text, kvo::Iid::none());
    return values;
}

// The parameter written and read back into a fresh object of its class.
template <class P>
SmartItem<P> storedAndRead(P& parameter, bool notify = false)
{
    SmartItem<Array> stored = parameter.toArray();
    // The class is chosen by the uid alone, so this step also proves that the factory makes a P
    // for the uid that P reports.
    SmartItem<P> read(dynamic_cast<P*>(StorableFactory::create(parameter.getUid())));
    read->fromArray(*stored, notify);
    return read;
}

} // namespace

TEST(WStringParameter, ShowsTheStoredTextCutToTheLimitInTheForcedCase)
{
    SmartItem<Array> values = valuesWith(L"abcdefg");
    // Seven stored characters against a limit of 5 show as the first five.
    EXPECT_EQ(wideText(L"", 5)->valueToWString(*values), L"abcde");
    EXPECT_EQ(wideText(L"", 5, CharacterCaseProperty::Upper)->valueToWString(*values), L"ABCDE");
    // The same array still yields all seven characters, so the two shortened displays above did
    // not write their result back.
    EXPECT_EQ(wideText(L"", StringParameterBase::NoLimit)->valueToWString(*values), L"abcdefg");
}

TEST(WStringParameter, TrimsForShowingAndStoringButChecksTheUntrimmedText)
{
    SmartItem<WStringParameter> parameter = wideText(L"", 2);
    // The trimmer takes trailing first, then leading, then the character to remove; here both ends
    // lose their dashes.
    parameter->setTrimmer(WStringTrimmer(true, true, L'-'));
    SmartItem<Array> values = valuesWith(L"--ab-");
    EXPECT_EQ(parameter->valueToWString(*values), L"ab");

    // With checking on, the length is taken before trimming: "ab---" has five characters against a
    // limit of 2, which gives code 2, although the trimmed "ab" would fit.
    EXPECT_EQ(parameter->setWStringValue(L"ab---", *values, true, originator), 2);
    EXPECT_EQ(values->getWString(L"text"), L"--ab-");   // refused: unchanged
    // With checking off, the same text is accepted and trimmed first, so "ab" is what reaches the
    // array.
    EXPECT_EQ(parameter->setWStringValue(L"ab---", *values, false, originator), 0);
    EXPECT_EQ(values->getWString(L"text"), L"ab");
}

TEST(WStringParameter, ShorterLimitReportsTheLimitThenTheShortenedDefault)
{
    SmartItem<WStringParameter> parameter = wideText(L"abcdef", StringParameterBase::NoLimit);
    ParameterChangeLog recorder(*parameter);
    // A limit of 3 cuts the default "abcdef" to "abc". The limit is reported before the default
    // that changes because of it, and the test fixes that order.
    parameter->setLimit(3, originator);
    EXPECT_EQ(recorder.keys(), (std::vector<std::wstring>{L"limit", L"default"}));
    EXPECT_EQ(parameter->getDefaultText(), L"abc");

    recorder.clear();
    parameter->setLimit(3, originator);   // the same limit: nothing
    // Raising the limit reports only the limit. The characters cut off earlier are gone, so the
    // default remains "abc" and does not grow back to "abcdef".
    parameter->setLimit(10, originator);  // longer: the default stays
    EXPECT_EQ(recorder.keys(), (std::vector<std::wstring>{L"limit"}));
    EXPECT_EQ(parameter->getDefaultText(), L"abc");
}

TEST(WStringParameter, ForcedCaseChangesTheDefaultAndIsReported)
{
    SmartItem<WStringParameter> parameter = wideText(L"abc", StringParameterBase::NoLimit);
    ParameterChangeLog recorder(*parameter);
    // The order is the reverse of setLimit: the recased default is reported first and the mode
    // after it. A listener that reads the parameter on either event depends on this.
    parameter->setCharacterCase(CharacterCaseProperty::Upper, originator);
    EXPECT_EQ(parameter->getDefaultText(), L"ABC");
    EXPECT_EQ(recorder.keys(), (std::vector<std::wstring>{L"default", L"characterCase"}));
    // Setting the mode it already has reports nothing, whoever asks, so the count stays at the two
    // events from the first call.
    parameter->setCharacterCase(CharacterCaseProperty::Upper, kvo::Iid::none());
    EXPECT_EQ(recorder.keys().size(), 2u);
}

TEST(WStringParameter, CheckAppliesCaseAndLimitToTheStoredTextButDoesNotTrim)
{
    SmartItem<WStringParameter> parameter = wideText(L"", 4, CharacterCaseProperty::Lower);
    // An active trimmer for spaces is set so that the surviving leading space below proves that
    // checkValues ignores it.
    parameter->setTrimmer(WStringTrimmer(true, true, L' '));
    SmartItem<Array> values = valuesWith(L" ABCDEF");
    // The stored " ABCDEF" becomes " abcdef" and is then cut to 4 characters. The leading space
    // counts towards the limit, which leaves " abc".
    parameter->checkValues(*values, originator);
    EXPECT_EQ(values->getWString(L"text"), L" abc");
}

TEST(WStringParameter, StoredFormRoundTripsWithItsTrimmer)
{
    // The limit, password mode, case and trimmer all get values other than those used for missing
    // keys, so an item lost on the way would show up after reading.
    SmartItem<WStringParameter> parameter(new WStringParameter(L"id", L"Name", false, true, L"d", L"h", L"o", L"Default",
                                                               20, true, CharacterCaseProperty::Lower,
                                                               SmartItem<Array>()));
    parameter->setTrimmer(WStringTrimmer(false, true, L'0'));
    SmartItem<Array> stored = parameter->toArray();
    const unsigned size = stored->getSize();
    ASSERT_GE(size, 4u);
    // The four text items are counted from the end of the array, so the test does not depend on
    // how many items come before them. Their order is part of the stored form.
    EXPECT_EQ(stored->getId(size - 4), L"characterCase");
    EXPECT_EQ(stored->getId(size - 3), L"limit");
    EXPECT_EQ(stored->getId(size - 2), L"passwordMode");
    EXPECT_EQ(stored->getId(size - 1), L"trimming");

    SmartItem<WStringParameter> read = storedAndRead(*parameter);
    EXPECT_EQ(read->getLimit(), 20u);
    EXPECT_TRUE(read->getPasswordMode());
    EXPECT_EQ(read->getCharacterCase(), CharacterCaseProperty::Lower);
    EXPECT_EQ(read->getTrimmer(), WStringTrimmer(false, true, L'0'));
    EXPECT_EQ(read->getDefaultText(), L"default");   // brought to the forced case on reading
}

TEST(WStringParameter, MissingKeysReadAsTheirDefaults)
{
    // The parameter starts with a limit, a forced case, a trimmer and a default text. Each must be
    // reset by the read, not merely left as it was.
    SmartItem<WStringParameter> parameter = wideText(L"x", 3, CharacterCaseProperty::Upper);
    parameter->setTrimmer(WStringTrimmer(true, true, L'-'));
    SmartItem<Array> stored(new Array);
    stored->addWString(L"identifier", L"text", kvo::Iid::none());
    // 7 is not a known mode. It is read as None instead of making the read fail, while the limit,
    // password mode, trimming and default are absent altogether.
    stored->addInt(L"characterCase", 7, kvo::Iid::none());
    parameter->fromArray(*stored, false);
    EXPECT_EQ(parameter->getCharacterCase(), CharacterCaseProperty::None);
    EXPECT_EQ(parameter->getLimit(), StringParameterBase::NoLimit);
    EXPECT_FALSE(parameter->getPasswordMode());
    EXPECT_EQ(parameter->getTrimmer(), WStringTrimmer());
    EXPECT_EQ(parameter->getDefaultText(), L"");
}

TEST(WStringParameter, ReadingBringsTheDefaultInLineAndNotifiesOnce)
{
    SmartItem<WStringParameter> source = wideText(L"abcdef", StringParameterBase::NoLimit);
    SmartItem<Array> stored = source->toArray();
    // The stored form is edited by hand into a state that does not agree with itself: a default of
    // six lower case characters beside a limit of 2 and forced upper case. Reading must settle it,
    // so "abcdef" becomes "AB".
    stored->setUInt(L"limit", 2, kvo::Iid::none());
    stored->setInt(L"characterCase", CharacterCaseProperty::Upper, kvo::Iid::none());

    // The target starts with an empty default and a limit of 0, so the "AB" found later can only
    // come from the stored form.
    SmartItem<WStringParameter> read = wideText(L"", 0);
    ParameterChangeLog recorder(*read);
    read->fromArray(*stored, true);
    EXPECT_EQ(read->getDefaultText(), L"AB");
    // The default is set with the parameter's own identity, then the read is announced.
    ASSERT_EQ(recorder.changes().size(), 2u);
    // The first event comes from setting the default, the second from the notification asked for
    // with true. The second has an empty key because it stands for the whole read and not for one
    // member.
    EXPECT_EQ(recorder.changes()[0].key, L"default");
    EXPECT_EQ(recorder.changes()[0].originator, read->getIid());
    EXPECT_EQ(recorder.changes()[1].key, L"");
    EXPECT_EQ(recorder.changes()[1].originator, read->getIid());
}

TEST(WStringParameter, PasswordIsMaskedWhenShownButStoredAsTyped)
{
    SmartItem<WStringParameter> parameter(new WStringParameter(L"text", L"Password", true, true, L"", L"", L"", L"",
                                                               StringParameterBase::NoLimit, true, 0,
                                                               SmartItem<Array>()));
    SmartItem<Array> values = valuesWith(L"");
    // An empty value shows as empty, so the mask does reveal whether a password is set at all.
    EXPECT_EQ(parameter->valueToWString(*values), L"");
    EXPECT_EQ(parameter->setWStringValue(L"secret", *values, true, originator), 0);
    EXPECT_EQ(values->getWString(L"text"), L"secret");
    const std::wstring shown = parameter->valueToWString(*values);
    // Masking happens only on display; the array holds the plain text, as the line before the
    // display call checks.
    EXPECT_EQ(shown.find(L"secret"), std::wstring::npos);
    // One stored character gives the same display as the six of "secret", so the mask must not be
    // built from the length of the value.
    EXPECT_EQ(shown, parameter->valueToWString(*valuesWith(L"x")));   // not even the length shows
}

TEST(StringParameterBase, LimitMessageNamesTheLimit)
{
    SmartItem<WStringParameter> parameter = wideText(L"", 5);
    std::wstring message;
    MessageKind kind;
    // 2 is the code that setWStringValue returns for text over the limit. The message takes the
    // number from the parameter's own limit, here 5.
    parameter->getValueValidationMessage(2, message, kind);
    EXPECT_EQ(message, kvo::toNoTranslateText(L"The length of the string exceeds the maximum of 5 characters."));
    EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    // A string parameter has no message for code 1, so asking for one fails. The result is
    // compared by address with the catalogue entry, not by its text.
    EXPECT_EQ(failureMessageOf([&] { parameter->getValueValidationMessage(1, message, kind); }), &msg::InvalidArgument);
}

TEST(StringParameter, EditTextBecomesSingleBytes)
{
    SmartItem<StringParameter> parameter(new StringParameter(L"text", L"Text", true, true, L"", L"", L"", "", 10,
                                                             false, 0, SmartItem<Array>()));
    SmartItem<Array> values(new Array);
    values->addString(L"text", "", kvo::Iid::none());
    // U+00C4 has the value 0xC4, which fits in one byte, so it is stored as that single byte. In
    // the expected literal the hex escape ends before the x, which is not a hex digit.
    EXPECT_EQ(parameter->setWStringValue(L"\u00c4x", *values, true, originator), 0);
    EXPECT_EQ(values->getString(L"text"), "\xc4x");
    EXPECT_EQ(parameter->valueToWString(*values), L"\u00c4x");   // byte by byte back
    // U+0100 is 256, one more than a byte can hold. The conversion throws instead of returning a
    // code, and the array keeps its earlier value.
    EXPECT_THROW(parameter->setWStringValue(L"\u0100", *values, true, originator), kvo::Exception);
    EXPECT_EQ(values->getString(L"text"), "\xc4x");
}

TEST(StringParameter, DefaultTextIsCutAndCasedWhenSet)
{
    SmartItem<StringParameter> parameter(new StringParameter(L"text", L"Text", true, true, L"", L"", L"", "abcdef", 4,
                                                             false, CharacterCaseProperty::Upper, SmartItem<Array>()));
    // A default set later goes through the same rules as the constructor's: "hello" is cut to 4
    // characters and raised to "HELL".
    parameter->setDefaultValue(std::string("hello"), originator);
    EXPECT_EQ(parameter->getDefaultText(), "HELL");
    SmartItem<StringParameter> read = storedAndRead(*parameter);
    EXPECT_EQ(read->getDefaultText(), "HELL");
    EXPECT_EQ(read->getClassName(), L"StringParameter");
}

TEST(CharParameter, EditTextMustBeExactlyOneCharacter)
{
    SmartItem<WCharParameter> parameter(new WCharParameter(L"c", L"C", true, true, L"", L"", L"", L'x', 0,
                                                           SmartItem<Array>()));
    // No character gives 1, exactly one gives 0 and more than one gives 2.
    const struct { const wchar_t* text; int code; } cases[] = {{L"", 1}, {L"a", 0}, {L"ab", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(parameter->validateWString(c.text), c.code) << c.text;

    std::wstring one, two;
    MessageKind kindOne, kindTwo;
    // Codes 1 and 2 share one message and kind, as both mean that the count is not one. Unlike a
    // string parameter, this one has a text for code 1.
    parameter->getValueValidationMessage(1, one, kindOne);
    parameter->getValueValidationMessage(2, two, kindTwo);
    EXPECT_EQ(one, L"Exactly 1 character must be specified.");
    EXPECT_EQ(two, one);
    EXPECT_EQ(kindOne, (MessageKind{2, 6, 0}));
    EXPECT_EQ(kindTwo, kindOne);
    EXPECT_EQ(failureMessageOf([&] { parameter->getValueValidationMessage(3, one, kindOne); }), &msg::InvalidArgument);
}

TEST(CharParameter, UncheckedTextStoresItsFirstCharacterInTheForcedCase)
{
    SmartItem<CharParameter> parameter(new CharParameter(L"c", L"C", true, true, L"", L"", L"", 'a',
                                                         CharacterCaseProperty::Upper, SmartItem<Array>()));
    SmartItem<Array> values(new Array);
    // The array holds this one item, so the test reads and writes it by position 0 below.
    values->addValue(L"c", new Char('q'), kvo::Iid::none());
    // With checking on, two characters give code 2 and the stored 'q' survives.
    EXPECT_EQ(parameter->setWStringValue(L"xy", *values, true, originator), 2);
    EXPECT_EQ(values->getChar(0u), 'q');
    // With checking off, only the first character is taken: "xy" gives 'x', which the forced case
    // turns into 'X'.
    EXPECT_EQ(parameter->setWStringValue(L"xy", *values, false, originator), 0);
    EXPECT_EQ(values->getChar(0u), 'X');
    // Empty text has no first character, so the zero character is stored and the call still
    // reports success.
    EXPECT_EQ(parameter->setWStringValue(L"", *values, false, originator), 0);
    EXPECT_EQ(values->getChar(0u), '\0');
    // U+0101 is 257 and does not fit in a byte. Turning the check off does not turn this failure
    // into a result code.
    EXPECT_THROW(parameter->setWStringValue(L"\u0101", *values, false, originator), kvo::Exception);

    // Writing straight to the array goes round the parameter's forced case. The display applies it
    // anyway, and checkValues then writes the raised 'K' into the array.
    values->setChar(0u, 'k', kvo::Iid::none());
    EXPECT_EQ(parameter->valueToWString(*values), L"K");
    parameter->checkValues(*values, originator);
    EXPECT_EQ(values->getChar(0u), 'K');
}

TEST(CharParameter, ReadingTakesTheStoredDefaultAsACharacter)
{
    SmartItem<WCharParameter> wide(new WCharParameter(L"c", L"C", true, true, L"", L"", L"", L'x', 0,
                                                      SmartItem<Array>()));
    SmartItem<Array> stored = wide->toArray();
    // The stored default is still 'x' while the stored mode is now upper case, so reading has to
    // raise it to 'X'.
    stored->setInt(L"characterCase", CharacterCaseProperty::Upper, kvo::Iid::none());
    SmartItem<WCharParameter> read(new WCharParameter(L"", L"", true, true, L"", L"", L"", L' ', 0,
                                                      SmartItem<Array>()));
    ParameterChangeLog recorder(*read);
    read->fromArray(*stored, true);
    EXPECT_EQ(read->getDefaultCharacter(), L'X');
    ASSERT_EQ(recorder.changes().size(), 2u);
    EXPECT_EQ(recorder.changes()[1].originator, kvo::Iid::null());   // the wide kind announces with the zero originator

    // Without the key the default falls back to a space; the 'X' from the previous read must not
    // linger.
    stored->remove(L"default", kvo::Iid::none());
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getDefaultCharacter(), L' ');
}

TEST(TextParameters, FactoryMakesEachKindWithItsDefaults)
{
    // The object is owned through its base type and the typed pointers only borrow it. Each reset
    // below destroys the previous object, so an earlier typed pointer must not be used after it.
    std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(0x2000B));
    auto* narrow = dynamic_cast<StringParameter*>(object.get());
    ASSERT_NE(narrow, nullptr);
    // The largest 32-bit value, so a freshly made parameter does not cut its text.
    EXPECT_EQ(narrow->getLimit(), 0xFFFFFFFFu);
    EXPECT_EQ(narrow->getDefaultText(), "");

    object.reset(StorableFactory::create(0x20011));
    auto* wide = dynamic_cast<WStringParameter*>(object.get());
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isEditable());
    EXPECT_FALSE(wide->getPasswordMode());
    // The question is asked by class uid, not by C++ type, so it tests the uid chain that the
    // class itself reports.
    EXPECT_TRUE(wide->isSubclassOf(0x20028));

    object.reset(StorableFactory::create(0x20003));
    auto* character = dynamic_cast<CharParameter*>(object.get());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getDefaultCharacter(), ' ');
    EXPECT_TRUE(character->isSubclassOf(0x20023));

    object.reset(StorableFactory::create(0x20010));
    auto* wideCharacter = dynamic_cast<WCharParameter*>(object.get());
    ASSERT_NE(wideCharacter, nullptr);
    EXPECT_EQ(wideCharacter->getDefaultCharacter(), L' ');
    EXPECT_EQ(wideCharacter->getClassName(), L"WCharParameter");
}
