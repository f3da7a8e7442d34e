#include "kvo/base/utf16.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf16, ComparesOrdinallyByCodeUnits)
{
    const struct
    {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } cases[] = {
        {L"C", L"a", -1},               // letter case counts: capitals first
        {L"a", L"b", -1},
        {L"ab", L"a", 1},               // a prefix sorts first
        {L"", L"", 0},
        {L"x\u00E9", L"x\u00E9", 0},
        {L"\U0001F600", L"\uFFFD", -1}, // the surrogate pair D83D DE00 lies below U+E000..U+FFFF
        {L"\uE000", L"\U0001F600", 1},
    };
    for (const auto& c : cases) {
        const int result = kvo::base::compareUtf16(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << testing::PrintToString(std::wstring(c.a)) << " vs "
                                                        << testing::PrintToString(std::wstring(c.b));
    }
}
