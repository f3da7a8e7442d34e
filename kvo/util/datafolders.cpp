// kvo/util/datafolders.cpp
#include "kvo/util/datafolders.h"

#include <string>

#include "kvo/os/filesystem.h"
#include "kvo/os/mutex.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

namespace kvo::util {

namespace {

// The main measuring application keeps its data under its own name.
constexpr uint16_t MainApplicationModuleId = 2;

// Built on the first call, so code that runs while another file's statics are being set up can
// already use it.
const kvo::os::WindowsPath& companyFolderName()
{
    static const kvo::os::WindowsPath name(L"Kremb");
    return name;
}

kvo::os::Mutex& commonDataLock()
{
    static kvo::os::Mutex lock;
    return lock;
}

} // namespace

kvo::os::WindowsPath getDocumentsFolder()
{
    return kvo::os::FileSystem::getDocumentsDirectory();
}

kvo::os::WindowsPath getCommonDataDirectory(uint16_t moduleId)
{
    // Held until the return, so concurrent callers make the folder lookup and the translation one
    // at a time.
    kvo::os::MutexLock guard(commonDataLock());
    kvo::os::WindowsPath folder = kvo::os::FileSystem::getCommonApplicationDataDirectory();
    // Module 2 gets a folder name that depends on what translate returns; 1, 3 and all other ids
    // share the company folder.
    if (moduleId == MainApplicationModuleId)
        folder.append(kvo::translate(kvo::getSoftwareModuleDisplayName(static_cast<int16_t>(moduleId))));
    else
        folder.append(companyFolderName());
    return folder;
}

} // namespace kvo::util
