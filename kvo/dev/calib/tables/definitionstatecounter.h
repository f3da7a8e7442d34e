// kvo/dev/calib/tables/definitionstatecounter.h
#pragma once

namespace kvo::dev::calib {

// Definition states of calibration data.
struct DefinitionState
{
    enum Enum : int { Undefined = 0, PartlyDefined = 1, Defined = 2 };
};

// Combines definition states: undefined when all counted states are 0 (or none was counted),
// defined when all are 2, partly defined otherwise.
class DefinitionStateCounter
{
public:
    DefinitionStateCounter() = default;

    void reset();
    // Counts a state of 0, 1 or 2; any other value counts in the total only.
    void add(int state);
    // Counts 0, 1 and 2 and ignores any other value.
    void addState(int state);
    // True counts as defined, false as undefined.
    void addFlag(bool flag);
    int getState() const;

    int getCount(int state) const { return state >= 0 && state <= 2 ? m_counts[state] : 0; }
    int getTotal() const { return m_total; }

private:
    int m_counts[3] = {0, 0, 0};
    int m_total = 0;
};

// The getAngle selector of a coefficient kind: kind 0 (static) 0, kind 1 (dynamic) 3, else 4.
int getAngleSelector(int kind);

// Two flags set together.
struct FlagPair
{
    FlagPair(bool first_, bool second_) : first(first_), second(second_) {}

    bool first;
    bool second;
};

} // namespace kvo::dev::calib
