/*
 * Checks how display names and paths become text. A DisplayNameFormat selects parts of a
 * DisplayName by the bits of its mode, and a DisplayPathFormat applies such formats to the members
 * of a path and joins them with a separator. Formatted results begin with the mark character once,
 * even if a part or the separator carries it as well.
 */
#include "kvo/base/array/displaypath.h"

#include <gtest/gtest.h>

using namespace kvo::base;

namespace {

const std::wstring mark = L"\xE000";

// Shows only the last members.
class ShortPathFormat : public DisplayPathFormat
{
public:
    // A maximum of 0 means no limit, as the path of two members below shows.
    ShortPathFormat(int maxMembers) : DisplayPathFormat(DisplayNameFormat(DisplayNameFormat::Name), mark + L"/")
    {
        m_maxMembers = maxMembers;
        m_firstFormat = DisplayNameFormat(DisplayNameFormat::Name | DisplayNameFormat::Indices);
    }
};

DisplayPath pathOf(std::initializer_list<const wchar_t*> names)
{
    DisplayPath path;
    std::vector<const wchar_t*> list(names);
    // Walked backwards because prepend adds at the front: for A, B it adds B first and then A.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        path.prepend(DisplayName(*it));
    return path;
}

} // namespace

TEST(DisplayNameFormat, ShowsTheSelectedParts)
{
    DisplayName name(L"Tool", mark + L"T1", L"spare", 5);
    name.addIndex(1);
    name.addIndex(2);
    // The bits add up: 31 is 1 + 2 + 4 + 8 + 16, all parts in order, with the indices set directly
    // behind the name. Bit 32 only spells out the count that 16 shows.
    const struct { int mode; std::wstring text; } cases[] = {
        {2, mark + L"T1"},
        {1 | 2, mark + L"Tool T1"},
        {4, mark + L"[1][2]"},
        {2 | 4, mark + L"T1[1][2]"},
        {8, mark + L"spare"},
        {2 | 8, mark + L"T1 spare"},
        {16, mark + L"(5)"},
        {16 | 32, mark + L"(5 references)"},
        {31, mark + L"Tool T1[1][2] spare (5)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayNameFormat(c.mode).format(name), c.text) << c.mode;

    const DisplayName single(L"", L"x", L"", 1);
    EXPECT_EQ(DisplayNameFormat(48).format(single), mark + L"(1 reference)");
    EXPECT_EQ(DisplayNameFormat(4).format(DisplayName(L"x")), mark);
}

TEST(DisplayName, EmptyMeansNoPartAtAll)
{
    EXPECT_TRUE(DisplayName(L"").isEmpty());
    // Four empty parts still count as parts, unlike the single empty name above.
    EXPECT_FALSE(DisplayName(L"", L"", L"", 0).isEmpty());
    DisplayName indexed(L"");
    indexed.addIndex(0);
    EXPECT_FALSE(indexed.isEmpty());
}

TEST(DisplayPathFormat, JoinsMembersWithTheSeparator)
{
    const DisplayPathFormat& blank = DisplayPathFormat::getBlankSeparated(2);
    EXPECT_EQ(blank.format(pathOf({L"A", L"B"})), mark + L"A B");
    EXPECT_EQ(blank.format(DisplayPath()), mark);
    EXPECT_EQ(DisplayPathFormat::getDotted().format(pathOf({L"A", L"B", L"C"})), mark + L"A.B.C");
}

TEST(DisplayPathFormat, FirstFormatOnlyForTheFirstOfSeveralAndLastMembersLimit)
{
    DisplayName indexed(L"A");
    indexed.addIndex(7);
    DisplayPath single;
    single.prepend(indexed);
    // A lone member is the last one as well as the first, and the last format wins, so [7] is not
    // shown.
    EXPECT_EQ(ShortPathFormat(0).format(single), mark + L"A");   // the last format

    DisplayPath two = single;
    two.prepend(indexed);
    EXPECT_EQ(ShortPathFormat(0).format(two), mark + L"A[7]/A");

    const DisplayPath five = pathOf({L"m0", L"m1", L"m2", L"m3", L"m4"});
    // The limit drops members from the front: of five, m3 and m4 remain.
    EXPECT_EQ(ShortPathFormat(2).format(five), mark + L"m3/m4");
    EXPECT_EQ(ShortPathFormat(9).format(five), mark + L"m0/m1/m2/m3/m4");
}

TEST(DisplayPath, PrependingToACopyLeavesTheOriginal)
{
    DisplayPath original = pathOf({L"b"});
    DisplayPath copy = original;
    copy.prepend(DisplayName(L"a"));
    EXPECT_EQ(original.getSize(), 1u);
    EXPECT_EQ(copy.getSize(), 2u);
    EXPECT_EQ(copy.getComponent(0).getName(), L"a");
    EXPECT_EQ(original.getComponent(0).getName(), L"b");
}
