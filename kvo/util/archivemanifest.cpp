// kvo/util/archivemanifest.cpp
#include "kvo/util/archivemanifest.h"

#include "kvo/base/smartbase.h"
#include "kvo/base/writer.h"
#include "kvo/productversionregistry.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"
#include "kvo/versionlines.h"

namespace kvo::util {

const kvo::ProductVersion& ArchiveManifest::getNullProductVersion()
{
    static const kvo::ProductVersion none(0, kvo::VersionNumber(), 0, 0, 0, 0);
    return none;
}

ArchiveManifest::ArchiveManifest()
    : m_dataVrm(kvo::firstDataVersion),
      m_scdVersion(kvo::currentDataVersion),
      m_usedSoftware(getNullProductVersion())
{
}

ArchiveManifest::~ArchiveManifest() = default;

void ArchiveManifest::updateDataVrm(const kvo::VersionNumber& version)
{
    if (m_dataVrm < version)
        m_dataVrm = version;
}

void ArchiveManifest::touch()
{
    m_modificationTime = kvo::AnsiTime();
    m_scdVersion = kvo::currentDataVersion;
    m_usedSoftware = kvo::getApplicationProductVersion();
    m_modules.reset();
}

const std::vector<kvo::SoftwareModule>& ArchiveManifest::getModules()
{
    if (!m_modules)
        m_modules.reset(kvo::getAllSoftwareModules().release());
    return *m_modules;
}

kvo::VersionNumber ArchiveManifest::getModuleVersion(int16_t moduleId) const
{
    if (!m_modules)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    for (const kvo::SoftwareModule& module : *m_modules)
        if (module.getId() == moduleId)
            return module.getVersion();
    return kvo::VersionNumber();
}

void ArchiveManifest::toText(kvo::base::TextWriter& writer)
{
    const std::wstring end = L"\r\n";
    writer << std::wstring(L"ArchiveManifest") << end;
    writer << std::wstring(L"Creation Time: ") << kvo::translate(m_creationTime.toDisplayText()) << end;
    writer << std::wstring(L"Modification Time: ") << kvo::translate(m_modificationTime.toDisplayText()) << end;
    writer << std::wstring(L"Modules:") << end;
    for (const kvo::SoftwareModule& module : getModules())
        writer << std::wstring(L"- ") << kvo::translate(module.toWString(2)) << end;
    writer << std::wstring(L"Stored Target Data Version (STD): ") << m_dataVrm.toWString() << end;
    writer << std::wstring(L"Stored Current Data Version (SCD): ") << m_scdVersion.toWString() << end;
}

} // namespace kvo::util
