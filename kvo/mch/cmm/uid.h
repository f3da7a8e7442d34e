// kvo/mch/cmm/uid.h
#pragma once

#include <cstdint>

namespace kvo::mch::cmm {

// Class uids of the CMM library: library number 8 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t LensData = 0x8001C;
    static constexpr uint32_t CmmPropertiesCtm = 0x80022;
    static constexpr uint32_t ProbeData = 0x80023;
    static constexpr uint32_t CapabilityCtm = 0x80079;
    static constexpr uint32_t ServiceCtm = 0x8007A;
};

} // namespace kvo::mch::cmm
