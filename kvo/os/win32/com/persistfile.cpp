// kvo/os/win32/com/persistfile.cpp
#include "kvo/os/win32/com/persistfile.h"

#include "kvo/os/win32/com/com.h"
#include "kvo/os/windowspath.h"

#include <string>

namespace kvo::os::win32::com {

// Saves an object through its IPersistFile interface. attach has to find that interface before
// save is called, because save goes through the smart pointer, which throws the fatal exception
// while it is null.
PersistFile::PersistFile()
{
    markSecurityDone();
}

PersistFile::~PersistFile() = default;

void PersistFile::attach(IUnknown* object)
{
    void* persistFile = nullptr;
    if (object != nullptr && !succeeded(object->QueryInterface(InterfaceId::PersistFile, &persistFile)))
        persistFile = nullptr;
    // Takes over the reference that QueryInterface added.
    m_persistFile.reset(static_cast<IPersistFile*>(persistFile));
}

void PersistFile::save(const os::WindowsPath& path, bool remember)
{
    const std::wstring text = path.toWString();
    m_persistFile->Save(text.c_str(), remember);
}

} // namespace kvo::os::win32::com
