// kvo/base/uid.h
#pragma once

#include <cstdint>

namespace kvo::base {

// Class uids of the base library: library number 2 in the high 16 bits, class number below.
struct Uid
{
    static constexpr uint32_t Event = 0x20001;
    static constexpr uint32_t ArrayChange = 0x2002B;
    static constexpr uint32_t Notification = 0x2002C;
    static constexpr uint32_t CompositeNotification = 0x20033;
    static constexpr uint32_t ChangeEvent = 0x20034;
    static constexpr uint32_t ModificationEvent = 0x2003E;
    static constexpr uint32_t CustomizableChange = 0x20041;
    static constexpr uint32_t ConversionEvent = 0x2004D;
};

} // namespace kvo::base
