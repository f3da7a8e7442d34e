// kvo/os/filetime.h
#pragma once

#include <cstdint>

namespace kvo::os {

// A Windows file time: 100-nanosecond units since 1 January 1601 (UTC), low half first.
struct FileTime
{
    uint32_t lowDateTime = 0;
    uint32_t highDateTime = 0;

    uint64_t toUInt64() const { return (static_cast<uint64_t>(highDateTime) << 32) | lowDateTime; }
    static FileTime fromUInt64(uint64_t value)
    {
        return FileTime{static_cast<uint32_t>(value & 0xFFFFFFFFu), static_cast<uint32_t>(value >> 32)};
    }
};

} // namespace kvo::os
