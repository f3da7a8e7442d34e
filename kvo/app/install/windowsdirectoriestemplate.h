// kvo/app/install/windowsdirectoriestemplate.h
#pragma once

#include "kvo/base/array/wstringtemplate.h"
#include "kvo/os/windowspath.h"

#include <string>
#include <unordered_map>

namespace kvo::app::install {

// Resolves the folder placeholders of install-script paths ("$${PROGRAM_FILES}" and fifteen
// more) against the shell folders, read once at construction, and the installation folder.
class WindowsDirectoriesTemplate : public kvo::base::WStringTemplate
{
public:
    explicit WindowsDirectoriesTemplate(const kvo::os::WindowsPath& installationDirectory);

    // One pass of replacement; a result that is still relative lies below the installation
    // folder. The empty text gives the installation folder with the flag, else the empty path.
    // Each folder text is replaced once and kept, so many files in few folders cost little: the
    // placeholders' values must not change after the first call. Not for several threads at once.
    kvo::os::WindowsPath resolve(const kvo::os::WindowsPath& path, bool emptyGivesInstallationDirectory) const;

    const kvo::os::WindowsPath& getInstallationDirectory() const { return m_installationDirectory; }

private:
    // The kept folder results hold only for the placeholders set at construction.
    using WStringTemplate::setVariables;

    std::wstring substituteOnce(const std::wstring& text) const;

    kvo::os::WindowsPath m_installationDirectory;
    mutable std::unordered_map<std::wstring, std::wstring> m_resolvedFolders;
};

} // namespace kvo::app::install
