// kvo/util/archivemanifest.cpp
#include "kvo/util/archivemanifest.h"

#include "kvo/base/array/array.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/developmentphase.h"
#include "kvo/iid.h"
#include "kvo/os/platform/localtime.h"
#include "kvo/releasestate.h"
#include "kvo/stringconverter.h"
#include "kvo/versionarrays.h"
#include "kvo/base/storage/writer.h"
#include "kvo/productversionregistry.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"
#include "kvo/versionlines.h"

namespace kvo::util {

const kvo::ProductVersion& ArchiveManifest::getNullProductVersion()
{
    // Built on the first call and shared by every caller, who gets a reference to this one object;
    // fillArray compares with it by value.
    static const kvo::ProductVersion none(0, kvo::VersionNumber(), 0, 0, 0, 0);
    return none;
}

// m_modules starts null, which means "not built yet" and not "no modules". The data version starts
// at the first one, so updateDataVrm can raise it from there.
ArchiveManifest::ArchiveManifest()
    : m_dataVrm(kvo::firstDataVersion()),
      m_scdVersion(kvo::currentDataVersion()),
      m_usedSoftware(getNullProductVersion())
{
}

ArchiveManifest::~ArchiveManifest() = default;

void ArchiveManifest::updateDataVrm(const kvo::VersionNumber& version)
{
    if (m_dataVrm < version)
        m_dataVrm = version;
}

// Creation time, m_dataVrm, save path and last update text keep their values.
void ArchiveManifest::touch()
{
    m_modificationTime = kvo::AnsiTime();
    m_scdVersion = kvo::currentDataVersion();
    m_usedSoftware = kvo::getApplicationProductVersion();
    // Ends the life of any reference getModules has returned, and getModuleVersion throws until a
    // list exists again.
    m_modules.reset();
}

// Builds the list on the first call after construction or touch, so it is not const. The reference
// holds until touch or fromArray replaces the list.
const std::vector<kvo::SoftwareModule>& ArchiveManifest::getModules()
{
    if (!m_modules)
        m_modules.reset(kvo::getAllSoftwareModules().release());
    return *m_modules;
}

kvo::VersionNumber ArchiveManifest::getModuleVersion(int16_t moduleId) const
{
    // A const method cannot build the list as getModules does, so a missing one is a fatal error
    // and not an empty answer.
    if (!m_modules)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    for (const kvo::SoftwareModule& module : *m_modules)
        if (module.getId() == moduleId)
            return module.getVersion();
    return kvo::VersionNumber();
}

kvo::base::SmartItem<kvo::base::Array> ArchiveManifest::toArray()
{
    kvo::base::SmartItem<kvo::base::Array> array(new kvo::base::Array);
    fillArray(*array);
    return array;
}

namespace {

// The time goes out as the decimal text of an unsigned 32-bit number, which readTime parses back.
std::wstring timeText(const kvo::AnsiTime& time)
{
    return kvo::StringConverter::uintToWString(kvo::base::ValueConverter::int64ToUInt32(time.getTime(), false));
}

kvo::AnsiTime readTime(kvo::base::Array& array, const std::wstring& key)
{
    // The stored type tells the two formats apart: a UInt is the older packed local time, a text
    // is the plain number timeText writes.
    if (array.getType(key) == kvo::base::ValueTypeCode::UInt)
        return kvo::AnsiTime(ArchiveManifest::unpackLocalTime(array.getUInt(key)));
    return kvo::AnsiTime(kvo::StringConverter::wstringToUInt(array.getWString(key)));
}

} // namespace

// Optional keys are written only when they have a value, and fromArray has a fallback for each of
// them. The other keys are always there.
void ArchiveManifest::fillArray(kvo::base::Array& array)
{
    const kvo::Iid& none = kvo::Iid::none();
    array.addWString(L"creationTime", timeText(m_creationTime), none);
    array.addWString(L"modificationTime", timeText(m_modificationTime), none);
    array.addArray(L"modules", kvo::softwareModulesToArray(getModules()), none);
    array.addArray(L"dataVrm", kvo::versionNumberToArray(m_dataVrm), none);
    array.addArray(L"scdVersion", kvo::versionNumberToArray(m_scdVersion), none);
    if (!(m_usedSoftware == getNullProductVersion())) {
        // The product's version is not stored here; fromArray looks it up by moduleId in the
        // modules list.
        kvo::base::SmartItem<kvo::base::Array> used(new kvo::base::Array);
        // The cast keeps a negative id within 16 bits: -1 is stored as 65535, and fromArray casts
        // it back to -1.
        used->addUInt(L"moduleId", static_cast<uint16_t>(m_usedSoftware.getProductId()), none);
        used->addWString(L"developmentPhase", kvo::DevelopmentPhase::toInternalWString(
                             static_cast<kvo::DevelopmentPhase::Enum>(m_usedSoftware.getDevelopmentPhase())), none);
        used->addWString(L"releaseState", kvo::ReleaseState::toInternalWString(
                             static_cast<kvo::ReleaseState::Enum>(m_usedSoftware.getReleaseState())), none);
        used->addUInt(L"copyrightBeginYear", m_usedSoftware.getFirstYear(), none);
        used->addUInt(L"copyrightEndYear", m_usedSoftware.getLastYear(), none);
        array.addArray(L"usedSoftware", used, none);
    }
    if (!m_savePath.toWString().empty())
        array.addWString(L"savePath", m_savePath.toWString(), none);
    if (!m_lastUpdate.empty())
        array.addWString(L"lastUpdate", m_lastUpdate, none);
}

// Example: 5364123 has bit 0 set and 2682061 seconds above it. That is 31 days and 01:01:01, so
// month 1 and day 1: 1 February 1970, 01:01:01, daylight saving time.
int64_t ArchiveManifest::unpackLocalTime(uint32_t packed)
{
    const uint32_t seconds = packed >> 1;
    const uint32_t days = seconds / 86400;
    const uint32_t months = days / 31;
    std::tm fields{};
    fields.tm_isdst = static_cast<int>(packed & 1);
    fields.tm_sec = static_cast<int>(seconds % 60);
    fields.tm_min = static_cast<int>((seconds / 60) % 60);
    fields.tm_hour = static_cast<int>((seconds / 3600) % 24);
    // The days left after whole 31-day months count from 0, while tm_mday counts from 1.
    fields.tm_mday = static_cast<int>(days - 31 * months + 1);
    fields.tm_mon = static_cast<int>(months % 12);
    // tm_year counts from 1900, so 70 stands for 1970. The 31 bits of seconds reach at most month
    // 801, which gives 136, the year 2036.
    fields.tm_year = static_cast<int>(70 + months / 12);
    return kvo::os::platform::fromLocalTime(fields);
}

void ArchiveManifest::fromArray(const kvo::base::Array& source, bool)
{
    // Lookups fill the Array's identifier cache; the tree itself is not changed.
    kvo::base::Array& array = const_cast<kvo::base::Array&>(source);
    m_creationTime = readTime(array, L"creationTime");
    m_modificationTime = readTime(array, L"modificationTime");
    // The list must be filled before usedSoftware is read, because getModuleVersion below throws
    // without one.
    m_modules = std::make_unique<std::vector<kvo::SoftwareModule>>();
    kvo::readSoftwareModules(*m_modules, *array.getArray(L"modules"));
    m_dataVrm = kvo::readVersionNumber(*array.getArray(L"dataVrm"));
    // A record without scdVersion takes the data version just read, so m_dataVrm has to come
    // first.
    m_scdVersion = array.contains(L"scdVersion") ? kvo::readVersionNumber(*array.getArray(L"scdVersion")) : m_dataVrm;
    if (array.contains(L"usedSoftware")) {
        kvo::base::Array& used = *array.getArray(L"usedSoftware");
        // An id that does not fit 16 bits counts as 0, so that the cast below cannot cut it down
        // to some other module's id.
        uint32_t productId = used.getUInt(L"moduleId", 0);
        if (productId > 65535)
            productId = 0;
        const std::wstring phaseName =
            used.getWString(L"developmentPhase", kvo::DevelopmentPhase::toInternalWString(kvo::DevelopmentPhase::PreAlpha));
        // A name that is not known gives 0 and never reaches fromInternalWString; a missing key
        // gives the name of PreAlpha. The release state below works the same way.
        const int phase = kvo::DevelopmentPhase::isInternalWString(phaseName)
            ? kvo::DevelopmentPhase::fromInternalWString(phaseName) : 0;
        const std::wstring stateName =
            used.getWString(L"releaseState", kvo::ReleaseState::toInternalWString(kvo::ReleaseState::None));
        const int state = kvo::ReleaseState::isInternalWString(stateName)
            ? kvo::ReleaseState::fromInternalWString(stateName) : 0;
        uint32_t firstYear = used.getUInt(L"copyrightBeginYear", 0);
        uint32_t lastYear = used.getUInt(L"copyrightEndYear", 0);
        // 65534 is the highest year kept. Anything above becomes 0, so the casts to 16 bits lose
        // nothing.
        if (firstYear >= 65535)
            firstYear = 0;
        if (lastYear >= 65535)
            lastYear = 0;
        const auto id = static_cast<int16_t>(productId);
        m_usedSoftware = kvo::ProductVersion(id, getModuleVersion(id), static_cast<uint16_t>(firstYear),
                                             static_cast<uint16_t>(lastYear), phase, state);
    } else {
        // Without a stored product the record is taken to come from this application's product, in
        // the version the modules list gives for it. completeLegacyProductVersion gets that object
        // to change before it is stored.
        const int16_t id = kvo::getApplicationProductVersion().getProductId();
        kvo::ProductVersion used(id, getModuleVersion(id), 0, 0, 0, 0);
        kvo::completeLegacyProductVersion(used);
        m_usedSoftware = used;
    }
    // A missing key resets the member to empty, so nothing from an earlier read stays behind.
    m_savePath = kvo::os::WindowsPath(array.getWString(L"savePath", std::wstring()));
    m_lastUpdate = array.getWString(L"lastUpdate", std::wstring());
}

// Like fillArray, this builds the module list when there is none. The used product, the save path
// and the last update text are not printed.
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
