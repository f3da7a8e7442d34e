#include "kvo/base/storage/spareblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvo::base::SpareBlock;

// Blocks in use are never shared, and one given back is lent again rather than freed, so that
// entry after entry reuses the same memory.
TEST(SpareBlock, BlocksInUseAreDistinctAndAGivenBackOneIsLentAgain)
{
    auto first = std::make_unique<SpareBlock>();
    auto second = std::make_unique<SpareBlock>();
    ASSERT_NE(first->data(), second->data());
    std::memset(first->data(), 1, SpareBlock::Size);
    std::memset(second->data(), 2, SpareBlock::Size);
    EXPECT_EQ(first->data()[SpareBlock::Size - 1], 1);

    const char* const returned = second->data();
    second.reset();
    const SpareBlock third;
    EXPECT_EQ(third.data(), returned);
    EXPECT_NE(third.data(), first->data());
}
