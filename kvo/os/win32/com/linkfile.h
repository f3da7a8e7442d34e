// kvo/os/win32/com/linkfile.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo::os {
class WindowsPath;
}

namespace kvo::os::win32::com {

// What a shell link points to and how it shows, with Windows paths (C:\...).
struct LinkFileData
{
    std::wstring path;
    std::wstring arguments;
    std::wstring workingDirectory;
    std::wstring iconLocation;
    int32_t iconIndex = 0;
    std::wstring description;
};

// The bytes of the .lnk file of a link that is saved at linkPath, in the documented shell
// link format: the header with the shell-link class id, link information with the target's
// local path, and the texts in UTF-16LE. Throws a kvo::Exception for a text too long for it.
std::string encodeLinkFile(const LinkFileData& data, const os::WindowsPath& linkPath);

// Writes the .lnk file; failures are the file's kvo::Exception.
void writeLinkFile(const LinkFileData& data, const os::WindowsPath& linkPath);

} // namespace kvo::os::win32::com
