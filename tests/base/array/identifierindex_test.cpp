/*
 * Tests the index that finds an ArrayElement by its identifier. The elements are owned by the
 * vector of unique_ptr in each test and the index is given plain pointers, so that vector has to
 * live as long as the index is used. An element leaves the index before its identifier changes and
 * is inserted again afterwards.
 */
#include "kvo/base/array/identifierindex.h"

#include "kvo/base/array/arrayelement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kvo::base;

namespace {

std::vector<std::unique_ptr<ArrayElement>> elementsNamed(const std::vector<std::wstring>& identifiers)
{
    std::vector<std::unique_ptr<ArrayElement>> elements;
    for (const std::wstring& identifier : identifiers) {
        elements.push_back(std::make_unique<ArrayElement>());
        elements.back()->setId(identifier);
    }
    return elements;
}

} // namespace

// Growth, removal and reuse of removed slots: every element stays found, no removed one is.
TEST(IdentifierIndex, FindsEveryElementThroughGrowthRemovalsAndReinsertion)
{
    std::vector<std::wstring> identifiers;
    for (int i = 0; i < 5000; ++i)
        identifiers.push_back(L"e" + std::to_wstring(i));
    auto elements = elementsNamed(identifiers);
    IdentifierIndex index;
    for (auto& element : elements)
        index.insert(element.get());
    // Takes out the even positions, so afterwards e1 is found and e0 is not.
    for (size_t i = 0; i < elements.size(); i += 2)
        index.erase(elements[i].get());
    for (size_t i = 0; i < elements.size(); ++i)
        ASSERT_EQ(index.find(identifiers[i]), i % 2 ? elements[i].get() : nullptr) << i;

    // Renamed while out of the index, then back under the new name.
    for (size_t i = 0; i < elements.size(); i += 2) {
        elements[i]->setId(L"r" + identifiers[i]);
        index.insert(elements[i].get());
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(index.find(identifiers[i]), i % 2 ? elements[i].get() : nullptr) << i;
        // Each element answers to exactly one name: position 0 now to re0 and no longer to e0,
        // position 1 still to e1.
        EXPECT_EQ(index.find(L"r" + identifiers[i]), i % 2 ? nullptr : elements[i].get()) << i;
    }
    EXPECT_EQ(index.find(L""), nullptr);
    index.clear();
    EXPECT_EQ(index.find(identifiers[1]), nullptr);
}

TEST(IdentifierIndex, EqualIdentifiersKeepTheirOrder)
{
    auto elements = elementsNamed({L"x", L"x", L"x", L"x", L"y"});
    IdentifierIndex index;
    for (auto& element : elements)
        index.insert(element.get());
    // Among equal identifiers the one inserted first is found. Erasing positions 2, 0 and 1 in
    // turn therefore makes the result move from 0 to 1 and then to 3.
    EXPECT_EQ(index.find(L"x"), elements[0].get());

    index.erase(elements[2].get());   // one in the middle
    index.erase(elements[0].get());   // the first: the next one takes its place
    EXPECT_EQ(index.find(L"x"), elements[1].get());
    index.erase(elements[1].get());
    EXPECT_EQ(index.find(L"x"), elements[3].get());

    const auto stranger = elementsNamed({L"x"});
    // Erasing goes by the element and not by its identifier, so another element named x removes
    // nothing.
    index.erase(stranger[0].get());   // not in the index
    EXPECT_EQ(index.find(L"x"), elements[3].get());
    index.erase(elements[3].get());
    EXPECT_EQ(index.find(L"x"), nullptr);
    EXPECT_EQ(index.find(L"y"), elements[4].get());
}
