// kvo/app/installer/upgradecandidate.cpp
#include "kvo/app/installer/upgradecandidate.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/loglocation.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/exception.h"
#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/serialnumber.h"
#include "kvo/notranslate.h"
#include "kvo/os/oserror.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/versionlines.h"

namespace kvo::app::installer {

using kvo::base::SmartItem;

// Settles a candidate's final state while it is being constructed. A candidate passed in as Usable
// has its settings file opened once, and that one stream supplies first the modification time and
// then the archive contents. Opening and timing failures leave the constructor, so no candidate
// exists, whereas kvo exceptions during the examination only turn the state into Corrupt or leave
// it at NewerVersion.
UpgradeCandidate::UpgradeCandidate(bool legacy, const kvo::os::WindowsPath& folder, int state,
                                   const kvo::os::WindowsPath& settingsFile, const kvo::ProductVersion& version)
    : UpgradeCandidate(legacy, folder, state, settingsFile, version, Reader())
{
}

UpgradeCandidate::UpgradeCandidate(bool legacy, const kvo::os::WindowsPath& folder, int state,
                                   const kvo::os::WindowsPath& settingsFile, const kvo::ProductVersion& version,
                                   const Reader& reader)
    : m_legacy(legacy), m_folder(folder), m_state(state), m_settingsFile(settingsFile), m_version(version)
{
    // The other states may come with an empty path, as LocationUnknown does from the folder
    // search, so nothing is opened. The invalid time makes isNewerFile sort these candidates
    // behind every dated one.
    if (m_state != Usable) {
        m_fileTime.setInvalid();
        return;
    }
    // Opened once, without following a link and without blocking: the time and the contents
    // examined are those of one file.
    const kvo::LogLocation location = KVO_HERE(FNC_UpgradeCandidate, CLS_UpgradeCandidate);
    const HeldPlace place = placeToRead(m_settingsFile, location, reader);
    const SmartItem<kvo::base::StreamBase> contents = openToRead(place.folder, place.name, location, reader);
    // Set before the examination, so a file found Corrupt or NewerVersion keeps a valid time and
    // can still sort as the newest.
    m_fileTime = kvo::AnsiTime(modifiedTimeOf(*contents));
    examineSettingsFile(contents);
}

void UpgradeCandidate::examineSettingsFile(const SmartItem<kvo::base::StreamBase>& contents)
{
    try {
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(m_settingsFile, contents, kvo::util::Archive::ReadOnly));
        kvo::util::ArchiveManifest* manifest = archive->getManifest();
        if (!manifest) {
            m_state = Corrupt;
            return;
        }
        if (kvo::currentDataVersion() < manifest->getDataVrm())
            m_state = NewerVersion;  // the serial number is still worth showing
        const SmartItem<kvo::base::Array> stored = archive->readArray(L"cmm.xml", 0, nullptr, nullptr, nullptr);
        // The cast gives null both for an empty result and for an object of another class. The
        // exception thrown then is caught below in this same method, and the serial number stays
        // empty.
        auto* record = dynamic_cast<kvo::mch::cmm::CmmPropertiesCtm*>(stored.get());
        if (!record)
            throw makeException(msg::UnexpectedEntryClass,
                                {L"cmm.xml", kvo::os::toPathArgument(m_settingsFile),
                                 toNoTranslateText(stored ? stored->getClassName() : std::wstring()),
                                 L"CmmPropertiesCtm"},
                                KVO_HERE(FNC_UpgradeCandidate, CLS_UpgradeCandidate));
        SmartItem<kvo::mch::cmm::CmmProperties> properties(new kvo::mch::cmm::CmmProperties);
        record->copyTo(*properties);
        m_serialNumber = properties->getSerialNumber().toWString();
    } catch (const kvo::Exception&) {
        // NewerVersion outlasts a later failure: an archive with a higher data version whose
        // cmm.xml cannot be read stays NewerVersion, while the same failure in a current one gives
        // Corrupt.
        if (m_state != NewerVersion)
            m_state = Corrupt;
    }
}

} // namespace kvo::app::installer
