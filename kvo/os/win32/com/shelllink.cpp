// kvo/os/win32/com/shelllink.cpp
#include "kvo/os/win32/com/shelllink.h"

#include "kvo/os/win32/com/com.h"
#include "kvo/os/windowspath.h"

namespace kvo::os::win32::com {

// Creates the link object and passes each setting on to it, while saving is left to the base
// class. m_shellLink takes over the reference from the creation, and attach queries the same
// object for a second one. If the creation fails, both stay null.
ShellLink::ShellLink()
{
    initializeCom();
    IShellLinkW* link = nullptr;
    if (!succeeded(createShellLinkObject(&link)))
        link = nullptr;
    m_shellLink.reset(link);
    attach(link);
}

ShellLink::~ShellLink()
{
    // The object lives on until the base class, destroyed afterwards, drops its own reference.
    m_shellLink.release();
}

HRESULT ShellLink::setPath(const os::WindowsPath& path)
{
    const std::wstring text = path.toWString();
    return m_shellLink->SetPath(text.c_str());
}

HRESULT ShellLink::setArguments(const std::wstring& arguments)
{
    return m_shellLink->SetArguments(arguments.c_str());
}

HRESULT ShellLink::setWorkingDirectory(const os::WindowsPath& path)
{
    const std::wstring text = path.toWString();
    return m_shellLink->SetWorkingDirectory(text.c_str());
}

void ShellLink::setIconLocation(const os::WindowsPath& path, int iconIndex)
{
    const std::wstring text = path.toWString();
    m_shellLink->SetIconLocation(text.c_str(), iconIndex);
}

HRESULT ShellLink::setDescription(const std::wstring& description)
{
    return m_shellLink->SetDescription(description.c_str());
}

} // namespace kvo::os::win32::com
