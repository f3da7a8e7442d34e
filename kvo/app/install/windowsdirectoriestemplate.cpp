// kvo/app/install/windowsdirectoriestemplate.cpp
#include "kvo/app/install/windowsdirectoriestemplate.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/os/platform/shellfolders.h"

namespace kvo::app::install {

namespace {

namespace platform = kvo::os::platform;

struct Placeholder
{
    const wchar_t* text;
    int csidl;
};

const Placeholder placeholders[] = {
    {L"$${WINDOWS}", platform::CsidlWindows},
    {L"$${SYSTEM}", platform::CsidlSystem},
    {L"$${APPDATA}", platform::CsidlAppData},
    {L"$${COMMON_APPDATA}", platform::CsidlCommonAppData},
    {L"$${DESKTOP}", platform::CsidlDesktopDirectory},
    {L"$${COMMON_DESKTOP}", platform::CsidlCommonDesktopDirectory},
    {L"$${STARTUP}", platform::CsidlStartup},
    {L"$${COMMON_STARTUP}", platform::CsidlCommonStartup},
    {L"$${STARTMENU}", platform::CsidlStartMenu},
    {L"$${COMMON_STARTMENU}", platform::CsidlCommonStartMenu},
    {L"$${PROGRAMS}", platform::CsidlPrograms},
    {L"$${COMMON_PROGRAMS}", platform::CsidlCommonPrograms},
    {L"$${PROGRAM_FILES}", platform::CsidlProgramFiles},
    {L"$${DOCUMENTS}", platform::CsidlPersonal},
    {L"$${COMMON_DOCUMENTS}", platform::CsidlCommonDocuments},
    {L"$${SENDTO}", platform::CsidlSendTo},
};

} // namespace

WindowsDirectoriesTemplate::WindowsDirectoriesTemplate(const kvo::os::WindowsPath& installationDirectory)
    : m_installationDirectory(installationDirectory)
{
    kvo::base::SmartItem<kvo::base::Array> variables(new kvo::base::Array);
    for (const Placeholder& placeholder : placeholders) {
        std::wstring folder;
        // A folder the shell cannot name stays undefined; its placeholder is then left in place.
        if (platform::getShellFolder(placeholder.csidl, folder))
            variables->addWString(placeholder.text, folder, kvo::Iid::none());
    }
    setVariables(variables.get());
}

kvo::os::WindowsPath WindowsDirectoriesTemplate::resolve(const kvo::os::WindowsPath& path,
                                                        bool emptyGivesInstallationDirectory) const
{
    if (path.toWString().empty())
        return emptyGivesInstallationDirectory ? m_installationDirectory : kvo::os::WindowsPath();
    const kvo::os::WindowsPath result(substitute(path.toWString(), 1));
    if (result.isAbsolute())
        return result;
    return m_installationDirectory + result;
}

} // namespace kvo::app::install
