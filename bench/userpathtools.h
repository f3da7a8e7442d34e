// bench/userpathtools.h
//
// What the user-path benchmarks share: their clocks and the Windows path of a native one.
#pragma once

#include "kvo/os/windowspath.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Processor time of the process (user and system): on a shared machine it is steadier than the
// wall clock.
inline double cpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Drive Z is the native root.
inline kvo::os::WindowsPath windowsPathOf(const std::string& relative)
{
    const std::string native = std::filesystem::absolute(relative).lexically_normal().string();
    std::wstring text = L"Z:";
    for (char c : native)
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return kvo::os::WindowsPath(text);
}
