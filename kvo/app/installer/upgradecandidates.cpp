// kvo/app/installer/upgradecandidates.cpp
#include "kvo/app/installer/upgradecandidates.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/autopointer.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/productversiontext.h"
#include "kvo/releasestate.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"
#include "kvo/util/archive.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/versionlines.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvo::app::installer {

using kvo::base::SmartItem;
using kvo::os::FileSystem;
using kvo::os::WindowsPath;

namespace {

constexpr int16_t ProductId = 2;

// How deep below the product folder, and how many entries, the search looks at: every user
// may write there.
constexpr int MaximumDepth = 32;
constexpr size_t MaximumEntries = 100000;

using HeldWay = std::vector<const kvo::os::platform::HeldFolder*>;

// The state of a user-options archive's settings file; settingsFile is set when it was found,
// reader to the user options' reader (userdatafiles.h). Whoever may write below the product
// folder may name any file there: one its reader could not read is no settings file of theirs,
// and neither is one whose companions they could not read.
int examineUserOptions(const HeldWay& way, const std::wstring& name, const WindowsPath& folder,
                       WindowsPath& settingsFile, Reader& reader)
{
    const kvo::LogLocation location = KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate);
    const WindowsPath archivePath = folder + name;
    const kvo::os::platform::HeldFolder& held = *way.back();
    const SmartItem<kvo::base::StreamBase> contents = openToRead(held, name, location);
    reader = readerOfUserOptions(*contents, way, location);
    SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(archivePath, contents, kvo::util::Archive::ReadOnly));
    kvo::util::ArchiveManifest* manifest = archive->getManifest();
    if (!manifest || kvo::currentDataVersion() < manifest->getDataVrm())
        return UpgradeCandidate::LocationUnknown;
    WindowsPath path = readSettingsFilePath(*archive, archivePath);
    archive->close();
    if (!path.isAbsolute())
        path = folder + path;
    checkStaysInItsFolder(path);
    switch (kindOf(path, reader)) {
    case kvo::os::platform::EntryKind::Missing:
        settingsFile = path;
        return UpgradeCandidate::NotFound;
    case kvo::os::platform::EntryKind::RegularFile: {
        checkSettingsReadable(path, reader);
        const WindowsPath userInterface = folder + std::wstring(UserInterfaceFileName);
        if (reader.checks() && isRegularFile(userInterface))
            checkReadable(userInterface, reader);
        settingsFile = path;
        return UpgradeCandidate::Usable;
    }
    default:
        return UpgradeCandidate::LocationUnknown;
    }
}

void addDataFolderCandidate(UpgradeCandidates::List& candidates, const WindowsPath& productFolder,
                            const HeldWay& way, const std::wstring& relativeFolder, const std::wstring& name)
{
    WindowsPath folderName;
    folderName.setToNameOf(WindowsPath(relativeFolder));
    AutoPointer<ProductVersion> version;
    try {
        version = parseProductVersion(folderName.toWString(), ProductId, 2008, 2008);
    } catch (const kvo::Exception&) {
        return;  // a name such as "1.5.0-3 RC1" is no version a release could have written
    }
    if (!version)
        return;
    const WindowsPath folder = productFolder + relativeFolder;
    WindowsPath settingsFile;
    Reader reader;
    int state = UpgradeCandidate::LocationUnknown;
    try {
        state = examineUserOptions(way, name, folder, settingsFile, reader);
    } catch (const kvo::Exception&) {
        state = UpgradeCandidate::LocationUnknown;
    }
    if (state == UpgradeCandidate::LocationUnknown)
        settingsFile = WindowsPath();
    try {
        candidates.emplace_back(false, folder, state, settingsFile, *version, reader);
    } catch (const kvo::Exception&) {
        // A settings file whose time cannot be read is left out.
    }
}

// Walks the folders below the last one of the way, each reached from its parent's descriptor
// without following a link, and examines every user-options archive on the way.
void searchFolder(UpgradeCandidates::List& candidates, const WindowsPath& productFolder, HeldWay& way,
                  const std::wstring& relative, int depth, size_t& visited)
{
    const kvo::os::platform::HeldFolder& held = *way.back();
    std::vector<kvo::os::platform::FolderEntry> entries;
    if (visited >= MaximumEntries || !held.list(entries, MaximumEntries - visited))
        return;
    for (const kvo::os::platform::FolderEntry& entry : entries) {
        if (++visited > MaximumEntries)
            return;
        if (entry.kind == kvo::os::platform::EntryKind::Folder) {
            kvo::os::platform::HeldFolder below;
            if (depth < MaximumDepth && held.openBelow(entry.name, false, below)) {
                way.push_back(&below);
                searchFolder(candidates, productFolder, way,
                             relative.empty() ? entry.name : relative + L"\\" + entry.name, depth + 1, visited);
                way.pop_back();
            }
            continue;
        }
        if (!relative.empty() && FileSystem::matchesWildcard(entry.name.c_str(), L"*.uopt"))
            addDataFolderCandidate(candidates, productFolder, way, relative, entry.name);
    }
}

} // namespace

WindowsPath UpgradeCandidates::getProductDataDirectory()
{
    return FileSystem::getCommonApplicationDataDirectory() + translate(getSoftwareModuleDisplayName(ProductId));
}

WindowsPath UpgradeCandidates::getTargetDataDirectory()
{
    return getProductDataDirectory() + translate(getSoftwareModuleVersion(ProductId).toText(0, std::wstring()))
           + translate(getProductVersionOfModule(ProductId).toWString(1));
}

ProductVersion UpgradeCandidates::getInstalledDataVersion()
{
    // Layout 1 drops the build of a release, so the installed version compares as its folder
    // name reads back, never as the full version.
    const ProductVersion& installed = getProductVersionOfModule(ProductId);
    AutoPointer<ProductVersion> read;
    try {
        read = parseProductVersion(translate(installed.toWString(1)), ProductId, 2008, 2008);
    } catch (const kvo::Exception&) {
    }
    return read ? *read : installed;
}

UpgradeCandidates::List UpgradeCandidates::findCandidates(const WindowsPath& installationDirectory)
{
    List candidates;
    const WindowsPath legacyFile = installationDirectory + std::wstring(L"Settings.cmm");
    if (isRegularFile(legacyFile)) {
        try {
            candidates.emplace_back(true, installationDirectory, UpgradeCandidate::Usable, legacyFile,
                                    ProductVersion(ProductId, VersionNumber(1, 2, 0, 0), 2008, 2008,
                                                   DevelopmentPhase::Gamma, ReleaseState::None));
        } catch (const kvo::Exception&) {
        }
    }

    const WindowsPath productFolder = getProductDataDirectory();
    if (!FileSystem::isDirectory(productFolder))
        return candidates;
    // Every user may write below the product folder: it is held open, and a folder that cannot
    // be opened without following a link is passed over.
    try {
        const kvo::os::platform::HeldFolder held =
            openProductFolder(KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
        size_t visited = 0;
        HeldWay way{&held};
        searchFolder(candidates, productFolder, way, std::wstring(), 0, visited);
    } catch (const kvo::Exception&) {
    }
    return candidates;
}

bool UpgradeCandidates::needsDecision(const List& candidates)
{
    if (candidates.empty())
        return false;
    List sorted = candidates;
    std::sort(sorted.begin(), sorted.end(), isPreferredVersion);
    const UpgradeCandidate best = sorted.front();
    std::sort(sorted.begin(), sorted.end(), isHigherVersion);
    const UpgradeCandidate highest = sorted.front();
    std::sort(sorted.begin(), sorted.end(), isNewerFile);
    const UpgradeCandidate& newest = sorted.front();

    // Only settings of the version being installed are taken over without asking.
    const ProductVersion installed = getInstalledDataVersion();
    if (best.getVersion() != installed)
        return true;
    if (candidates.size() == 1 && best.getState() == UpgradeCandidate::Usable)
        return false;
    WindowsPath settingsFolder;
    settingsFolder.setToDirectoryOf(newest.getSettingsFile());
    const bool inItsOwnFolder = !newest.getSettingsFile().toWString().empty() && settingsFolder == newest.getFolder();
    return !(inItsOwnFolder && best.getVersion() == highest.getVersion() && best.getVersion() == newest.getVersion()
             && newest.getState() == UpgradeCandidate::Usable);
}

bool UpgradeCandidates::isNewerFile(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    if (!a.getFileTime().isValid())
        return false;
    if (!b.getFileTime().isValid())
        return true;
    return a.getFileTime().compare(b.getFileTime()) > 0;
}

bool UpgradeCandidates::isHigherVersion(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    return b.getVersion() < a.getVersion();
}

bool UpgradeCandidates::isPreferredVersion(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    const ProductVersion installed = getInstalledDataVersion();
    const bool aNewer = installed < a.getVersion();
    const bool bNewer = installed < b.getVersion();
    if (aNewer)
        return bNewer && b.getVersion() < a.getVersion();
    return bNewer || b.getVersion() < a.getVersion();
}

} // namespace kvo::app::installer
