/*
 * Checks how a line of text is split into fields at blanks and tabs, how fields are converted to
 * numbers, and which exceptions a missing or malformed field raises. Fields are taken from left to
 * right, either with advance and getToken or with the next functions, and each tokenizer keeps its
 * own position in the line.
 */
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/strtoken.h"
#include "kvo/messages.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tokenizer = kvo::dev::calib::TokenizerTmpl<char>;
namespace msg = kvo::dev::calib::msg;

TEST(TokenizerTmpl, SplitsAtRunsOfBlanksAndTabs)
{
    const struct
    {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"RotXY 1 2", {"RotXY", "1", "2"}},
        {"  \tTable\t \t16  ", {"Table", "16"}},
        {"one", {"one"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto& c : cases) {
        Tokenizer tokens(c.line);
        std::vector<std::string> fields;
        // advance moves to the next field and returns false when none is left, so an empty or
        // blank line never enters the loop.
        while (tokens.advance())
            fields.push_back(tokens.getToken());
        EXPECT_EQ(fields, c.fields) << c.line;
        EXPECT_TRUE(tokens.isAtEnd()) << c.line;
    }
}

TEST(TokenizerTmpl, TellsWhetherAFieldFollows)
{
    Tokenizer tokens("10 0.5  ");
    EXPECT_FALSE(tokens.isAtEnd());
    EXPECT_EQ(tokens.nextDouble(), 10.0);
    EXPECT_FALSE(tokens.isAtEnd());
    EXPECT_EQ(tokens.nextDouble(), 0.5);
    EXPECT_TRUE(tokens.isAtEnd());   // trailing blanks are no field
}

TEST(TokenizerTmpl, ConvertsFieldsAndReportsMissingOnes)
{
    Tokenizer tokens("7 -2.5e1 x");
    EXPECT_EQ(tokens.nextInt(), 7);
    EXPECT_EQ(tokens.nextDouble(), -25.0);
    // The field "x" is used up although its conversion fails, so the next request finds nothing
    // left.
    EXPECT_EQ(kvo::test::thrownBy([&] { tokens.nextDouble(); }).getMessage(), &kvo::msg::WrongFormat);

    const kvo::Exception missing = kvo::test::thrownBy([&] { tokens.nextString(); });
    EXPECT_EQ(missing.getMessage(), &msg::NoMoreTokens);
    EXPECT_EQ(missing.getMessage()->text, std::wstring(L"No more tokens."));
    EXPECT_EQ(missing.getClass(), &kvo::dev::calib::CLS_TokenizerTmpl);
    EXPECT_EQ(missing.getFunction(), &kvo::dev::calib::FNC_getToken);
    EXPECT_EQ(kvo::test::thrownBy([&] { Tokenizer("").getToken(); }).getMessage(), &msg::NoMoreTokens);
}
