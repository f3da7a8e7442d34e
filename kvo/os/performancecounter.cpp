// kvo/os/performancecounter.cpp
#include "kvo/os/performancecounter.h"

#include "kvo/os/platform/performancecounter.h"

namespace kvo::os {

// The platform's counter ticks in nanoseconds.
const double performanceFrequency = 1e9;

double getPerformanceCounter()
{
    return static_cast<double>(platform::monotonicNanoseconds());
}

} // namespace kvo::os
