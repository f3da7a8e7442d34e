#include "kvo/os/platform/shellfolders.h"

#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"

#include <cerrno>
#include <cstdlib>

namespace kvo::os::platform {

namespace {

std::wstring userName()
{
    const char* user = std::getenv("USER");
    return user && *user ? fromNativeText(user) : std::wstring(L"User");
}

} // namespace

bool getShellFolder(int csidl, std::wstring& path)
{
    const std::wstring profile = L"C:\\Users\\" + userName();
    const std::wstring roaming = profile + L"\\AppData\\Roaming";
    const std::wstring startMenu = roaming + L"\\Microsoft\\Windows\\Start Menu";
    const std::wstring commonStartMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu";
    switch (csidl) {
    case CsidlWindows: path = L"C:\\Windows"; return true;
    case CsidlSystem: path = L"C:\\Windows\\System32"; return true;
    case CsidlProgramFiles: path = L"C:\\Program Files"; return true;
    case CsidlCommonAppData: path = L"C:\\ProgramData"; return true;
    case CsidlAppData: path = roaming; return true;
    case CsidlPersonal: path = profile + L"\\Documents"; return true;
    case CsidlCommonDocuments: path = L"C:\\Users\\Public\\Documents"; return true;
    case CsidlDesktopDirectory: path = profile + L"\\Desktop"; return true;
    case CsidlCommonDesktopDirectory: path = L"C:\\Users\\Public\\Desktop"; return true;
    case CsidlStartMenu: path = startMenu; return true;
    case CsidlCommonStartMenu: path = commonStartMenu; return true;
    case CsidlPrograms: path = startMenu + L"\\Programs"; return true;
    case CsidlCommonPrograms: path = commonStartMenu + L"\\Programs"; return true;
    case CsidlStartup: path = startMenu + L"\\Programs\\Startup"; return true;
    case CsidlCommonStartup: path = commonStartMenu + L"\\Programs\\Startup"; return true;
    case CsidlSendTo: path = roaming + L"\\Microsoft\\Windows\\SendTo"; return true;
    default:
        setLastError(EINVAL);  // E_INVALIDARG on Windows
        return false;
    }
}

} // namespace kvo::os::platform
