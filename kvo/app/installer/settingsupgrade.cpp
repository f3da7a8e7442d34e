// kvo/app/installer/settingsupgrade.cpp
#include "kvo/app/installer/settingsupgrade.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/upgradecandidate.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/loglocation.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/drives.h"
#include "kvo/util/archive.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/util/messages.h"

#include <string>

namespace kvo::app::installer {

using kvo::base::SmartItem;
using kvo::os::FileSystem;
using kvo::os::WindowsPath;

namespace {

constexpr uint16_t ProductModuleId = 2;

WindowsPath normalized(WindowsPath path)
{
    path.normalize();
    return path;
}

WindowsPath nameOf(const WindowsPath& path)
{
    WindowsPath name;
    name.setToNameOf(path);
    return name;
}

// Copies a companion file when it exists and is not the target itself.
void copyCompanion(const WindowsPath& source, const WindowsPath& target, const Reader& reader)
{
    if (source != target && isRegularFile(source))
        copyRegularFile(source, target, true, reader);
}

// The user options and, in reader, on whose behalf the files they name are taken over: judged
// again here, on the options read now.
SmartItem<kvo::base::Array> readUserSettings(const WindowsPath& folder, Reader& reader)
{
    const kvo::LogLocation location = KVO_HERE(FNC_upgradeSettings, CLS_SettingsUpgrade);
    const WindowsPath archivePath = folder + std::wstring(UserOptionsFileName);
    const SmartItem<kvo::base::StreamBase> contents = openUserOptions(archivePath, reader, location);
    SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(archivePath, contents, kvo::util::Archive::ReadOnly));
    SmartItem<kvo::base::Array> settings = archive->readArray(UserSettingsEntryName, 0, nullptr, nullptr, nullptr);
    // The settings file element must be there and be a path; damaged options stop here.
    readSettingsFilePath(*archive, archivePath);
    archive->close();  // read completely before a new archive may replace it
    return settings;
}

// The archive is made in memory and written as a new file that replaces the old one whole.
void writeUserSettings(const kvo::os::platform::HeldFolder& targetFolder, const WindowsPath& targetDirectory,
                       const SmartItem<kvo::base::Array>& settings)
{
    const kvo::LogLocation location = KVO_HERE(FNC_upgradeSettings, CLS_SettingsUpgrade);
    const WindowsPath archivePath = targetDirectory + std::wstring(UserOptionsFileName);
    SmartItem<kvo::base::MemoryStream> contents(new kvo::base::MemoryStream(64 * 1024));
    {
        SmartItem<kvo::util::EncryptedZipArchive> archive(new kvo::util::EncryptedZipArchive(
            archivePath, SmartItem<kvo::base::StreamBase>(contents.get()), kvo::util::Archive::Create));
        archive->setModuleId(ProductModuleId);
        archive->setSavePath(archivePath);
        archive->writeArray(UserSettingsEntryName, settings);
        archive->close();
    }
    const SmartItem<kvo::base::StreamBase> output =
        openToWrite(targetFolder, UserOptionsFileName, true, location);
    output->write(contents->getData(), static_cast<uint32_t>(contents->getDataSize()));
    output->close();
}

} // namespace

void SettingsUpgrade::upgradeSettings(const UpgradeCandidate* candidate, int upgradeChoice, int cmmChoice,
                                      const WindowsPath& targetDirectory)
{
    // The target lies below the product folder, where every user may write: it is made and held
    // from there, and everything written into it goes through that descriptor.
    const HeldPlace target = placeToWrite(targetDirectory + std::wstring(UserOptionsFileName), WindowsPath(),
                                          KVO_HERE(FNC_upgradeSettings, CLS_SettingsUpgrade));
    if (upgradeChoice == Ignore) {
        target.folder.removeFile(UserOptionsFileName);
        target.folder.removeFile(UserInterfaceFileName);
        return;
    }
    if (!candidate)
        return;

    SmartItem<kvo::base::Array> settings;
    WindowsPath oldUserInterface;
    Reader reader;
    if (candidate->isLegacy()) {
        deleteQuietly(candidate->getFolder() + std::wstring(L"language.switch"));
        deleteQuietly(candidate->getFolder() + std::wstring(L"Orlane for Talvor.settings"));
        settings = SmartItem<kvo::base::Array>(new kvo::base::Array);
        settings->addStorable(SettingsFileIdentifier,
                              SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(
                                  candidate->getSettingsFile())),
                              kvo::Iid::none());
    } else {
        if (candidate->getState() != UpgradeCandidate::Usable)
            return;
        settings = readUserSettings(candidate->getFolder(), reader);
        oldUserInterface = candidate->getFolder() + std::wstring(UserInterfaceFileName);
    }

    // What the owner of the options could not read stops the upgrade before anything is written.
    if (reader.checks() && !oldUserInterface.toWString().empty() && isRegularFile(oldUserInterface))
        checkReadable(oldUserInterface, reader);
    const WindowsPath oldSettings = normalized(candidate->getSettingsFile());
    WindowsPath newSettings = normalized(targetDirectory + nameOf(candidate->getSettingsFile()));
    if (cmmChoice == Activate)
        newSettings = oldSettings;
    if (newSettings != oldSettings) {
        // Both files are taken over, or neither: the companion is checked before the first copy.
        checkSettingsReadable(oldSettings, reader);
        copyRegularFile(oldSettings, newSettings, false, reader);
        copyCompanion(companionOf(oldSettings), companionOf(newSettings), reader);
    }
    settings->setStorable(SettingsFileIdentifier,
                          SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(newSettings)),
                          kvo::Iid::none());
    writeUserSettings(target.folder, targetDirectory, settings);

    if (!oldUserInterface.toWString().empty())
        copyCompanion(normalized(oldUserInterface),
                      normalized(targetDirectory + std::wstring(UserInterfaceFileName)), reader);
}

} // namespace kvo::app::installer
