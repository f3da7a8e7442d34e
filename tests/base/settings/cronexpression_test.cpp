/*
 * Checks the record that holds a cron expression as seven separate texts, from seconds to year.
 * The tests cover its creation by uid, copying, the preset expressions, the shared summary format
 * and the parameters that describe the fields. The field order is the common thread: format
 * arguments, parameters and expected texts are matched by index. Field texts are stored as given,
 * without a range check.
 */
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/settings/cronexpression.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/summaries/summaryformat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kvo::base;

TEST(CronExpression, FactoryMakesAnEmptyRecordOfItsClass)
{
    // The factory returns a raw pointer that the caller owns, hence the unique_ptr; the cast below
    // only looks at the object.
    std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(0x20087));
    ASSERT_NE(object, nullptr);
    auto* record = dynamic_cast<CronExpression*>(object.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getSize(), 0u);
    EXPECT_EQ(record->getClassName(), L"CronExpression");
    EXPECT_TRUE(record->isSubclassOf(0x20087u));
    EXPECT_TRUE(record->isSubclassOf(0x20035u));   // a structured record
}

TEST(CronExpression, CopyKeepsClassAndFieldsAndAnyText)
{
    SmartItem<CronExpression> record(new CronExpression);
    const kvo::Iid originator;
    record->addWString(CronExpression::keySeconds(), L"0", originator);
    record->addWString(CronExpression::keyMinutes(), L"75", originator);   // out of range, kept
    record->setInitialized();
    SmartItem<Array> copy = record->deepCopy(false, false);
    // deepCopy returns a plain Array handle, so the cast is what proves that the class was kept.
    ASSERT_NE(dynamic_cast<CronExpression*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getWString(L"minutes"), L"75");
}

TEST(CronExpression, PresetsAreSevenFieldsFromSecondsToYear)
{
    EXPECT_EQ(CronExpression::daily(), L"0 0 0 * * * *");
    EXPECT_EQ(CronExpression::midnight(), CronExpression::daily());
    EXPECT_EQ(CronExpression::everyMinute(), L"0 * * * * * *");
    EXPECT_EQ(CronExpression::everySecond(), L"* * * * * * *");
    EXPECT_EQ(CronExpression::hourly(), L"0 0 * * * * *");
    EXPECT_EQ(CronExpression::monthly(), L"0 0 0 1 * * *");
    // The sixth field is the weekday and 0 is Sunday, so this preset means Sunday at 00:00:00.
    EXPECT_EQ(CronExpression::weekly(), L"0 0 0 * * 0 *");
    EXPECT_EQ(CronExpression::yearly(), L"0 0 0 1 1 * *");
    EXPECT_EQ(CronExpression::annually(), CronExpression::yearly());
    EXPECT_EQ(CronExpression::fieldSeparator() + CronExpression::stepSeparator() + CronExpression::listSeparator() +
                  CronExpression::anyValue() + CronExpression::rangeSeparator(),
              L" /,*-");
}

TEST(CronExpression, RecordsShareOneSummaryOfTheSevenFields)
{
    SmartItem<CronExpression> first(new CronExpression);
    SmartItem<CronExpression> second(new CronExpression);
    SmartItem<SummaryFormat> summary = first->getSummaryFormat();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary.get(), second->getSummaryFormat().get());
    // The private-use character in front belongs to the format text but does not appear in the
    // rendered text, as the next test shows.
    EXPECT_EQ(summary->getFormatText(), L"\uE000%1 %2 %3 %4 %5 %6 %7");
    std::vector<std::wstring> identifiers;
    for (unsigned i = 0; i < summary->getNumberOfArguments(); ++i) {
        const auto* parameter = dynamic_cast<const SummaryFormatParameter*>(&summary->getArgument(i));
        // Stops the test here, since the next line would use a null pointer if an argument were of
        // another class.
        ASSERT_NE(parameter, nullptr) << i;
        identifiers.push_back(parameter->getIdentifier());
    }
    EXPECT_EQ(identifiers, (std::vector<std::wstring>{L"seconds", L"minutes", L"hours", L"dayOfMonth", L"month",
                                                      L"dayOfWeek", L"year"}));
}

TEST(CronExpression, SummaryShowsTheSevenFieldTexts)
{
    SmartItem<CronExpression> record(new CronExpression);
    ParameterSet set;
    const kvo::Iid originator;
    const wchar_t* fields[] = {L"0", L"30", L"8", L"*", L"*", L"1-5", L"*"};
    SmartItem<SummaryFormat> summary = record->getSummaryFormat();
    for (unsigned i = 0; i < summary->getNumberOfArguments(); ++i) {
        // Takes the key from the format itself, so fields[i] lands in the element that argument i
        // will show. Casting to a reference throws if the argument is of another class.
        const std::wstring& key = dynamic_cast<const SummaryFormatParameter&>(summary->getArgument(i)).getIdentifier();
        record->addWString(key, fields[i], originator);
        set.addParameter(SmartItem<Parameter>(new WStringParameter(key, key, true, true, L"", L"", L"", L"",
                                                                   StringParameterBase::NoLimit, false, 0,
                                                                   SmartItem<Array>())),
                         originator);
    }
    EXPECT_EQ(summary->render(set, record.get()), L"0 30 8 * * 1-5 *");
}

TEST(CronExpression, DescribesEachFieldAsAnUnlimitedWideTextThatTakesAnyText)
{
    SmartItem<CronExpression> record(new CronExpression);
    const kvo::Iid originator;
    // Must stay in the order of fields and names below, because one index walks all three: index 5
    // is the weekday with "1-5" and the name "Weekday".
    const std::wstring* keys[] = {&CronExpression::keySeconds(), &CronExpression::keyMinutes(),
                                  &CronExpression::keyHours(), &CronExpression::keyDayOfMonth(),
                                  &CronExpression::keyMonth(), &CronExpression::keyDayOfWeek(),
                                  &CronExpression::keyYear()};
    const wchar_t* fields[] = {L"0", L"30", L"8", L"*", L"*", L"1-5", L"*"};
    for (unsigned i = 0; i < 7; ++i)
        record->addWString(*keys[i], fields[i], originator);
    record->setInitialized();

    ParameterSet set;
    record->fillParameterSet(ParameterOptions(false, true), set, originator);
    ASSERT_EQ(set.getNumberOfParameters(), 7u);
    const wchar_t* names[] = {L"Seconds", L"Minutes", L"Hours", L"Day", L"Month", L"Weekday", L"Year"};
    for (unsigned i = 0; i < 7; ++i) {
        SmartItem<Parameter> parameter = set.getParameter(i);
        EXPECT_EQ(parameter->getIdentifier(), *keys[i]);
        EXPECT_EQ(parameter->getName(), names[i]);
        // The options passed to fillParameterSet above lead to parameters that are not editable;
        // the last step of this test still changes a value through one of them.
        EXPECT_FALSE(parameter->isEditable());
        auto* text = dynamic_cast<WStringParameter*>(parameter.get());
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(text->getLimit(), StringParameterBase::NoLimit);
        EXPECT_EQ(text->getDefaultText(), L"");
    }
    EXPECT_EQ(set.getParameter(5u)->getDescription(), L"The weekday part (0..6, 0 = Sunday).");

    // A second handle to the same record, not a copy: the 75 written through values at the end is
    // read back from record.
    SmartItem<Array> values(record.get());
    // Has to come before the render call with a null record, which takes its texts from the set.
    set.setValues(values, true, originator);
    std::wstring shown;
    // Joins the seven texts with single blanks and none in front, which is the layout the summary
    // format must match.
    for (unsigned i = 0; i < 7; ++i)
        shown += (i ? L" " : L"") + set.getParameter(i)->valueToWString(*values);
    EXPECT_EQ(shown, L"0 30 8 * * 1-5 *");
    EXPECT_EQ(record->getSummaryFormat()->render(set, nullptr), shown);   // the set's own values

    // Out of the described range, still stored as typed.
    EXPECT_EQ(set.getParameter(1u)->setWStringValue(L"75", *values, true, originator), 0);
    EXPECT_EQ(record->getWString(L"minutes"), L"75");
}
