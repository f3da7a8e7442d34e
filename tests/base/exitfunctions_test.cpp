#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "kvo/base/exitfunctions.h"

namespace {

void first() {}
void second() {}
void third() {}

// This test's entries in running order; the list lives as long as the process, so earlier
// runs of the test have left theirs in it.
std::vector<kvo::base::ExitFunction> ours()
{
    const std::vector<kvo::base::ExitFunction> all = kvo::base::getExitFunctions();
    std::vector<kvo::base::ExitFunction> result;
    std::copy_if(all.begin(), all.end(), std::back_inserter(result),
                 [](kvo::base::ExitFunction f) { return f == &first || f == &second || f == &third; });
    return result;
}

} // namespace

TEST(ExitFunctions, GreaterOrderNumbersFirstAndEqualOnesInRegistrationOrder)
{
    // Entries of earlier runs: `second` under 5, the others under 0.
    const std::vector<kvo::base::ExitFunction> before = ours();
    std::vector<kvo::base::ExitFunction> expected;
    std::copy_if(before.begin(), before.end(), std::back_inserter(expected),
                 [](kvo::base::ExitFunction f) { return f == &second; });
    expected.push_back(&second);
    std::copy_if(before.begin(), before.end(), std::back_inserter(expected),
                 [](kvo::base::ExitFunction f) { return f != &second; });
    expected.insert(expected.end(), {&first, &third, &first});

    kvo::base::registerExitFunction(&first, 0);
    kvo::base::registerExitFunction(&second, 5);
    kvo::base::registerExitFunctionUnlocked(&third, 0);
    kvo::base::registerExitFunction(&first, 0); // the same function again is a separate entry
    EXPECT_EQ(ours(), expected);
}
