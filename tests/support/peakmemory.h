#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kvo::test {

// How a piece of work ended in a child process of its own, and the most memory it held at once.
struct PeakMemory
{
    // The work's own account of what happened (what it read, or why it was refused); empty when
    // it did not return.
    std::string outcome;
    // Bytes held at the worst moment beyond what the child held when the work began: the heap's
    // live bytes under the sanitizers, the resident size otherwise.
    uint64_t peakBytes = 0;
    // Empty when the work returned; otherwise why not (it passed the ceiling, a signal ended it).
    std::string failure;
};

// Runs the work in a forked child and measures its peak memory there. Under the sanitizers a child
// that holds more than `ceiling` bytes beyond its start is stopped at once and `failure` says so;
// otherwise its address space may grow by no more than the ceiling, so that allocations beyond it
// fail inside the work. Either way a reader sizing memory by a damaged count does not take the
// machine.
PeakMemory measurePeakMemory(const std::function<std::string()>& work, uint64_t ceiling);

} // namespace kvo::test
