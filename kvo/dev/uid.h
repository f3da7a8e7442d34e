// kvo/dev/uid.h
#pragma once

#include <cstdint>

namespace kvo::dev {

// Class uids of the device library: library number 18 in the high 16 bits.
struct Uid
{
    static constexpr uint32_t PropertiesCtm = 0x120001;
    static constexpr uint32_t LinkMoveSettingsCtm = 0x120005;
    static constexpr uint32_t MovementParametersCtm = 0x120006;
    // A change notification, never stored: the factory knows no object of it.
    static constexpr uint32_t MovementParametersCtmChange = 0x120007;
    static constexpr uint32_t MachineTypeIdCtm = 0x120008;
    static constexpr uint32_t MeasurementDeviceTypeCtm = 0x120009;
};

} // namespace kvo::dev
