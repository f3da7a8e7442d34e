// kvo/base/logs/timeout.cpp
#include "kvo/base/logs/timeout.h"

#include "kvo/os/performancecounter.h"

namespace kvo::base {

// Starts through restart(), so construction and a later restart follow the same path.
Timeout::Timeout(double seconds, bool doNotStart)
{
    restart(seconds, doNotStart);
}

void Timeout::restart(double seconds, bool doNotStart)
{
    m_start = 0.0;
    m_started = false;
    if (!doNotStart) {
        m_start = kvo::os::getPerformanceCounter();
        m_started = true;
    }
    // The duration is kept in counter units, the product of seconds and performanceFrequency, so
    // isExpired() can compare without converting.
    m_duration = seconds * kvo::os::performanceFrequency;
}

bool Timeout::isExpired() const
{
    // The bound is inclusive.
    return kvo::os::getPerformanceCounter() - m_start >= m_duration;
}

} // namespace kvo::base
