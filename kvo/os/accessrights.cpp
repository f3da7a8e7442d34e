// kvo/os/accessrights.cpp
#include "kvo/os/accessrights.h"

#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/acl.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/windowspath.h"

namespace kvo::os {

// Hands the request to the platform layer, by path or by held folder, and turns a false result
// into an OS exception that carries the folder's path as its argument.
void AccessRights::grantFullPermissionOnContentsToAllUsers(const WindowsPath& path)
{
    if (!platform::grantUsersGroupAccess(path.toWString()))
        throw makeOsException(msg::CouldNotSetExtendedRights, {toPathArgument(path)},
                              KVO_HERE(FNC_grantFullPermissionOnContentsToAllUsers, CLS_AccessRights));
}

void AccessRights::grantFullPermissionOnContentsToAllUsers(const platform::HeldFolder& folder)
{
    // The grant works on the held folder itself; its path is used only as the argument of the
    // message.
    if (!platform::grantUsersGroupAccess(folder))
        throw makeOsException(msg::CouldNotSetExtendedRights, {toPathArgument(WindowsPath(folder.getPath()))},
                              KVO_HERE(FNC_grantFullPermissionOnContentsToAllUsers, CLS_AccessRights));
}

} // namespace kvo::os
