// kvo/os/accessrights.h
#pragma once

namespace kvo::os {

namespace platform {
class HeldFolder;
}
class WindowsPath;

// Access rights of folders.
class AccessRights
{
public:
    // Lets the local users group read, write and delete everything that is and will be created
    // in the folder (no right to change owners or permissions). Granting again adds nothing.
    static void grantFullPermissionOnContentsToAllUsers(const WindowsPath& path);
    // The same on a folder held open, through its descriptor: the folder that was checked gets
    // the rights, whatever has taken its name since.
    static void grantFullPermissionOnContentsToAllUsers(const platform::HeldFolder& folder);
};

} // namespace kvo::os
