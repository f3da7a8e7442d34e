// kvo/base/logs/timeout.h
#pragma once

namespace kvo::base {

// Whether a number of seconds has passed since a start point, on the performance counter.
class Timeout
{
public:
    // Unless doNotStart is set, starts now; otherwise it measures from counter value 0.
    Timeout(double seconds, bool doNotStart);
    void restart(double seconds, bool doNotStart);
    bool isExpired() const;

private:
    double m_start = 0.0;
    bool m_started = false;
    double m_duration = 0.0;
};

} // namespace kvo::base
