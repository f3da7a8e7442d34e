/*
 * Checks that a TempValue guard gives a variable its earlier value back when the guard's scope
 * ends, on a normal exit and when an exception unwinds it.
 */
#include "kvo/tempvalue.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(TempValue, RestoresTheFlagAlsoAfterAnException)
{
    bool copying = false;
    {
        kvo::TempValue<bool> guard(copying, true);
        EXPECT_TRUE(copying);
    }
    EXPECT_FALSE(copying);

    try {
        kvo::TempValue<bool> guard(copying, true);
        throw std::runtime_error("copy failed");
    } catch (const std::runtime_error&) {
        EXPECT_FALSE(copying);
    }
}

TEST(TempValue, NestedGuardsRestoreInReverseOrder)
{
    int level = 1;
    {
        kvo::TempValue<int> outer(level, 2);
        {
            // Inner saves 2, not 1, so level runs 1, 2, 3, 2, 1.
            kvo::TempValue<int> inner(level, 3);
            EXPECT_EQ(level, 3);
        }
        EXPECT_EQ(level, 2);
    }
    EXPECT_EQ(level, 1);
}
