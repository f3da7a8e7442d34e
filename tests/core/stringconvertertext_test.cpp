/*
 * Covers the operations on whole texts: conversion between narrow and wide, case, XML escaping,
 * placeholders, trimming, replacing, joining and splitting. Most tests run a table of inputs and
 * expected results through one function. Narrow text is taken as Latin-1 throughout, so a byte and
 * its wide character share the same number, and wider characters fail rather than being replaced.
 */
#include "kvo/stringconverter.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "tests/core/failuretext.h"

using kvo::StringConverter;
using kvo::test::failureOf;

TEST(StringConverterText, NarrowTextsAreLatin1)
{
    const char bytes[] = {0x41, static_cast<char>(0xE9), static_cast<char>(0xFF), 0};
    EXPECT_EQ(StringConverter::mbsToWcs(bytes), L"A\u00e9\u00ff");
    EXPECT_EQ(StringConverter::wcsToMbs(L"A\u00e9\u00ff"), std::string(bytes));
    EXPECT_EQ(StringConverter::toWString(std::string(bytes)), L"A\u00e9\u00ff");
    // The length 2 leaves out the FF byte, which is not part of this text.
    EXPECT_EQ(StringConverter::toString(std::wstring(L"A\u00e9")), std::string(bytes, 2));

    const struct
    {
        // U+0100 is the first code that no longer fits into a byte; one such character is enough
        // to refuse the whole text.
        const wchar_t* text;
        const char* failure;
    } refused[] = {
        {L"\u20AC", "String contains invalid wide characters."},
        {L"a\u0100", "String contains invalid wide characters."},
        {L"\U0001F600", "String contains invalid wide characters."},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(failureOf([&] { StringConverter::wcsToMbs(r.text); }), r.failure);
        EXPECT_EQ(failureOf([&] { StringConverter::toString(std::wstring(r.text)); }), r.failure);
    }
    // The same limit as wcsToMbs, but with a different failure text.
    EXPECT_EQ(failureOf([] { StringConverter::wstringToSingleByteString(L"\u0100"); }),
              "String contains invalid single byte characters.");
    // The hex escape ends before 'x', which is no hex digit, so the expected text has two bytes.
    EXPECT_EQ(StringConverter::wstringToSingleByteString(L"\u00e9x"), std::string("\xE9x"));
}

TEST(StringConverterText, NullTextsGiveNullptr)
{
    // These conversions turn a null into readable text, whereas the number readers fail on it.
    EXPECT_EQ(StringConverter::toString(static_cast<const wchar_t*>(nullptr)), "nullptr");
    EXPECT_EQ(StringConverter::toWString(static_cast<const char*>(nullptr)), L"nullptr");
    EXPECT_EQ(StringConverter::toWString(static_cast<const wchar_t*>(nullptr)), L"nullptr");
}

TEST(StringConverterText, CaseChangesOnlyAsciiLetters)
{
    // Letters such as U+00E9 stay as they are.
    EXPECT_EQ(StringConverter::toUpper(L"abc-\u00e9z"), L"ABC-\u00e9Z");
    EXPECT_EQ(StringConverter::toLower(std::string("ABC-Z1")), "abc-z1");
    EXPECT_EQ(StringConverter::toUpper("x"), "X");
    EXPECT_EQ(StringConverter::toLower(L"\u00c9A"), L"\u00c9a");
}

TEST(StringConverterText, XmlEscaping)
{
    const struct
    {
        const wchar_t* text;
        // The most input characters to read, not the length of the result. A zero character ends
        // the text earlier: "ab\0cd" with 5 gives "ab".
        unsigned count;
        // Five characters have named entities, others become decimal references. That includes the
        // tab and the ASCII characters from '{' to '~'. U+1F600 gives one reference, 128512, not
        // two surrogates.
        const wchar_t* escaped;
    } cases[] = {
        {L"a<b & \"c\"", 100, L"a&lt;b &amp; &quot;c&quot;"},
        {L"it's >", 100, L"it&apos;s &gt;"},
        {L"a\tb", 100, L"a&#9;b"},
        {L"~{|}", 100, L"&#126;&#123;&#124;&#125;"},
        {L"\u00e9", 100, L"&#233;"},
        {L"\U0001F600", 100, L"&#128512;"},
        {L"azAZ09 .", 100, L"azAZ09 ."},
        {L"abcdef", 3, L"abc"},
        {L"ab\0cd", 5, L"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::toXmlWString(c.text, c.count), c.escaped);
}

TEST(StringConverterText, FormatSubstitutesOneToNine)
{
    const struct
    {
        // A '%' that is not followed by 1 to 9 is copied as it stands. There is no escape for it:
        // in "%%1" the first '%' is copied and "%1" is replaced, giving "%x".
        const wchar_t* format;
        const wchar_t* result;
    } cases[] = {
        {L"%1 of %2", L"x of 7"},
        {L"100%", L"100%"},
        {L"%0%1", L"%0x"},
        {L"%%1", L"%x"},
        {L"[%5]", L"[]"},
        {L"%9%1", L"9x"},
        {L"%1%1", L"xx"},
        {L"%a%", L"%a%"},
    };
    // The nine arguments are x, 7, six empty texts and 9, so "%5" vanishes and "%9" shows that the
    // last one is reached.
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::format(c.format, L"x", L"7", L"", L"", L"", L"", L"", L"", L"9"),
                  c.result)
            << StringConverter::toString(c.format);
    EXPECT_EQ(StringConverter::format(L"%1 of %2", L"3", L"7"), L"3 of 7");
    EXPECT_EQ(StringConverter::format(L"%1", L"%2", L"no"), L"%2");  // arguments are not scanned again
}

TEST(StringConverterText, Trim)
{
    const struct
    {
        const wchar_t* text;
        // The flag for the end comes before the one for the start, in the struct as in the call.
        bool end;
        bool start;
        const wchar_t* result;
    } cases[] = {
        {L"xxaxx", true, true, L"a"},
        {L"xxx", true, true, L""},
        {L"xax", true, false, L"xa"},
        {L"xax", false, true, L"ax"},
        {L"xax", false, false, L"xax"},
        {L"", true, true, L""},
        {L"axa", true, true, L"axa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringConverter::trim(c.text, c.end, c.start, L'x'), c.result)
            << StringConverter::toString(c.text);
}

TEST(StringConverterText, ReplaceAll)
{
    std::wstring text = L"aaa";
    EXPECT_EQ(StringConverter::replaceAll(text, L"a", L"a"), 0);
    // The result is no count: three replacements give -1, and a replacement that leaves the text
    // equal gives 0.
    EXPECT_EQ(StringConverter::replaceAll(text, L"a", L"aa"), -1);
    EXPECT_EQ(text, L"aaaaaa");  // the search goes on after each replacement
    EXPECT_EQ(StringConverter::replaceAll(L"aaa", L"a", L"b", true), L"bbb");
    EXPECT_EQ(StringConverter::replaceAll(L"Path\\path", L"PATH", L"x", false), L"x\\x");
    EXPECT_EQ(StringConverter::replaceAll(L"Path\\path", L"PATH", L"x", true), L"Path\\path");
    // With case ignored, "Ab" and "AB" both match.
    EXPECT_EQ(StringConverter::replaceAll(L"AbAB-c", L"ab", L"_", false), L"__-c");
}

TEST(StringConverterText, JoinAndSplit)
{
    EXPECT_EQ(StringConverter::join({L"a", L"b"}, L", ", L"(", L")"), L"(a, b)");
    // An empty list gives an empty text, without the opening and closing brackets.
    EXPECT_EQ(StringConverter::join({}, L", ", L"(", L")"), L"");
    EXPECT_EQ(StringConverter::join({L"a"}, L", "), L"a");

    const struct
    {
        const wchar_t* text;
        // In "aaab" the separator "aab" starts at the second 'a'. The search must go back after
        // the failed match at the first one, or it would miss it. An empty separator does not
        // split at all.
        const wchar_t* separator;
        // There is one part more than separators found, so ",," gives three empty parts and an
        // empty text gives one.
        std::vector<std::wstring> parts;
    } cases[] = {
        {L"a::b", L"::", {L"a", L"b"}},
        {L"aaab", L"aab", {L"a", L""}},
        {L"a,b,", L",", {L"a", L"b", L""}},
        {L"", L",", {L""}},
        {L"abc", L",", {L"abc"}},
        {L"a,b", L"", {L"a,b"}},
        {L",,", L",", {L"", L"", L""}},
    };
    for (const auto& c : cases) {
        // The entry already present shows that split appends and does not clear the container.
        std::vector<std::wstring> parts{L"kept"};
        StringConverter::split(c.text, c.separator, parts);
        std::vector<std::wstring> expected{L"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << StringConverter::toString(c.text);
    }
    std::deque<std::wstring> queue;
    StringConverter::split(L"x|y", L"|", queue);
    EXPECT_EQ(queue, (std::deque<std::wstring>{L"x", L"y"}));
}
