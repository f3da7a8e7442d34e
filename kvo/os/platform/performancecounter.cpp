/*
 * Joins the seconds and nanoseconds of CLOCK_MONOTONIC into one 64-bit count for measuring elapsed
 * time.
 */
#include "kvo/os/platform/performancecounter.h"

#include <time.h>

namespace kvo::os::platform {

int64_t monotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace kvo::os::platform
