#pragma once

#include <string>

namespace kvo::os::platform {

// Gives the target file the execute permissions that the source file has, no more and no less
// (native paths); the target is changed through a descriptor opened without following a link.
// False with the last error set.
bool copyExecutePermissions(const std::string& source, const std::string& target);

} // namespace kvo::os::platform
