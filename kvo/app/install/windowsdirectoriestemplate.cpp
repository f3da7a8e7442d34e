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
    const std::wstring text = path.toWString();
    if (text.empty())
        return emptyGivesInstallationDirectory ? m_installationDirectory : kvo::os::WindowsPath();
    const kvo::os::WindowsPath result(substituteOnce(text));
    if (result.isAbsolute())
        return result;
    return m_installationDirectory + result;
}

std::wstring WindowsDirectoriesTemplate::substituteOnce(const std::wstring& text) const
{
    // Every placeholder begins with "$" and holds no "\", and substitute's markers hold "%". So a
    // last component free of "$", "@", "%" and the markers' private character takes no part in a
    // replacement, nor in the choice of marker: the text's result is its folder's result followed
    // by that component. Anything else goes through substitute whole.
    const size_t separator = text.rfind(L'\\');
    const size_t nameStart = separator == std::wstring::npos ? 0 : separator;
    if (text.find_first_of(L"$@%\xE002", nameStart) != std::wstring::npos)
        return substitute(text, 1);
    const std::wstring folder = text.substr(0, nameStart);
    auto resolved = m_resolvedFolders.find(folder);
    if (resolved == m_resolvedFolders.end())
        resolved = m_resolvedFolders.emplace(folder, substitute(folder, 1)).first;
    std::wstring result;
    result.reserve(resolved->second.size() + text.size() - nameStart);
    result.append(resolved->second).append(text, nameStart, std::wstring::npos);
    return result;
}

} // namespace kvo::app::install
