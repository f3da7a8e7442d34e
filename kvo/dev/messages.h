// kvo/dev/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::dev {

// The catalogue of the device library. It raises no message of its own yet: its look-ups fail
// with the core's enumeration messages and the Array getters' messages.
inline constexpr LogNamespace NS_kvo_dev{18, "NS_kvo_dev"};

} // namespace kvo::dev
