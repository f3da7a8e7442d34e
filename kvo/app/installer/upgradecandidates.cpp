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
#include "kvo/os/directoryparser.h"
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

namespace kvo::app::installer {

using kvo::base::SmartItem;
using kvo::os::FileSystem;
using kvo::os::WindowsPath;

namespace {

constexpr int16_t ProductId = 2;

// The state of a user-options archive's settings file; settingsFile is set when it was found.
int examineUserOptions(const WindowsPath& archivePath, const WindowsPath& folder, WindowsPath& settingsFile)
{
    if (!isRegularFile(archivePath))
        return UpgradeCandidate::LocationUnknown;
    SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(archivePath, kvo::util::Archive::ReadOnly, false));
    kvo::util::ArchiveManifest* manifest = archive->getManifest();
    if (!manifest || kvo::currentDataVersion() < manifest->getDataVrm())
        return UpgradeCandidate::LocationUnknown;
    WindowsPath path = readSettingsFilePath(*archive, archivePath);
    archive->close();
    if (!path.isAbsolute())
        path = folder + path;
    checkStaysInItsFolder(path);
    if (FileSystem::getFileAttributes(path) == FileSystem::InvalidFileAttributes) {
        settingsFile = path;
        return UpgradeCandidate::NotFound;
    }
    if (!isRegularFile(path))
        return UpgradeCandidate::LocationUnknown;
    settingsFile = path;
    return UpgradeCandidate::Usable;
}

void addDataFolderCandidate(UpgradeCandidates::List& candidates, const WindowsPath& productFolder,
                            const WindowsPath& entry)
{
    WindowsPath entryFolder;
    entryFolder.setToDirectoryOf(entry);
    WindowsPath folderName;
    folderName.setToNameOf(entryFolder);
    AutoPointer<ProductVersion> version;
    try {
        version = parseProductVersion(folderName.toWString(), ProductId, 2008, 2008);
    } catch (const kvo::Exception&) {
        return;  // a name such as "1.5.0-3 RC1" is no version a release could have written
    }
    if (!version)
        return;
    const WindowsPath folder = productFolder + entryFolder;
    WindowsPath settingsFile;
    int state = UpgradeCandidate::LocationUnknown;
    try {
        state = examineUserOptions(productFolder + entry, folder, settingsFile);
    } catch (const kvo::Exception&) {
        state = UpgradeCandidate::LocationUnknown;
    }
    if (state == UpgradeCandidate::LocationUnknown)
        settingsFile = WindowsPath();
    try {
        candidates.emplace_back(false, folder, state, settingsFile, *version);
    } catch (const kvo::Exception&) {
        // A settings file whose time cannot be read is left out.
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
    // Every user may write below the product folder: a folder that cannot be listed (a name the
    // system's paths cannot spell, for one) ends the search with what was found so far.
    try {
        SmartItem<kvo::util::FileArchive> folderArchive(new kvo::util::FileArchive(productFolder, 0));
        std::unique_ptr<kvo::os::DirectoryIterator> entries(
            folderArchive->createParser(WindowsPath(L"."), L"*.uopt", true));
        for (; !entries->isEnd(); ++*entries) {
            if (entries->getParser().isDirectory())
                continue;
            addDataFolderCandidate(candidates, productFolder, **entries);
        }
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
