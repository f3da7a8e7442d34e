// kvo/app/installer/userdatafiles.cpp
#include "kvo/app/installer/userdatafiles.h"

#include "kvo/app/installer/messages.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/messages.h"

#include <string>

namespace kvo::app::installer {

using kvo::os::FileSystem;
using kvo::os::WindowsPath;

const wchar_t* const UserOptionsFileName = L"OfTv.uopt";
const wchar_t* const UserInterfaceFileName = L"OfTv.uiset";
const wchar_t* const UserSettingsEntryName = L"UserSettings.xml";
const wchar_t* const SettingsFileIdentifier = L"0008:0002";

namespace {

// Attribute bit of a symbolic link.
constexpr uint32_t AttributeReparsePoint = 0x400;

} // namespace

bool isRegularFile(const WindowsPath& path)
{
    const uint32_t attributes = FileSystem::getFileAttributes(path);
    return attributes != FileSystem::InvalidFileAttributes
           && (attributes & (FileSystem::AttributeDirectory | AttributeReparsePoint)) == 0;
}

WindowsPath readSettingsFilePath(kvo::util::Archive& archive, const WindowsPath& archivePath)
{
    const kvo::base::SmartItem<kvo::base::Array> settings =
        archive.readArray(UserSettingsEntryName, 0, nullptr, nullptr, nullptr);
    const kvo::base::SmartItem<kvo::base::Storable> stored = settings->getStorable(SettingsFileIdentifier);
    auto* path = dynamic_cast<kvo::base::StorableWindowsPath*>(stored.get());
    if (!path)
        throw makeException(msg::UnexpectedEntryClass,
                            {toNoTranslateText(std::wstring(UserSettingsEntryName) + L" " + SettingsFileIdentifier),
                             kvo::os::toPathArgument(archivePath),
                             toNoTranslateText(stored ? stored->getClassName() : std::wstring()),
                             L"StorableWindowsPath"},
                            KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
    return path->getPath();
}

void checkNoLinkBelow(const WindowsPath& root, const WindowsPath& target, bool includeTarget,
                      const kvo::LogLocation& location)
{
    const std::wstring& outer = root.toWString();
    const std::wstring& inner = target.toWString();
    if (outer.empty() || inner.size() <= outer.size() + 1 || inner[outer.size()] != L'\\' ||
        root.compare(inner.substr(0, outer.size())) != 0)
        return;
    std::wstring link;
    if (kvo::os::platform::crossesLink(outer, inner.substr(outer.size() + 1), link, includeTarget))
        throw makeException(kvo::util::msg::PathPassesThroughLink, {toNoTranslateText(inner), toNoTranslateText(link)},
                            location);
}

void checkStaysInItsFolder(const WindowsPath& path)
{
    if (kvo::os::hasParentComponent(path.toWString()))
        throw makeException(msg::PathLeavesItsFolder, {kvo::os::toPathArgument(path)},
                            KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
}

void copyRegularFile(const WindowsPath& source, const WindowsPath& target, bool overwrite)
{
    if (!isRegularFile(source))
        throw makeException(msg::NotARegularFile, {kvo::os::toPathArgument(source)},
                            KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    // The platform's copy keeps the time, never writes through a link at the target and leaves
    // an existing target whole until the new copy is complete.
    FileSystem::copyFile(source, target, overwrite ? 0 : 1);
}

void deleteQuietly(const WindowsPath& path)
{
    try {
        FileSystem::deleteFile(path);
    } catch (const kvo::Exception&) {
    }
}

} // namespace kvo::app::installer
