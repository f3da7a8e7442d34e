// kvo/app/install/windowsdirectoriestemplate.h
#pragma once

#include "kvo/base/array/wstringtemplate.h"
#include "kvo/os/windowspath.h"

namespace kvo::app::install {

// Resolves the folder placeholders of install-script paths ("$${PROGRAM_FILES}" and fifteen
// more) against the shell folders, read once at construction, and the installation folder.
class WindowsDirectoriesTemplate : public kvo::base::WStringTemplate
{
public:
    explicit WindowsDirectoriesTemplate(const kvo::os::WindowsPath& installationDirectory);

    // One pass of replacement; a result that is still relative lies below the installation
    // folder. The empty text gives the installation folder with the flag, else the empty path.
    kvo::os::WindowsPath resolve(const kvo::os::WindowsPath& path, bool emptyGivesInstallationDirectory) const;

    const kvo::os::WindowsPath& getInstallationDirectory() const { return m_installationDirectory; }

private:
    kvo::os::WindowsPath m_installationDirectory;
};

} // namespace kvo::app::install
