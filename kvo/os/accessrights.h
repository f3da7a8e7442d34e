// kvo/os/accessrights.h
#pragma once

namespace kvo::os {

class WindowsPath;

// Access rights of folders.
class AccessRights
{
public:
    // Lets the local users group read, write and delete everything that is and will be created
    // in the folder (no right to change owners or permissions). Granting again adds nothing.
    static void grantFullPermissionOnContentsToAllUsers(const WindowsPath& path);
};

} // namespace kvo::os
