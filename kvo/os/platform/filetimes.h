// kvo/os/platform/filetimes.h
#pragma once

#include <cstdint>

namespace kvo::os::platform {

// Windows file times count 100-nanosecond ticks since 1 January 1601 (UTC); POSIX times count
// seconds since 1 January 1970.
constexpr int64_t FileTimeTicksPerSecond = 10000000;
constexpr int64_t SecondsFrom1601To1970 = 11644473600;

constexpr uint64_t fileTimeFromUnixTime(int64_t seconds, int64_t nanoseconds = 0)
{
    return static_cast<uint64_t>(seconds + SecondsFrom1601To1970) * FileTimeTicksPerSecond
         + static_cast<uint64_t>(nanoseconds / 100);
}

// Whole seconds since 1970, rounded down also before 1970; the rest of the second goes to
// nanoseconds when given.
constexpr int64_t unixTimeFromFileTime(uint64_t fileTime, int64_t* nanoseconds = nullptr)
{
    if (nanoseconds)
        *nanoseconds = static_cast<int64_t>(fileTime % FileTimeTicksPerSecond) * 100;
    return static_cast<int64_t>(fileTime / FileTimeTicksPerSecond) - SecondsFrom1601To1970;
}

} // namespace kvo::os::platform
