// kvo/os/crashhandler.cpp
#include "kvo/os/crashhandler.h"

#include "kvo/exception.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/crashsignals.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/stackwalk.h"
#include "kvo/os/windowspath.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

#include <vector>

namespace kvo::os {

namespace {

#ifdef NDEBUG
constexpr char BuildType = 'R';
#else
constexpr char BuildType = 'D';
#endif

std::string executableName()
{
    std::wstring path;
    if (!platform::getModuleFileName(path))
        return std::string();
    return platform::toNativeText(path.substr(path.rfind(L'\\') + 1));
}

// Everything of the report that does not depend on the fault, taken now: the signal handler
// cannot ask the framework.
// The documents folder is held from now on: the report goes there, however the way to it
// changes before a crash. It is reached as a walk to write reaches a folder, and only a folder of
// the process's own user that no other user may write (unless sticky) is held: whoever owns or
// may write it, or owns a folder on the way, could move a file of ours in under the report's name
// and get the report appended.
platform::CrashReportSetup prepareReport(platform::HeldFolder& documents)
{
    platform::CrashReportSetup setup;
    const WindowsPath path = CrashHandler::getReportPath();
    WindowsPath folder;
    folder.setToDirectoryOf(path);
    WindowsPath name;
    name.setToNameOf(path);
    if (documents.openTop(folder.toWString(), platform::Walk::Writing, true)) {
        if (platform::walkRefusal(documents.descriptor(), platform::Walk::Sealed) == 0) {
            setup.reportFolder = documents.descriptor();
            setup.reportName = platform::lookupName(documents.descriptor(), platform::toNativeText(name.toWString()));
        } else {
            documents = platform::HeldFolder();   // refused: nothing is held for a report
        }
    }
    const AutoPointer<std::vector<SoftwareModule>> modules = getActiveSoftwareModules();
    for (const SoftwareModule& module : *modules)
        setup.moduleLines += platform::toNativeText(translate(module.toWString(2))) + "\r\n";
    setup.executableName = executableName();
    setup.osIdentifier = platform::getOsIdentifier();
    setup.buildType = BuildType;
    return setup;
}

} // namespace

struct CrashHandler::Body
{
    platform::AlternateSignalStack stack;
};

CrashHandler::CrashHandler()
{
    platform::HeldFolder documents;
    if (!platform::installCrashSignals(prepareReport(documents)))
        throw makeException(msg::CrashHandlerCouldNotBeInstalled, KVO_HERE(FNC_installCrashHandler, CLS_CrashHandler));
    m_body = std::make_unique<Body>();
}

CrashHandler::~CrashHandler() = default;

void CrashHandler::renewModuleSnapshot()
{
    platform::renewCrashModules();
}

WindowsPath CrashHandler::getReportPath()
{
    const std::wstring application =
        translate(getSoftwareModuleDisplayName(getApplicationProductVersion().getProductId()));
    WindowsPath path = FileSystem::getDocumentsDirectory();
    path.append(application + L" Diagnostics.log");
    return path;
}

std::wstring CrashHandler::getExceptionName(uint32_t code)
{
    return platform::fromNativeText(platform::exceptionName(code));
}

} // namespace kvo::os
