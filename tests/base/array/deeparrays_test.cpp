// Deep trees of nested Arrays: followed without recursion, released one level after the other
// (these run under AddressSanitizer, whose frames would overflow the stack long before 100,000
// levels), and rings of Arrays found instead of walked for ever.
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/arrayvalue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvo::base;
using kvo::test::thrownBy;

namespace {

const kvo::Iid none = kvo::Iid::none();
constexpr unsigned Deep = 100000;

// `depth` Arrays, each holding the next as its first element, the last holding `bottom`; built
// from the bottom up, so that no change travels up a chain. Every level may hold a second
// element (a tree rather than a chain).
SmartItem<Array> nested(unsigned depth, int mode, bool withSibling)
{
    SmartItem<Array> current(new Array);
    current->setTypeConversionMode(mode, none);
    current->addInt(42, none);
    for (unsigned level = 1; level < depth; ++level) {
        SmartItem<Array> outer(new Array);
        outer->setTypeConversionMode(mode, none);
        outer->addValue(new ArrayValue(current), none);
        if (withSibling)
            outer->addWString(L"sibling", none);
        current = outer;
    }
    return current;
}

std::wstring textOf(const kvo::LogItemBase& item)
{
    std::wstring text = item.getMessage()->text;
    if (!text.empty() && text[0] == L'\xE000')
        text.erase(0, 1);
    return text;
}

} // namespace

TEST(DeepArrays, ChainOfOneElementArraysIsFollowedToItsValue)
{
    // The modes decide at any depth; one chain is as deep as the worst the tests show.
    const struct { unsigned depth; int mode; bool text; const wchar_t* raised; } cases[] = {
        {Deep, Array::Convert, true, nullptr},   // texts pass through every mode but Strict
        {2000, Array::Force, true, nullptr},
        {2000, Array::Force, false, nullptr},    // numbers only through Force
        {2000, Array::Convert, false, L"Error getting value."},
        {2000, Array::Strict, true, L"Incompatible types."},
    };
    for (const auto& c : cases) {
        const SmartItem<Array> chain = nested(c.depth, c.mode, false);
        if (c.raised) {
            const kvo::Exception error = c.text ? thrownBy([&] { chain->getWString(0u); })
                                                : thrownBy([&] { chain->getInt(0u); });
            EXPECT_EQ(textOf(error), c.raised) << c.mode;
        } else if (c.text) {
            EXPECT_EQ(chain->getWString(0u), L"42") << c.mode;
        } else {
            EXPECT_EQ(chain->getInt(0u), 42) << c.mode;
        }
    }
}

TEST(DeepArrays, DeepTreeIsReleasedWithoutRecursion)
{
    SmartItem<Array> tree = nested(Deep, Array::Convert, true);
    EXPECT_EQ(tree->getSize(), 2u);
    tree = nullptr;  // a crash here is the failure

    // Released from an element that is replaced, inside an Array's own operation.
    SmartItem<Array> holder(new Array);
    holder->addValue(new ArrayValue(nested(Deep, Array::Convert, false)), none);
    holder->setValue(0u, new ArrayValue(), nullptr, none);
    EXPECT_EQ(holder->getSize(), 1u);
}

TEST(DeepArrays, RingOfArraysIsReportedInsteadOfWalkedForEver)
{
    for (const unsigned length : {1u, 2u, 7u, 1000u}) {
        std::vector<SmartItem<Array>> ring;
        for (unsigned i = 0; i < length; ++i)
            ring.push_back(SmartItem<Array>(new Array));
        for (unsigned i = 0; i < length; ++i)
            ring[i]->addValue(new ArrayValue(ring[(i + 1) % length]), none);
        const kvo::Exception error = thrownBy([&] { ring[0]->getWString(0u); });
        const kvo::LogItemBase* cause = error.getCause();
        ASSERT_NE(cause, nullptr) << length;
        EXPECT_EQ(cause->getMessage(), &msg::DataNestedTooDeeply) << length;
        ring[0]->setValue(0u, new ArrayValue(), nullptr, none);  // no ring is left to leak
    }
}
