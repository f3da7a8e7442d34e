// kvo/ui/base/uid.h
#pragma once

#include <cstdint>

namespace kvo::ui::base {

// Class uids of the user-interface base: library number 160 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t CustomizableView = 0xA00003;
    static constexpr uint32_t ReferenceValueView = 0xA0000D;
};

} // namespace kvo::ui::base
