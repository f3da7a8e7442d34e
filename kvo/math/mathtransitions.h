// kvo/math/mathtransitions.h
#pragma once

#include <vector>

namespace kvo::base {
class TransitionData;
class VersionTransition;
} // namespace kvo::base

namespace kvo::math {

// The stored-data transitions of the mathematics library's classes.
class MathTransitions
{
public:
    MathTransitions() = delete;

    // Changes nothing in the tree; marks the data as not convertible (the flag the reader checks
    // after the step).
    static void markModified(base::TransitionData& data);

    // The library's records in registration order, built on first use and kept until exit: the
    // registry holds pointers to them.
    static std::vector<base::VersionTransition>& getTable();
};

} // namespace kvo::math
