#pragma once

#include <cstdint>

namespace kvo::os::platform {

// A monotonic clock in nanoseconds (the performance counter's ticks).
int64_t monotonicNanoseconds();

} // namespace kvo::os::platform
