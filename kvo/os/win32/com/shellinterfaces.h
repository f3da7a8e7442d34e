// kvo/os/win32/com/shellinterfaces.h
#pragma once

#include "kvo/os/win32/com/unknown.h"

namespace kvo::os::win32::com {

// The shell link object's file interface: saves the link as a .lnk file.
class IPersistFile : public IUnknown
{
public:
    // Throws a kvo::Exception when the file cannot be written.
    virtual HRESULT Save(const wchar_t* fileName, bool remember) = 0;
};

// The shell link object's settings: the target, its arguments, working folder, icon and
// description.
class IShellLinkW : public IUnknown
{
public:
    virtual HRESULT SetPath(const wchar_t* path) = 0;
    virtual HRESULT SetArguments(const wchar_t* arguments) = 0;
    virtual HRESULT SetWorkingDirectory(const wchar_t* directory) = 0;
    virtual HRESULT SetIconLocation(const wchar_t* iconPath, int iconIndex) = 0;
    virtual HRESULT SetDescription(const wchar_t* description) = 0;
};

// Makes a new link object, the stand-in of the shell's link class
// {00021401-0000-0000-C000-000000000046}; the caller owns one reference.
HRESULT createShellLinkObject(IShellLinkW** link);

} // namespace kvo::os::win32::com
