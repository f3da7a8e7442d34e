// kvo/base/parameters/text/fileparameterbase.cpp
#include "kvo/base/parameters/text/fileparameterbase.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/windowspath.h"

namespace kvo::base {

namespace {
// Holds the file rules of a path setting and applies them to a path: completing it, testing it on
// disk and preparing it for display. checkPath adds the default extension, applies the forced
// letter case, joins a relative path to its provider's base folder and then asks the file system.
// formatPathForDisplay also works from a provider's base folder but makes no existence check. The
// rules are set at construction, and both functions work on copies of the path they are given.
const std::wstring KeyDefaultFilterIndex = L"defaultFilterIndex";
const std::wstring KeyMustExist = L"mustExist";
const std::wstring KeyOverwritePrompt = L"overwritePrompt";
const std::wstring KeyCreatePrompt = L"createPrompt";
const std::wstring KeyEmptyAllowed = L"emptyAllowed";

// An empty path does not count as relative, so formatPathForDisplay does not turn it into the base
// folder.
bool isRelative(const kvo::os::WindowsPath& path)
{
    return !path.toWString().empty() && !path.isAbsolute();
}
} // namespace

FileParameterBase::FileParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable,
                                     bool visible, const std::wstring& description, const std::wstring& help,
                                     const std::wstring& owner, ValueType* defaultValue, int browseMode,
                                     int displayMode, const std::wstring& caption, const FileFilter& filter,
                                     int defaultFilterIndex, bool mustExist, bool overwritePrompt, bool createPrompt,
                                     bool emptyAllowed)
    : PathParameter(identifier, name, editable, visible, description, help, owner, defaultValue, browseMode, caption)
    , m_displayMode(displayMode)
    , m_filter(filter)
    , m_defaultFilterIndex(defaultFilterIndex)
    , m_mustExist(mustExist)
    , m_overwritePrompt(overwritePrompt)
    , m_createPrompt(createPrompt)
    , m_emptyAllowed(emptyAllowed)
{
}

FileParameterBase::FileParameterBase(const FileParameterBase& other) = default;

uint32_t FileParameterBase::getUid() const
{
    return Uid::FileParameterBase;
}

bool FileParameterBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::FileParameterBase || PathParameter::isSubclassOf(uid);
}

std::wstring FileParameterBase::getClassName() const
{
    return L"FileParameterBase";
}

void FileParameterBase::fillArray(Array& array)
{
    PathParameter::fillArray(array);
    const kvo::Iid none = kvo::Iid::none();
    array.addUInt(KeyDefaultFilterIndex, static_cast<uint32_t>(m_defaultFilterIndex), none);
    array.addBool(KeyMustExist, m_mustExist, none);
    array.addBool(KeyOverwritePrompt, m_overwritePrompt, none);
    array.addBool(KeyCreatePrompt, m_createPrompt, none);
    array.addBool(KeyEmptyAllowed, m_emptyAllowed, none);
}

void FileParameterBase::fromArray(const Array& array, bool notify)
{
    // The parent is told not to notify; the one report follows below, when all members are read.
    PathParameter::fromArray(array, false);
    Array& source = const_cast<Array&>(array);
    m_displayMode = AsHeld;
    m_defaultFilterIndex = static_cast<int>(source.getUInt(KeyDefaultFilterIndex, 0));
    m_mustExist = source.getBool(KeyMustExist, false);
    m_overwritePrompt = source.getBool(KeyOverwritePrompt, false);
    m_createPrompt = source.getBool(KeyCreatePrompt, false);
    m_emptyAllowed = source.getBool(KeyEmptyAllowed, false);
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

void FileParameterBase::setValueList(const SmartItem<Array>&, const kvo::Iid&)
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_setValueList, CLS_WindowsFileParameter));
}

std::wstring FileParameterBase::formatPathForDisplay(const kvo::os::WindowsPath& path, PathProvider* provider) const
{
    // Without a provider there is no base folder to work from, so the path is shown as held.
    if (!provider || m_displayMode == AsHeld)
        return path.toWString();
    const kvo::os::WindowsPath base = provider->getBasePath();
    kvo::os::WindowsPath shown(path);
    if (m_displayMode == Relative) {
        if (!shown.toWString().empty() && shown.isAbsolute())
            shown.makeRelative(base, false);
        return shown.toWString();
    }
    // An unknown mode value behaves like AsHeld.
    if (m_displayMode != Absolute && m_displayMode != NameInBaseFolder)
        return path.toWString();
    if (isRelative(shown)) {
        shown = base + shown;
        shown.normalize();
    }
    if (m_displayMode == NameInBaseFolder) {
        kvo::os::WindowsPath folder;
        folder.setToDirectoryOf(shown);
        // Only a file directly in the base folder is cut to its name: with the base C:\data,
        // C:\data\a.txt shows as a.txt, while C:\data\sub\a.txt keeps its full text.
        if (folder.getSeparator() == base.getSeparator() && folder.compare(base.toWString()) == 0) {
            kvo::os::WindowsPath name;
            name.setToNameOf(shown);
            return name.toWString();
        }
    }
    return shown.toWString();
}

bool FileParameterBase::appendDefaultExtension(kvo::os::WindowsPath& path) const
{
    if (path.toWString().empty() || m_filter.getNumberOfFilters() == 0)
        return false;
    std::unique_ptr<kvo::os::PathComponents> components = path.getComponents();
    // A path that has an extension keeps it, whatever the filter offers.
    if (!components->extension.empty())
        return false;
    // An index past the last filter, including a negative one that the cast makes very large,
    // gives an empty extension, so nothing is added.
    const std::wstring extension = m_filter.getDefaultExtension(static_cast<unsigned>(m_defaultFilterIndex));
    // A wildcard such as the ".*" of "All files" names no file type: nothing to add.
    if (extension.empty() || extension.find_first_of(L"*?") != std::wstring::npos)
        return false;
    components->extension = extension;
    path.setComponents(*components);
    return true;
}

int FileParameterBase::checkPath(StorableWindowsPath& value) const
{
    // A working copy: the added extension and the changed case count for the tests below but are
    // not written back to value.
    kvo::os::WindowsPath path(value.getPath());
    // Decided before the existence checks, so an allowed empty path passes even when the file must
    // exist.
    if (m_emptyAllowed && path.toWString().empty())
        return Valid;
    appendDefaultExtension(path);
    applyCharacterCase(path);
    // With none of the three flags set, the file system is not asked at all.
    if (!m_mustExist && !m_createPrompt && !m_overwritePrompt)
        return Valid;

    kvo::os::WindowsPath base;
    const StorableWindowsPath::ProviderPair provider = value.getPathProvider();
    if (provider.first && provider.second)
        base = provider.first->getBasePath();
    kvo::os::WindowsPath tested(path);
    if (!base.toWString().empty() && !path.isAbsolute()) {
        // The base folder takes the same case as the path, so the joined text is uniform.
        if (getCharacterCase() != None)
            applyCharacterCase(base);
        tested = base;
        tested.append(path);
    }
    const bool exists = kvo::os::FileSystem::isFile(tested);
    // The order matters when several flags are set: a missing file gives 5 if it must exist, so
    // 1000 comes up only without that flag. An existing file can end only in 1001 or Valid.
    if (m_mustExist && !exists)
        return MustExist;
    if (m_createPrompt && !exists)
        return CreatePrompt;
    if (m_overwritePrompt && exists)
        return OverwritePrompt;
    return Valid;
}

StorableWindowsPath::ProviderPair FileParameterBase::getPathProvider(Array& values, int index) const
{
    if (index == -1)
        index = getValueIndex(values);
    // pathOf stops with an error on a value that is not a path, so the index must point at a path
    // value.
    return pathOf(values.getStorable(static_cast<unsigned>(index))).getPathProvider();
}

} // namespace kvo::base
