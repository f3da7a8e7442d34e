/*
 * Checks text substitution driven by an array, in which an identifier is the literal text to find
 * and the element's string is its replacement. The second argument of substitute() is the number
 * of passes, with 0 setting no fixed number.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringtemplate.h"

#include <gtest/gtest.h>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

} // namespace

TEST(WStringTemplate, PassesExpandOneLevelEach)
{
    WStringTemplate substitution;
    const SmartItem<Array> variables(new Array);
    variables->addWString(L"$${A}", L"X", none);
    variables->addWString(L"$${B}", L"$${A}", none);
    substitution.setVariables(variables.get());
    // Inserted text is not examined again in the same pass: B becomes $${A} and stays so, while
    // the original $${A} becomes X. The second pass turns the rest into X.
    EXPECT_EQ(substitution.substitute(L"$${B}/$${A}", 1), L"$${A}/X");
    EXPECT_EQ(substitution.substitute(L"$${B}/$${A}", 2), L"X/X");
    EXPECT_EQ(substitution.substitute(L"$${B}/$${A}", 0), L"X/X");
    EXPECT_EQ(substitution.substitute(L"plain", 0), L"plain");
}

TEST(WStringTemplate, OwnMarkerTextIsKeptAndOverlapsGoByIndex)
{
    WStringTemplate substitution;
    const SmartItem<Array> variables(new Array);
    variables->addWString(L"ab", L"1", none);
    variables->addWString(L"abc", L"2", none);
    substitution.setVariables(variables.get());
    // Both identifiers match at the same place. The one with the lower index wins, so "ab" becomes
    // 1 and the c remains.
    EXPECT_EQ(substitution.substitute(L"@#$%abc", 1), L"@#$%1c");
    EXPECT_EQ(WStringTemplate().substitute(L"text", 0), L"text");
}

TEST(WStringTemplate, UnlimitedPassesEndOnSelfReferences)
{
    WStringTemplate substitution;
    const SmartItem<Array> variables(new Array);
    variables->addWString(L"$${A}", L"<$${A}>", none);
    variables->addWString(L"", L"e", none);
    variables->addWString(L"$${S}", L"$${S}", none);
    substitution.setVariables(variables.get());
    EXPECT_EQ(substitution.substitute(L"$${S}", 0), L"$${S}");
    EXPECT_EQ(substitution.substitute(L"x", 0), L"x");
    EXPECT_EQ(substitution.substitute(L"$${A}", 1), L"<$${A}>");
    // Each pass adds another pair of brackets, so the text would never settle. The check asks only
    // for an end after at least two passes.
    const std::wstring grown = substitution.substitute(L"$${A}", 0);   // ends
    EXPECT_EQ(grown.rfind(L"<<", 0), 0u);
}
