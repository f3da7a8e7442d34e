#pragma once

#include <string>

namespace kvo::os::platform {

class HeldFolder;

// Gives the local users group (the POSIX group "users") read, write and execute on a folder
// through POSIX ACLs: an access entry for the folder, so members can create and delete its
// entries, and a default entry that every file and folder created inside inherits. No right to
// change owners or permissions is given. An entry already there is kept, so granting twice
// adds nothing. False, with the last error set and a diagnostic line on standard output, when
// a step fails (EOPNOTSUPP where the file system has no ACL support).
//
// The held folder's own form is the one to use after a check of the folder: both lists are set
// through its descriptor, so a folder or link swapped in at its name afterwards gets nothing.
bool grantUsersGroupAccess(const HeldFolder& folder);
// The folder at the path, walked as resolve walks and opened without following a link at its
// last component.
bool grantUsersGroupAccess(const std::wstring& path);

} // namespace kvo::os::platform
