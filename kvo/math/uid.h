// kvo/math/uid.h
#pragma once

#include <cstdint>

namespace kvo::math {

// Class uids of the mathematics library: library number 5 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t Vector2DCtm = 0x50000;
    static constexpr uint32_t Position2DCtm = 0x50001;
    static constexpr uint32_t Direction3DCtm = 0x50002;
    static constexpr uint32_t Position3DCtm = 0x50003;
    static constexpr uint32_t Orientation3DCtm = 0x50004;
    static constexpr uint32_t Pose3DCtm = 0x50005;
    static constexpr uint32_t Displacement3DCtm = 0x50006;
    static constexpr uint32_t Vector3DCtm = 0x50007;
};

} // namespace kvo::math
