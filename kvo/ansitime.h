// kvo/ansitime.h
#pragma once

#include <cstdint>

namespace kvo {

// A time stamp: seconds since 1970-01-01 00:00:00 UTC; negative means invalid.
class AnsiTime
{
public:
    AnsiTime();
    explicit AnsiTime(int64_t time) : m_time(time) {}

    bool isValid() const { return m_time >= 0; }
    void setInvalid() { m_time = -1; }
    int64_t getTime() const { return m_time; }
    void setTime(int64_t time) { m_time = time; }

private:
    int64_t m_time;
};

} // namespace kvo
