// kvo/dev/calib/tables/definitionstatecounter.cpp
#include "kvo/dev/calib/tables/definitionstatecounter.h"

namespace kvo::dev::calib {

// Tallies states per value and in total, then reduces them to one combined state by comparing the
// total with a single tally. A value counted only in the total therefore rules out both uniform
// results.
void DefinitionStateCounter::reset()
{
    *this = DefinitionStateCounter();
}

void DefinitionStateCounter::add(int state)
{
    // A value outside 0..2 counts in the total only, which makes the result partly defined.
    if (state >= 0 && state <= 2)
        ++m_counts[state];
    ++m_total;
}

void DefinitionStateCounter::addState(int state)
{
    if (state >= 0 && state <= 2)
        add(state);
}

void DefinitionStateCounter::addFlag(bool flag)
{
    add(flag ? DefinitionState::Defined : DefinitionState::Undefined);
}

int DefinitionStateCounter::getState() const
{
    // Tested first so that an empty counter, 0 == 0, is undefined. One state 2 and one state 0
    // give a total of 2 against tallies of 1, so both tests fail.
    if (m_total == m_counts[DefinitionState::Undefined])
        return DefinitionState::Undefined;
    if (m_total == m_counts[DefinitionState::Defined])
        return DefinitionState::Defined;
    return DefinitionState::PartlyDefined;
}

int getAngleSelector(int kind)
{
    switch (kind) {
    case 0:
        return 0;
    case 1:
        return 3;
    default:
        return 4;
    }
}

} // namespace kvo::dev::calib
