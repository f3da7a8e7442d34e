/*
 * Checks a path type that splits text at a separator into components and joins them again. The
 * character U+E001 marks a separator that belongs to a component, so such a component survives the
 * way to text and back. Further tests cover ordering, copies that share one body until a change,
 * and edits at both ends.
 */
#include "kvo/base/array/wstringpath.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::base::WStringPath;

namespace {

std::vector<std::wstring> componentsOf(const WStringPath& path)
{
    std::vector<std::wstring> result;
    for (unsigned i = 0; i < path.getSize(); ++i)
        result.push_back(path.getComponent(static_cast<int>(i)));
    return result;
}

// Kept as a separate string because a hex escape inside a literal would also take in a following
// hex digit, such as the b in "b.c".
const std::wstring escape(1, wchar_t(0xE001));

} // namespace

TEST(WStringPath, ParsesTextIntoComponents)
{
    // Every unescaped separator starts another component, even an empty one, so empty text gives
    // one component, not none. An empty separator switches splitting off, and the escape character
    // then remains as ordinary text.
    const struct { std::wstring text; std::wstring separator; std::vector<std::wstring> components; } cases[] = {
        {L"", L".", {L""}},
        {L"a.b.c", L".", {L"a", L"b", L"c"}},
        {L"a..b", L".", {L"a", L"", L"b"}},
        {L".a", L".", {L"", L"a"}},
        {L"a.", L".", {L"a", L""}},
        {L"a::b", L"::", {L"a", L"b"}},
        {L"a" + escape + L"b.c", L".", {L"a.b", L"c"}},
        {L"a.b" + escape + L"c", L"", {L"a.b" + escape + L"c"}},
    };
    for (const auto& c : cases) {
        WStringPath path(c.text, c.separator);
        EXPECT_EQ(componentsOf(path), c.components) << c.text;
    }
}

TEST(WStringPath, TextFormEscapesSeparatorInsideComponents)
{
    WStringPath dotted;
    dotted.append(L"x.y");
    dotted.append(L"z");
    EXPECT_EQ(dotted.toWString(), L"x" + escape + L"y.z");
    EXPECT_EQ(componentsOf(WStringPath(dotted.toWString(), L".")), componentsOf(dotted));

    WStringPath slashed(L"", L"/");
    // Parsing empty text left one empty component. Clearing removes it but keeps the "/"
    // separator, and with that separator the dot in "x.y" needs no escape.
    slashed.clear();
    slashed.append(L"x.y");
    slashed.append(L"z");
    EXPECT_EQ(slashed.toWString(), L"x.y/z");
}

TEST(WStringPath, EmptyTextRoundTripsAndEmptyPathGivesEmptyText)
{
    WStringPath parsed(L"", L".");
    // One empty component and no component at all give the same text, so only the size tells them
    // apart.
    EXPECT_EQ(parsed.getSize(), 1u);
    EXPECT_EQ(parsed.toWString(), L"");
    WStringPath empty;
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(empty.toWString(), L"");
    EXPECT_EQ(empty.getSeparator(), L".");
}

TEST(WStringPath, ComparisonIgnoresAsciiCaseButStartsWithDoesNot)
{
    WStringPath upper(L"Alpha.BETA", L".");
    WStringPath lower(L"alpha.beta", L".");
    EXPECT_EQ(upper.compare(lower), 0);
    EXPECT_TRUE(upper == lower);
    EXPECT_FALSE(upper.startsWith(WStringPath(L"alpha", L".")));
    EXPECT_TRUE(upper.startsWith(WStringPath(L"Alpha", L".")));
    EXPECT_TRUE(upper.startsWith(WStringPath()));
    EXPECT_FALSE(WStringPath(L"a", L".").startsWith(upper));
}

TEST(WStringPath, ComparisonOrdersBySizeAndSeparator)
{
    WStringPath shorter(L"a.b", L".");
    WStringPath longer(L"a.b.c", L".");
    EXPECT_LT(shorter.compare(longer), 0);
    EXPECT_GT(longer.compare(shorter), 0);
    EXPECT_TRUE(shorter < longer);

    WStringPath emptyDot;
    WStringPath emptySlash(L"", L"/");
    emptySlash.clear();
    EXPECT_EQ(emptyDot.compare(emptySlash), 0);   // separators count only with components

    WStringPath oneDot(L"a", L".");
    WStringPath oneSlash(L"a", L"/");
    EXPECT_EQ(oneSlash.compare(oneDot), 1);       // "/" sorts after "."
    EXPECT_EQ(oneDot.compare(oneSlash), -1);
    EXPECT_TRUE(oneDot != oneSlash);
}

TEST(WStringPath, CopiesShareUntilOneChanges)
{
    WStringPath p(L"a.b", L".");
    WStringPath q(p);
    EXPECT_TRUE(p == q);
    EXPECT_EQ(&p.getComponent(0), &q.getComponent(0));   // one shared body
    q.append(L"c");
    EXPECT_EQ(componentsOf(p), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(componentsOf(q), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // The append gave q its own body, so p keeps its two components.
    EXPECT_NE(&p.getComponent(0), &q.getComponent(0));

    WStringPath r;
    r = p;
    r.prepend(L"root");
    EXPECT_EQ(p.toWString(), L"a.b");
    EXPECT_EQ(r.toWString(), L"root.a.b");
}

TEST(WStringPath, AppendingAPathToItselfDoublesIt)
{
    WStringPath p(L"a.b", L".");
    // Source and target are the same object, so the append must take just the two components
    // present at the start.
    p += p;
    EXPECT_EQ(p.toWString(), L"a.b.a.b");
}

TEST(WStringPath, ChangingOperations)
{
    WStringPath p(L"a.b.c", L".");
    p.removeFront(1);
    EXPECT_EQ(p.toWString(), L"b.c");
    // Asking for more components than the two that are left empties the path instead of failing.
    p.removeFront(7);
    EXPECT_EQ(p.getSize(), 0u);

    WStringPath q(L"a", L".");
    q.resize(3);
    EXPECT_EQ(componentsOf(q), (std::vector<std::wstring>{L"a", L"", L""}));
    q.resize(1);
    // The components are taken over, not the text, so they are joined with the receiver's "."
    // afterwards.
    q.append(WStringPath(L"x/y", L"/"));
    EXPECT_EQ(q.toWString(), L"a.x.y");
    EXPECT_EQ(q.takeLast(), L"y");
    EXPECT_EQ(q.toWString(), L"a.x");
    q.clear();
    EXPECT_EQ(q.getSize(), 0u);
    EXPECT_EQ(q.getSeparator(), L".");
}
