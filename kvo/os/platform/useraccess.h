#pragma once

#include <cstdint>

namespace kvo::os::platform {

// The rights another user has on what a descriptor is open on, as the system would decide them
// for that user: the owner, group or other bits of the mode and the entries of the POSIX access
// ACL, with the user's groups from the user and group databases. The superuser may do anything.
enum class UserAccess { Read, Search };

// The owner of what the descriptor is open on; false, with the last error set, when fstat fails.
bool getOwnerOf(int descriptor, uint32_t& uid);
// False also when the descriptor cannot be examined (last error set) or the right is missing
// (EACCES).
bool userMayAccess(int descriptor, uint32_t uid, UserAccess access);
// Gives the file open on target no wider rights than the one open on source has: source's owner
// and group, its read and write bits and its access ACL. The target should be a file nobody
// else has opened yet, such as a new file before it is given its name.
bool copyAccessRights(int source, int target);

} // namespace kvo::os::platform
