/*
 * Checks that a version and its stage are found inside free text and become a ProductVersion, then
 * tests the regular expression class on its own, with a pattern for the same kind of text. A text
 * without a version gives null, while values that break the rules of ProductVersion throw, so a
 * caller has to expect both.
 */
#include "kvo/autopointer.h"
#include "kvo/exception.h"
#include "kvo/os/productversiontext.h"
#include "kvo/os/regularexpression.h"
#include "kvo/productversion.h"
#include "kvo/versionnumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using kvo::os::RegularExpression;

TEST(ParseProductVersion, ReadsVersionAndStageFromText)
{
    // Without a stage word the result is phase 3, state 100. RC1 to RC5 also have phase 3 and give
    // their digit as the state, so "1.5.2 RC5" is 3 and 5. The other words have state 0, and Gamma
    // shares phase 3 with the candidates, so there only the state tells them apart.
    const struct {
        const wchar_t* text;
        uint8_t version, release, modification, build;
        int phase, state;
    } cases[] = {
        {L"Version 1.5.2-8 RC1 (old)", 1, 5, 2, 8, 3, 1},
        {L"1.5.2", 1, 5, 2, 0, 3, 100},
        {L"1.5.2 Beta", 1, 5, 2, 0, 2, 0},
        {L"1.5.2 Pre-alpha", 1, 5, 2, 0, 0, 0},
        {L"1.5.2 Alpha", 1, 5, 2, 0, 1, 0},
        {L"1.5.2 Gamma", 1, 5, 2, 0, 3, 0},
        {L"1.5.2 RC5", 1, 5, 2, 0, 3, 5},
        {L"1.5.2 beta", 1, 5, 2, 0, 3, 100},    // the stage word is case-sensitive
        {L"1.5.2 RC6", 1, 5, 2, 0, 3, 100},     // no stage word: the version stands alone
        {L"1.5.2.3", 1, 5, 2, 0, 3, 100},       // the fourth number is not part of the match
        {L"10.0.1", 10, 0, 1, 0, 3, 100},
        {L"1.5.300", 0, 0, 0, 0, 3, 100},       // matches, but no byte: the version stays zero
        {L"a 1.5 then 2.0.4-6 Beta", 2, 0, 4, 6, 2, 0},
    };
    for (const auto& c : cases) {
        kvo::AutoPointer<kvo::ProductVersion> parsed = kvo::parseProductVersion(c.text, 2, 2010, 2024);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->getVersion(), kvo::VersionNumber(c.version, c.release, c.modification, c.build)) << c.text;
        EXPECT_EQ(parsed->getDevelopmentPhase(), c.phase) << c.text;
        EXPECT_EQ(parsed->getReleaseState(), c.state) << c.text;
        EXPECT_EQ(parsed->getProductId(), 2) << c.text;
        EXPECT_EQ(parsed->getFirstYear(), 2010) << c.text;
        EXPECT_EQ(parsed->getLastYear(), 2024) << c.text;
    }
}

TEST(ParseProductVersion, TextWithoutVersionGivesNull)
{
    // "1.5." lacks its third number, and "v1..5.2" has no digit between its first two dots.
    for (const wchar_t* text : {L"1.5", L"abc", L"", L"1.5.", L"v1..5.2"})
        EXPECT_FALSE(kvo::parseProductVersion(text, 2, 2010, 2024)) << text;
}

TEST(ParseProductVersion, ProductVersionCheckReachesTheCaller)
{
    // A release candidate needs an even build; the version's own check decides.
    EXPECT_THROW(kvo::parseProductVersion(L"1.5.2-7 RC2", 2, 2010, 2024), kvo::Exception);
    // The text is fine here but the years are not: the first, 2024, lies after the last, 2010.
    EXPECT_THROW(kvo::parseProductVersion(L"1.5.2", 2, 2024, 2010), kvo::Exception);
}

TEST(RegularExpression, CapturesOfTheLastMatch)
{
    // Group 1 takes the version with its optional build, group 2 the stage word. The (?:...)
    // groups are not counted, so cap(3) asks for a group that does not exist and gets an empty
    // text.
    RegularExpression expression(
        L"(\\d+\\.\\d+\\.\\d+(?:-\\d+)?)(?:\\s(Pre-alpha|Alpha|Beta|Gamma|RC1|RC2|RC3|RC4|RC5))?", true);
    EXPECT_EQ(expression.indexIn(L"Release 1.5.2 Beta!", 0), 8);
    EXPECT_EQ(expression.cap(0), L"1.5.2 Beta");
    EXPECT_EQ(expression.cap(1), L"1.5.2");
    EXPECT_EQ(expression.cap(2), L"Beta");
    EXPECT_EQ(expression.cap(3), L"");

    EXPECT_EQ(expression.indexIn(L"1.5.2", 0), 0);
    EXPECT_EQ(expression.cap(2), L"");   // took no part

    EXPECT_EQ(expression.indexIn(L"none", 0), -1);
    EXPECT_EQ(expression.cap(0), L"");   // no captures survive a failed search
}

TEST(RegularExpression, SearchStartsAtTheOffsetButAnchorsSeeTheWholeText)
{
    RegularExpression word(L"a+", true);
    // The run at 0 lies before the offset and is passed over. The result 4 counts from the start
    // of the text, not from the offset.
    EXPECT_EQ(word.indexIn(L"aa baa", 2), 4);
    EXPECT_EQ(word.cap(0), L"aa");
    EXPECT_EQ(word.indexIn(L"aa", 3), -1);

    RegularExpression anchored(L"^b", true);
    EXPECT_EQ(anchored.indexIn(L"ab", 1), -1);   // the caret stays at position 0
    EXPECT_EQ(anchored.indexIn(L"ba", 0), 0);
}

TEST(RegularExpression, CaseSensitivityFollowsTheFlag)
{
    RegularExpression sensitive(L"Beta", true);
    RegularExpression insensitive(L"Beta", false);
    EXPECT_EQ(sensitive.indexIn(L"x beta", 0), -1);
    EXPECT_EQ(insensitive.indexIn(L"x beta", 0), 2);
    EXPECT_EQ(insensitive.cap(0), L"beta");
}

TEST(RegularExpression, InvalidPatternNeverMatches)
{
    // The group is never closed. The constructor accepts this without throwing, and searches then
    // give -1, even in a text equal to the pattern.
    RegularExpression broken(L"(a", true);
    EXPECT_EQ(broken.indexIn(L"(a", 0), -1);
    EXPECT_EQ(broken.indexIn(L"a", 0), -1);
}
