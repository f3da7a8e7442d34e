// kvo/dev/calib/registration/calibrationtransitions.h
#pragma once

#include <vector>

namespace kvo::base {
class VersionTransition;
}

namespace kvo::dev::calib {

// The calibration library's 129 transition records in registration order, built on first use and
// kept until exit: the registry holds pointers to them.
std::vector<base::VersionTransition>& getTransitionTable();

} // namespace kvo::dev::calib
