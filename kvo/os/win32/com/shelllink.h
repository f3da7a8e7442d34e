// kvo/os/win32/com/shelllink.h
#pragma once

#include "kvo/os/win32/com/persistfile.h"

#include <string>

namespace kvo::os::win32::com {

// A shell link (.lnk shortcut): set the target and its details, then save it with
// PersistFile::save.
class ShellLink : public PersistFile
{
public:
    ShellLink();
    ~ShellLink() override;

    // False when the link object could not be made; every setter then fails fatally.
    bool isValid() const { return !m_shellLink.isNull(); }

    HRESULT setPath(const os::WindowsPath& path);
    HRESULT setArguments(const std::wstring& arguments);
    HRESULT setWorkingDirectory(const os::WindowsPath& path);
    void setIconLocation(const os::WindowsPath& path, int iconIndex);
    HRESULT setDescription(const std::wstring& description);

private:
    ComSmartPointer<IShellLinkW> m_shellLink;
};

} // namespace kvo::os::win32::com
