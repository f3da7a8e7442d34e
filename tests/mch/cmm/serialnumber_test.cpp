/*
 * Checks how a machine type and a suffix become a serial number: which suffixes fit which type,
 * how the text is put together, and what a refused pair throws. The static suffix check is tested
 * first, without an object. The later tests go through the constructor, which upper-cases the
 * suffix and accepts it if it is XXXX or fits the type. The table rows do not depend on each
 * other.
 */
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/mch/cmm/serialnumber.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <string>

using kvo::mch::cmm::SerialNumber;
using kvo::test::thrownBy;

// The rows fix the form as one leading character and three to five digits worth at most 65535.
// A65535 passes and A65536 fails on its value, while A000001 fails on its length although its
// value is only 1.
TEST(SerialNumberSuffix, MatchesTheLetterRangeOfItsType)
{
    // Types 3 and 4 meet between B012 and B013, so both suffixes stand under both types with
    // opposite results. A change to one limit must move the other with it.
    const struct
    {
        int type;
        const wchar_t* suffix;
        bool matches;
    } cases[] = {
        {1, L"A001", true},     {1, L"B001", false},    {1, L"a001", true},     // upper-cased first
        {2, L"B123", true},     {2, L"Z9999", true},    {2, L"A123", false},
        {3, L"B012", true},     {3, L"A999", true},     {3, L"B013", false},   {3, L"B12", false},
        {4, L"B013", true},     {4, L"C500", true},     {4, L"B012", false},   {4, L"A500", false},
        {0, L"9123", true},     {0, L"#456", true},     {0, L"XXXX", false},   {0, L"A12B", false},
        {1, L"A65535", true},   {1, L"A65536", false},  {1, L"A00000", true},  {1, L"A000001", false},
        {6, L"H100", true},     {6, L"I100", false},    {15, L"F100", true},   {15, L"G100", false},
        {17, L"A100", true},    {18, L"A100", false},   {18, L"Z100", true},
        {19, L"A001", false},   {25, L"B001", false},   {-1, L"A001", false},
        {1, L"A 01", false},    {1, L"A-01", false},    {1, L"A+01", false},   {1, L"", false},
        {1, L"A\u0661\u0662\u0663", false},  // digits of another script are no decimal digits here
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialNumber::isSuffixMatchingType(c.type, c.suffix), c.matches) << c.type << " " << c.suffix;
}

TEST(SerialNumber, TextIsPrefixHyphenAndSuffix)
{
    const struct
    {
        int type;
        const wchar_t* suffix;
        // Null marks a pair that the constructor must refuse; e12 has only two digits and is not
        // the placeholder.
        const wchar_t* text;
    } cases[] = {
        {2, L"xxxx", L"RW220150100-XXXX"}, {0, L"XXXX", L"-XXXX"},          {25, L"XXXX", L"-XXXX"},
        {1, L"a001", L"RW220150100-A001"}, {17, L"A123", L"RWA500700400-A123"}, {14, L"e12", nullptr},
    };
    for (const auto& c : cases) {
        if (!c.text) {
            EXPECT_THROW(SerialNumber(c.type, c.suffix), kvo::Exception);
            continue;
        }
        const SerialNumber number(c.type, c.suffix);
        EXPECT_EQ(number.toWString(), c.text);
        EXPECT_EQ(number.getMachineType(), c.type);
    }
    // The hyphen stays even when prefix and suffix are both empty.
    EXPECT_EQ(SerialNumber().toWString(), L"-");
    EXPECT_EQ(SerialNumber::getPrefix(4), L"RW400250200");
    EXPECT_EQ(SerialNumber::getPrefix(0), L"");
}

// Construction and matching are separate questions: an object that was built without an exception
// may still answer false to isSuffixMatchingType().
TEST(SerialNumber, PlaceholderIsAcceptedForEveryTypeButMatchesNone)
{
    for (int type : {0, 1, 16, 18, 19, 25}) {
        const SerialNumber number(type, L"xXxX");
        EXPECT_EQ(number.getSuffix(), L"XXXX");
        EXPECT_TRUE(number.isSuffixXxxx());
        EXPECT_FALSE(number.isSuffixMatchingType());
    }
    EXPECT_FALSE(SerialNumber(1, L"A001").isSuffixXxxx());
    EXPECT_FALSE(SerialNumber().isSuffixXxxx());
}

TEST(SerialNumber, CopiesAndAssignments)
{
    const SerialNumber first(3, L"b012");
    SerialNumber second;
    second = first;
    EXPECT_EQ(second.getMachineType(), 3);
    EXPECT_EQ(second.getSuffix(), L"B012");
    // Going through a reference makes this a self-assignment without the compiler warning that
    // second = second can raise.
    const SerialNumber& same = second;
    second = same;
    EXPECT_EQ(second.toWString(), L"RW400250200-B012");
    const SerialNumber copy(second);
    EXPECT_EQ(copy.toWString(), second.toWString());
}

TEST(SerialNumber, InvalidSuffixRaisesMessage170WithTypeAndSuffix)
{
    const struct
    {
        int type;
        const wchar_t* suffix;
        // The type is reported as a text, not as its number, so 25, 0 and -3 share one text.
        const wchar_t* shownType;
        const wchar_t* shownSuffix;
    } cases[] = {
        {25, L"b001", L"\uE000Unknown", L"B001"},
        {1, L"b001", L"\uE000Talvor-220 (A)", L"B001"},
        {0, L"xx", L"\uE000Unknown", L"XX"},
        {-3, L"", L"\uE000Unknown", L""},
    };
    for (const auto& c : cases) {
        const kvo::Exception error = thrownBy([&] { SerialNumber(c.type, c.suffix); });
        ASSERT_NE(error.getMessage(), nullptr);
        EXPECT_EQ(error.getMessage()->number, 170);
        EXPECT_EQ(error.getMessage()->ns->id, 8);
        EXPECT_EQ(std::wstring(error.getMessage()->text),
                  L"Serial number suffix is neither equal to 'XXXX' nor does it match the type.");
        EXPECT_STREQ(error.getFile(), "kvo/mch/cmm/serialnumber");
        // Line, function and class are the same for each row, because all four are refused at the
        // same place.
        EXPECT_EQ(error.getLine(), 47);
        EXPECT_EQ(error.getFunctionText(true), L"throwNoXxxxAndNotMatching");
        EXPECT_EQ(error.getClassText(true), L"SerialNumber");
        EXPECT_EQ(error.getType(), 6);
        EXPECT_EQ(error.getImportance(), 50);
        // A null or differently typed data pointer gives null here and stops at the assertion. The
        // reported suffix is the upper-cased one, so b001 comes back as B001.
        const auto* data = dynamic_cast<const kvo::base::LogDataArray*>(error.getData());
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->getArray()->getSize(), 2u);
        EXPECT_EQ(data->getArray()->getId(0), L"MachineTypeId");
        EXPECT_EQ(data->getArray()->getWString(L"MachineTypeId"), c.shownType) << c.type;
        EXPECT_EQ(data->getArray()->getId(1), L"Suffix");
        EXPECT_EQ(data->getArray()->getWString(L"Suffix"), c.shownSuffix) << c.type;
    }
}
