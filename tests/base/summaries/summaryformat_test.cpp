/*
 * Checks how a summary format puts texts into its template, how chained adders fill its argument
 * list, and when it amounts to one bare parameter. compose() takes ready texts, so nothing here
 * needs a parameter set. The translation table is shared state, so translations are entered
 * through a scoped helper that takes them out again. The last tests cover the shared empty format
 * and how a customizable class hands out a format of its own.
 */
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/uid.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::base;

namespace {

// Sets a translation for the test's duration.
class Translation
{
public:
    Translation(const std::wstring& source, const std::wstring& target) : m_source(source)
    {
        kvo::getTranslationTable()[source] = target;
    }
    // Erases the entry instead of restoring an earlier one, so the source text must not have a
    // translation that other tests rely on.
    ~Translation() { kvo::getTranslationTable().erase(m_source); }

private:
    std::wstring m_source;
};

} // namespace

TEST(SummaryFormatCompose, EmptyTemplateJoinsTheTextsWithoutTranslation)
{
    // A trap for the texts: if compose() looked them up, the first result would be "translatedB".
    Translation translation(L"A", L"translated");
    SummaryFormat format;
    EXPECT_EQ(format.compose({L"A", L"B"}), L"AB");
    EXPECT_EQ(format.compose({L"%2", L"x"}), L"%2x");   // a text is not a template
    EXPECT_EQ(format.compose({}), L"");
}

TEST(SummaryFormatCompose, FillsTheTranslatedTemplateWithTheFirstNineTexts)
{
    // The translation swaps the placeholders, so "<b | a>" shows that the lookup comes before the
    // filling and that the number picks the text, not the position.
    Translation translation(L"(%1; %2)", L"<%2 | %1>");
    SummaryFormat format(L"(%1; %2)");
    EXPECT_EQ(format.compose({L"a", L"b"}), L"<b | a>");

    // The entry above still exists; the mark alone keeps this template from being translated.
    SummaryFormat marked(kvo::toNoTranslateText(L"(%1; %2)"));
    EXPECT_EQ(marked.compose({L"a", L"b"}), L"(a; b)");

    // Placeholders without a text become empty: "a", "-", nothing, "-", nothing.
    SummaryFormat missing(kvo::toNoTranslateText(L"%1-%3-%9"));
    EXPECT_EQ(missing.compose({L"a"}), L"a--");
}

TEST(SummaryFormatCompose, TenTextsShowOnlyTheFirstNine)
{
    std::vector<std::wstring> texts;
    for (int i = 1; i <= 10; ++i)
        texts.push_back(L"<" + std::to_wstring(i) + L">");
    EXPECT_EQ(SummaryFormat().compose(texts), L"<1><2><3><4><5><6><7><8><9>");
}

TEST(SummaryFormat, AddersChainAndKeepTheArgumentOrder)
{
    SummaryFormat format(L"x");
    // Five calls but four arguments: addGroup() registers a mode for group 1 and takes no place in
    // the list.
    format.addParameter(L"X", 1).addListSeparator(L"").addParameter(L"Y", 1).addUnit(1, 0).addGroup(1, 1);
    ASSERT_EQ(format.getNumberOfArguments(), 4u);
    const uint32_t uids[] = {Uid::SummaryFormatParameter, Uid::SummaryFormatListSeparator,
                             Uid::SummaryFormatParameter, Uid::SummaryFormatUnit};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(format.getArgument(i).getUid(), uids[i]) << i;
        EXPECT_TRUE(format.getArgument(i).isSubclassOf(Uid::SummaryFormatArgument)) << i;
        EXPECT_EQ(format.getArgument(i).isParameter(), uids[i] == Uid::SummaryFormatParameter) << i;
    }
    EXPECT_EQ(format.getArgument(1).getGroupId(), -1);
    EXPECT_EQ(format.getArgument(3).getGroupId(), 1);
    EXPECT_EQ(format.getArgument(0).getClassName(), L"SummaryFormatParameter");
}

TEST(SummaryFormat, SingleParameterIdentifierOnlyForTheBareParameter)
{
    const struct { std::wstring text; bool withSecond; bool single; } cases[] = {
        {L"", false, true},
        {kvo::toNoTranslateText(L"%1"), false, true},
        {L"%1", false, false},                             // translatable: may say more
        {kvo::toNoTranslateText(L"%1 mm"), false, false},  // text beside %1
        {L"", true, false},                                // two arguments
    };
    for (const auto& c : cases) {
        SummaryFormat format(c.text);
        format.addParameter(L"P", 0);
        if (c.withSecond)
            format.addParameter(L"Q", 0);
        // The preset value shows that a failed call leaves the caller's string alone.
        std::wstring identifier = L"untouched";
        EXPECT_EQ(format.getSingleParameterIdentifier(identifier), c.single) << c.text.size();
        EXPECT_EQ(identifier, c.single ? L"P" : L"untouched");
    }
    // A single argument is not enough; it must also be a parameter.
    SummaryFormat separatorOnly;
    separatorOnly.addListSeparator(L";");
    std::wstring identifier;
    EXPECT_FALSE(separatorOnly.getSingleParameterIdentifier(identifier));
}

TEST(SummaryFormat, TheEmptyFormatIsSharedAndEmpty)
{
    SmartItem<SummaryFormat> first = SummaryFormat::getEmpty();
    SmartItem<SummaryFormat> second = SummaryFormat::getEmpty();
    ASSERT_TRUE(first.get());
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->getFormatText(), L"");
    EXPECT_EQ(first->getNumberOfArguments(), 0u);
}

namespace {

class SummarisedRecord : public Customizable
{
protected:
    // getSummaryFormat() hands on what this override returns; a plain Customizable gives a null
    // pointer.
    SmartItem<SummaryFormat> getSummaryFormat_L() const override { return SummaryFormat::getEmpty(); }
};

} // namespace

TEST(CustomizableSummaryFormat, NoneUnlessTheClassGivesOne)
{
    SmartItem<Customizable> plain(new Customizable());
    EXPECT_FALSE(plain->getSummaryFormat().get());
    SmartItem<Customizable> record(new SummarisedRecord());
    EXPECT_EQ(record->getSummaryFormat().get(), SummaryFormat::getEmpty().get());
}
