// kvo/math/mathtransitions.cpp
#include "kvo/math/mathtransitions.h"

#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"

namespace kvo::math {

namespace {

// Rows are listed by ascending version, and where several share a version the last number rises,
// as in 1, 2, 3 for the three at 1.6.1.125. Only the Transition row names a function to run.
std::vector<base::VersionTransition> buildTable()
{
    using T = base::VersionTransition;
    const VersionNumber first(0, 81, 0, 0);
    return {
        T(T::Birth, 0x50002, first, 118),
        T(T::Birth, 0x50006, first, 119),
        T(T::Birth, 0x50004, first, 120),
        T(T::Birth, 0x50001, first, 121),
        T(T::Birth, 0x50003, first, 122),
        T(T::Birth, 0x50005, first, 123),
        T(T::Read, 0x50003, {1, 3, 0, 47}, 1),
        T(T::Read, 0x50003, {1, 3, 0, 214}, 1),
        T(T::Read, 0x50002, {1, 4, 0, 57}, 1),
        T(T::Read, 0x50006, {1, 4, 0, 57}, 2),
        T(T::Read, 0x50003, {1, 4, 0, 137}, 2),
        T(T::Read, 0x50002, {1, 4, 0, 138}, 1),
        T(T::Birth, 0x50008, {1, 6, 0, 29}, 5),
        T(T::Read, 0x50003, {1, 6, 0, 249}, 1),
        T(T::Read, 0x50002, {1, 6, 1, 125}, 1),
        T(T::Read, 0x50005, {1, 6, 1, 125}, 2),
        T(T::Read, 0x50004, {1, 6, 1, 125}, 3),
        T(T::Transition, 0x50008, {1, 6, 2, 123}, 1, &MathTransitions::markModified),
    };
}

} // namespace

void MathTransitions::markModified(base::TransitionData& data)
{
    // The flag is set without looking at the data, so every run of this step marks it.
    data.setConversionImpossible(true);
}

std::vector<base::VersionTransition>& MathTransitions::getTable()
{
    // Built by the first call and never rebuilt. The caller gets a modifiable reference, but
    // adding or removing records could move the elements and leave the registry's pointers
    // dangling.
    static std::vector<base::VersionTransition> table = buildTable();
    return table;
}

} // namespace kvo::math
