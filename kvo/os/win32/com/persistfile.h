// kvo/os/win32/com/persistfile.h
#pragma once

#include "kvo/os/win32/com/comsmartpointer.h"
#include "kvo/os/win32/com/shellinterfaces.h"

namespace kvo::os {
class WindowsPath;
}

namespace kvo::os::win32::com {

// Saves a COM object that has a file form, such as a shell link, to a file.
class PersistFile
{
public:
    // Marks the process security as done: it is never set up after a PersistFile exists.
    PersistFile();
    virtual ~PersistFile();
    PersistFile(const PersistFile&) = delete;
    PersistFile& operator=(const PersistFile&) = delete;

    // Takes the object's file interface instead of the one held; null when the object is null
    // or has none.
    void attach(IUnknown* object);
    // Writes the file; a failure is a kvo::Exception, so the caller can report it.
    void save(const os::WindowsPath& path, bool remember);

private:
    ComSmartPointer<IPersistFile> m_persistFile;
};

} // namespace kvo::os::win32::com
