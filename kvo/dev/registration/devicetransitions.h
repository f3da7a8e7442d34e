// kvo/dev/registration/devicetransitions.h
#pragma once

#include <vector>

namespace kvo::base {
class VersionTransition;
}

namespace kvo::dev {

// The device library's 18 transition records in registration order, built on first use and
// kept until exit: the registry holds pointers to them.
std::vector<base::VersionTransition>& getTransitionTable();

} // namespace kvo::dev
