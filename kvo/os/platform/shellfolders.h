#pragma once

#include "kvo/os/platform/useraccess.h"

#include <memory>
#include <string>

namespace kvo::os::platform {

// The shell-folder codes (CSIDL) that the framework asks for.
enum Csidl : int {
    CsidlPrograms = 0x02,
    CsidlPersonal = 0x05,
    CsidlStartup = 0x07,
    CsidlSendTo = 0x09,
    CsidlStartMenu = 0x0B,
    CsidlDesktopDirectory = 0x10,
    CsidlCommonStartMenu = 0x16,
    CsidlCommonPrograms = 0x17,
    CsidlCommonStartup = 0x18,
    CsidlCommonDesktopDirectory = 0x19,
    CsidlAppData = 0x1A,
    CsidlCommonAppData = 0x23,
    CsidlWindows = 0x24,
    CsidlSystem = 0x25,
    CsidlProgramFiles = 0x26,
    CsidlCommonDocuments = 0x2E,
};

// SHGetFolderPath: the Windows path of a shell folder for the current user (USER, or "User"),
// laid out below drive C as on Windows. A folder of the user's profile (documents, desktop,
// application data, start menu, send-to) is made when it is missing, as it exists on Windows.
// A folder is made only through links that a walk from the drive's root may follow (see
// resolve); beyond another link nothing is made, and every use of the path fails there.
// False for a code the layer does not know.
bool getShellFolder(int csidl, std::wstring& path);

// Root writes into a user's profile as that user. While an object lives, the calling thread acts
// for the user whose profile (C:\Users\<name>, name a user of the user database) holds the path
// (useraccess.h: ActingUser), so the system gives it no more there than that user has; that user
// must own the profile folder, else (a profile of another user) it is refused, and so is a
// profile that a walk to write does not reach (another user's folder or a link on the way), root's
// own included. Other paths, other writers than root, profiles not made yet and profiles that
// root made change nothing.
class ProfileWriter
{
public:
    explicit ProfileWriter(const std::wstring& path);
    ~ProfileWriter();
    ProfileWriter(const ProfileWriter&) = delete;
    ProfileWriter& operator=(const ProfileWriter&) = delete;

    // False (last error set) when the profile folder belongs to another user or is a link, when
    // the walk to it refused a folder or link above it (refused() names what was refused), or
    // when the user's identity could not be taken.
    bool isUsable() const { return m_usable; }
    const std::wstring& refused() const { return m_refused; }

private:
    bool m_usable = true;
    std::wstring m_refused;
    std::unique_ptr<ActingUser> m_acting;
};

} // namespace kvo::os::platform
