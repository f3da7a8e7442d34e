// kvo/util/archivemanifest.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/windowspath.h"
#include "kvo/productversion.h"
#include "kvo/softwaremodule.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo::base {
class Array;
class TextWriter;
} // namespace kvo::base

namespace kvo::util {

// The "__manifest__.xml" record of an archive: when it was made and changed, which modules and
// data versions wrote it, which product wrote it last and where it was saved.
class ArchiveManifest
{
public:
    ArchiveManifest();
    virtual ~ArchiveManifest();
    ArchiveManifest(const ArchiveManifest&) = delete;
    ArchiveManifest& operator=(const ArchiveManifest&) = delete;

    // The data version only ever rises (build 0 counts above every build of its version).
    void updateDataVrm(const kvo::VersionNumber& version);
    void setSavePath(const kvo::os::WindowsPath& path) { m_savePath = path; }
    void setLastUpdate(const std::wstring& text) { m_lastUpdate = text; }
    // Marks the record as written by this program now; the module list is rebuilt on next use.
    void touch();

    // The modules that wrote the archive; made from the registered modules when there is none.
    const std::vector<kvo::SoftwareModule>& getModules();
    // The version of the first listed module with that id; 0.0.0.0 when none has it. The list
    // must exist.
    kvo::VersionNumber getModuleVersion(int16_t moduleId) const;

    const kvo::AnsiTime& getCreationTime() const { return m_creationTime; }
    const kvo::AnsiTime& getModificationTime() const { return m_modificationTime; }
    const kvo::VersionNumber& getDataVrm() const { return m_dataVrm; }
    const kvo::VersionNumber& getScdVersion() const { return m_scdVersion; }
    const kvo::ProductVersion& getUsedSoftware() const { return m_usedSoftware; }
    const kvo::os::WindowsPath& getSavePath() const { return m_savePath; }
    const std::wstring& getLastUpdate() const { return m_lastUpdate; }

    // The stored form: a new Array filled by fillArray.
    virtual kvo::base::SmartItem<kvo::base::Array> toArray();
    virtual void fillArray(kvo::base::Array& array);
    // Reads the stored form, also its older packed times; notify is not used.
    virtual void fromArray(const kvo::base::Array& array, bool notify);

    // Seconds since 1970 of an old packed local time: bit 0 daylight saving, the rest seconds
    // on a calendar of 31-day months from 1970.
    static int64_t unpackLocalTime(uint32_t packed);

    // The readable dump, one line per field, each ended by "\r\n".
    virtual void toText(kvo::base::TextWriter& writer);

    // The null product version: no product wrote the archive.
    static const kvo::ProductVersion& getNullProductVersion();

private:
    kvo::AnsiTime m_creationTime;
    kvo::AnsiTime m_modificationTime;
    std::unique_ptr<std::vector<kvo::SoftwareModule>> m_modules;
    kvo::VersionNumber m_dataVrm;
    kvo::VersionNumber m_scdVersion;
    kvo::ProductVersion m_usedSoftware;
    kvo::os::WindowsPath m_savePath;
    std::wstring m_lastUpdate;
};

} // namespace kvo::util
