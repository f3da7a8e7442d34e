// kvo/app/install/uid.h
#pragma once

#include <cstdint>

namespace kvo::app::install {

// Class uids of the install-script library: library number 52 in the high 16 bits.
struct Uid
{
    static constexpr int LibraryId = 52;
    static constexpr uint32_t InstallLink = 0x340001;
    static constexpr uint32_t InstallFile = 0x340002;
    static constexpr uint32_t InstallTargets = 0x340003;
    static constexpr uint32_t InstallScript = 0x340004;
};

} // namespace kvo::app::install
