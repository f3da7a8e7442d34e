#pragma once

#include <string>

namespace kvo::os::platform {

// Gives the local users group (the POSIX group "users") read, write and execute on a folder
// through POSIX ACLs: an access entry for the folder, so members can create and delete its
// entries, and a default entry that every file and folder created inside inherits. No right to
// change owners or permissions is given. An entry already there is kept, so granting twice
// adds nothing. False, with the last error set and a diagnostic line on standard output, when
// a step fails (EOPNOTSUPP where the file system has no ACL support).
bool grantUsersGroupAccess(const std::wstring& path);

} // namespace kvo::os::platform
