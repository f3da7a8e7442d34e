#include <gtest/gtest.h>

#include <algorithm>

#include "kvo/base/exitfunctions.h"

namespace {

void first() {}
void second() {}
void third() {}

} // namespace

TEST(ExitFunctions, GreaterOrderNumbersFirstAndEqualOnesInRegistrationOrder)
{
    kvo::base::registerExitFunction(&first, 0);
    kvo::base::registerExitFunction(&second, 5);
    kvo::base::registerExitFunctionUnlocked(&third, 0);
    kvo::base::registerExitFunction(&first, 0); // the same function again is a separate entry
    const std::vector<kvo::base::ExitFunction> all = kvo::base::getExitFunctions();
    std::vector<kvo::base::ExitFunction> ours;
    std::copy_if(all.begin(), all.end(), std::back_inserter(ours),
                 [](kvo::base::ExitFunction f) { return f == &first || f == &second || f == &third; });
    const std::vector<kvo::base::ExitFunction> expected = {&second, &first, &third, &first};
    EXPECT_EQ(ours, expected);
}
