// kvo/os/performancecounter.h
#pragma once

namespace kvo::os {

// The counts per second of the high-resolution performance counter; fixed for the process.
extern const double performanceFrequency;

// The current count of the performance counter. Elapsed seconds are differences of two counts
// divided by performanceFrequency.
double getPerformanceCounter();

} // namespace kvo::os
