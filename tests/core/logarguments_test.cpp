/*
 * Checks how log arguments become text and how that text is put into "[%n|description]"
 * placeholders. Numbers and narrow texts take on the no-translate marker when an argument is
 * built, wide texts stay as given, and substitution leaves the marker out of its result. The later
 * tests cover lookups used beside the arguments: catalogue messages by number, display forms of
 * names, and namespace paths by id.
 */
#include <gtest/gtest.h>

#include "kvo/logarguments.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

using kvo::LogArguments;

namespace {

std::wstring marked(const std::wstring& text) { return kvo::toNoTranslateText(text); }

} // namespace

TEST(LogArgumentsSubstitute, FillsWellFormedPlaceholdersAndKeepsMalformedOnesLiterally)
{
    const LogArguments one{7};
    const LogArguments two{L"a", L"b"};
    // The table stores pointers to the two argument lists, so both must outlive it. In "[[%1|x]]"
    // the outer brackets are plain text and only the inner part is replaced, giving "[7]". A
    // second '|' makes a placeholder malformed even though argument 1 exists.
    const struct { const LogArguments* arguments; const wchar_t* text; const wchar_t* expected; } cases[] = {
        {&one, L"Invalid factory ID ([%1|Factory ID]).", L"Invalid factory ID (7)."},
        {&one, L"[%1|x] and [%1|y]", L"7 and 7"},
        {&one, L"[%2|second]", L"[%2|second]"},         // out of range
        {&one, L"[%0|zero]", L"[%0|zero]"},             // digit 0 is not a number
        {&one, L"[%10|ten]", L"[%10|ten]"},
        {&one, L"[%|none]", L"[%|none]"},               // no digits
        {&one, L"[1|no percent]", L"[1|no percent]"},
        {&one, L"tail [%1|open", L"tail [%1|open"},     // never closed
        {&one, L"tail [%1", L"tail [%1"},
        {&one, L"[%1|a[b] [%1|c]", L"[%1|a[b] 7"},       // '[' in the description ends the candidate
        {&one, L"[[%1|x]]", L"[7]"},
        {&two, L"[%2|b][%1|a]", L"ba"},
        {&two, L"[%1|a|b]", L"[%1|a|b]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.arguments->substitute(c.text), c.expected) << c.text;
}

TEST(LogArgumentsSubstitute, InsertsArgumentTwelveButNotTen)
{
    // Twelve arguments exist, so "[%10|ten]" stays literal because of its digit 0 and not because
    // 10 is out of range. "[%12|last]" must give v12, which shows that both digits are read as one
    // number.
    std::vector<std::wstring> texts;
    for (int i = 1; i <= 12; ++i)
        texts.push_back(L"v" + std::to_wstring(i));
    const LogArguments arguments(texts);
    EXPECT_EQ(arguments.substitute(L"[%12|last] [%10|ten]"), L"v12 [%10|ten]");
}

TEST(LogArgumentsSubstitute, InsertsMarkedArgumentsWithoutTheirMarker)
{
    const LogArguments arguments(marked(L"C:\\x"), L"plain");
    EXPECT_EQ(arguments.substitute(L"[%1|path] [%2|word]"), L"C:\\x plain");
}

TEST(LogArgument, MarksNumbersAndNarrowTextsButNotWideTexts)
{
    EXPECT_EQ(kvo::LogArgument(7).getText(), marked(L"7"));
    EXPECT_EQ(kvo::LogArgument(-12).getText(), marked(L"-12"));
    // This value is above the largest 32-bit signed int, so a conversion through int would print a
    // negative number.
    EXPECT_EQ(kvo::LogArgument(4294967295u).getText(), marked(L"4294967295"));
    // The narrow byte E9 must arrive as the wide character with the same code.
    EXPECT_EQ(kvo::LogArgument("a\xE9").getText(), marked(L"a\xE9"));
    EXPECT_EQ(kvo::LogArgument(std::string("x")).getText(), marked(L"x"));
    EXPECT_EQ(kvo::LogArgument(L"wide").getText(), L"wide");
    EXPECT_EQ(kvo::LogArgument(std::wstring(L"wide")).getText(), L"wide");
}

TEST(LogArguments, CloneCopiesEveryText)
{
    const LogArguments arguments{1, "two", L"three"};
    std::unique_ptr<kvo::Cloneable> copy(arguments.clone());
    const auto* typed = dynamic_cast<const LogArguments*>(copy.get());
    ASSERT_NE(typed, nullptr);
    ASSERT_EQ(typed->getCount(), 3);
    // getArgument counts from 0 while placeholders count from 1, so index 2 and "[%3|c]" both name
    // "three".
    EXPECT_EQ(typed->getArgument(2), L"three");
    EXPECT_EQ(typed->substitute(L"[%1|a] [%2|b] [%3|c]"), L"1 two three");
}

TEST(LogMessageCatalogue, FindsMessagesByNumber)
{
    ASSERT_NE(kvo::msg::byNumber(19), nullptr);
    EXPECT_EQ(kvo::msg::byNumber(19), &kvo::msg::AssertFailed);
    EXPECT_EQ(kvo::msg::byNumber(9999)->text, std::wstring(L"Unexpected exception."));
    // A number without a message yields null, so a caller has to test the result before using it.
    EXPECT_EQ(kvo::msg::byNumber(18), nullptr);
    EXPECT_EQ(std::wstring(kvo::msg::CloneFunctionIsNotImplementedCorrectly.text),
              marked(L"Clone function is not implemented correctly."));
}

TEST(LogName, DisplaysRawOrPrettyNames)
{
    EXPECT_EQ(kvo::LogName::toDisplayWString("FNC", "FNC_write", false), L"FNC_write");
    EXPECT_EQ(kvo::LogName::toDisplayWString("FNC", "FNC_setFinalized", true), L"setFinalized");
    // The pretty form drops the prefix with its underscore and turns the remaining underscores
    // into spaces.
    EXPECT_EQ(kvo::LogName::toDisplayWString("NS", "NS_kvo_base", true), L"kvo base");
}

TEST(NamespaceNames, KnownIdsHaveTheirPathAndOthersAreUnknown)
{
    EXPECT_EQ(kvo::getNamespaceName(2), L"kvo::base");
    EXPECT_EQ(kvo::getNamespaceName(109), L"kvo::os::win32::com");
    EXPECT_EQ(kvo::getNamespaceName(0), L"unknown");
    EXPECT_EQ(kvo::getNamespaceName(200), L"unknown");
}
