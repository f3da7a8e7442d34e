/*
 * Checks a Color's hex text and its packed number, in which the first component takes the highest
 * byte: 18, 52, 86 are 0x12, 0x34, 0x56 and give #123456 and 0x123456.
 */
#include "kvo/base/settings/color.h"

#include <gtest/gtest.h>

using kvo::base::Color;

TEST(Color, TextIsHashAndSixUpperCaseHexDigits)
{
    const struct { Color color; const wchar_t* text; int32_t packed; } cases[] = {
        {Color(0, 0, 127), L"#00007F", 127},
        {Color(255, 0, 0), L"#FF0000", 0xFF0000},
        {Color(0, 0, 0), L"#000000", 0},
        {Color(255, 255, 255), L"#FFFFFF", 16777215},
        {Color(18, 52, 86), L"#123456", 0x123456},
        {Color(171, 205, 239), L"#ABCDEF", 0xABCDEF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.toWString(), c.text) << c.text;
        EXPECT_EQ(c.color.getPacked(), c.packed) << c.text;
    }
}
