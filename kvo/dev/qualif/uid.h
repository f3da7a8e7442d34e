// kvo/dev/qualif/uid.h
#pragma once

#include <cstdint>

namespace kvo::dev::qualif {

// Class uids of the qualification tools: library number 56 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t QualificationTool = 0x380000;
    static constexpr uint32_t QualificationToolCollection = 0x380002;
};

} // namespace kvo::dev::qualif
