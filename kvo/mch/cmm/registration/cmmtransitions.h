// kvo/mch/cmm/registration/cmmtransitions.h
#pragma once

#include <vector>

namespace kvo::base {
class VersionTransition;
}

namespace kvo::mch::cmm {

// The CMM library's 121 transition records in registration order, built on first use and kept
// until exit: the registry holds pointers to them.
std::vector<base::VersionTransition>& getTransitionTable();

} // namespace kvo::mch::cmm
