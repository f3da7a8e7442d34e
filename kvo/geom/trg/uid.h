// kvo/geom/trg/uid.h
#pragma once

#include <cstdint>

namespace kvo::geom::trg {

// Class uids of the display styles: library number 11 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t NominalStyle = 0xB0002;
    static constexpr uint32_t FocusStyle = 0xB0004;
    static constexpr uint32_t VideoStyle = 0xB0005;
    static constexpr uint32_t LineStyle = 0xB004D;
};

} // namespace kvo::geom::trg
