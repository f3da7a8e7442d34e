// kvo/app/installer/userdatafiles.cpp
#include "kvo/app/installer/userdatafiles.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/useraccess.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/messages.h"

#include <cerrno>
#include <string>
#include <vector>

namespace kvo::app::installer {

using kvo::os::FileSystem;
using kvo::os::makeOsException;
using kvo::os::WindowsPath;
using kvo::os::platform::EntryKind;
using kvo::os::platform::HeldFolder;

// Opens, reads, copies, writes and deletes installer data files by way of folders held open,
// rather than by handing the same path text to the system again and again. A path is first turned
// into a held folder and a last name, under walk rules that depend on whether it is to be read,
// written or deleted; the file is then opened by that name in that folder. A Reader adds the
// demand that a given user, or every user of a group, could have read the file himself. New files
// get their name on closing. Failures are exceptions, except where a function answers with a kind
// or works quietly.
const wchar_t* const UserOptionsFileName = L"OfTv.uopt";
const wchar_t* const UserInterfaceFileName = L"OfTv.uiset";
const wchar_t* const UserSettingsEntryName = L"UserSettings.xml";
const wchar_t* const SettingsFileIdentifier = L"0008:0002";

namespace {

// The absolute form of a path with "." and ".." resolved, as the drive map reads it.
std::wstring fullPath(const WindowsPath& path)
{
    std::wstring full = kvo::os::platform::getFullPathName(path.toWString());
    while (full.size() > 3 && full.back() == L'\\')
        full.pop_back();
    return full;
}

// True when path lies in root or below it; rest is the part below ("" for root itself).
bool liesBelow(const std::wstring& root, const std::wstring& path, std::wstring& rest)
{
    // Compares the first root.size() characters by the rules of WindowsPath. When the answer is
    // false, rest keeps its old value.
    if (root.empty() || path.size() < root.size() || WindowsPath(root).compare(path.substr(0, root.size())) != 0)
        return false;
    if (path.size() == root.size()) {
        rest.clear();
        return true;
    }
    const size_t start = root.back() == L'\\' ? root.size() : root.size() + 1;
    // Without this C:\Database would count as lying in C:\Data.
    if (root.back() != L'\\' && path[root.size()] != L'\\')
        return false;
    rest = path.substr(start);
    return true;
}

// Splits a\b\c into a\b and c. A bare c leaves the folder empty, which means directly in the
// starting folder.
void splitLast(const std::wstring& relative, std::wstring& folder, std::wstring& name)
{
    const size_t last = relative.rfind(L'\\');
    if (last == std::wstring::npos) {
        folder.clear();
        name = relative;
    } else {
        folder = relative.substr(0, last);
        name = relative.substr(last + 1);
    }
}

using kvo::os::platform::Walk;

// Opens a top under the walk's rules (platform/drives.h); what the walk refuses is named with
// the reason.
HeldFolder openTopOrThrow(const std::wstring& path, Walk walk, bool ownedByUs, const kvo::LogLocation& location)
{
    HeldFolder top;
    if (!top.openTop(path, walk, ownedByUs)) {
        // Read at once, before another call can put a different error in its place.
        const int error = kvo::os::platform::getLastError();
        if (kvo::os::isRefusedWalk())
            throw kvo::os::makeRefusedWalkException(kvo::os::refusedOr(path), location);
        // A wrong owner gets a message of its own; a refused walk has been dealt with above, so
        // its reason is not lost in the general message.
        if (error == EPERM)
            throw makeOsException(msg::FolderNotOwned, {toNoTranslateText(path)}, location);
        throw makeOsException(msg::CouldNotOpenFolder, {toNoTranslateText(path)}, location);
    }
    return top;
}

// An empty relative path stands for top itself, as placeBelow passes it for a file directly in
// top. With create set, missing folders on the way are made.
HeldFolder openBelowOrThrow(const HeldFolder& top, const std::wstring& relative, bool create,
                            const kvo::LogLocation& location)
{
    HeldFolder folder;
    std::wstring failed;
    if (!top.openBelow(relative, create, folder, &failed)) {
        const std::wstring path = relative.empty() ? top.getPath() : top.getPath() + L"\\" + relative;
        const int error = kvo::os::platform::getLastError();
        // A link gets a message with both the whole path and the spot where the walk stopped,
        // since that spot may lie well above the file.
        if (error == kvo::os::platform::ErrorStoppedOnSymlink)
            throw makeOsException(kvo::util::msg::PathPassesThroughLink,
                                  {toNoTranslateText(path), toNoTranslateText(failed)}, location);
        if (kvo::os::isRefusedWalk())
            throw kvo::os::makeRefusedWalkException(failed, location);
        throw makeOsException(msg::CouldNotOpenFolder, {toNoTranslateText(path)}, location);
    }
    return folder;
}

// For a rest of a\b\c.txt this opens a\b and returns c.txt as the name. The file itself is not
// looked at and need not exist.
HeldPlace placeBelow(const HeldFolder& top, const std::wstring& rest, bool create, const kvo::LogLocation& location)
{
    HeldPlace place;
    std::wstring folder;
    splitLast(rest, folder, place.name);
    place.folder = openBelowOrThrow(top, folder, create, location);
    return place;
}

[[noreturn]] void throwNotReadable(const std::wstring& path, uint32_t reader, const kvo::LogLocation& location)
{
    throw makeException(msg::NotReadableByOwner, {toNoTranslateText(path), static_cast<int64_t>(reader)}, location);
}

// Two separate demands, and both must hold when both are set: the one user named by uid, and each
// user in the list. Working on the descriptor, it judges what was really opened and not what the
// path names by now.
void checkReader(int descriptor, kvo::os::platform::UserAccess access, const std::wstring& path,
                 const Reader& reader, const kvo::LogLocation& location)
{
    if (reader.uid != AnyReader && !kvo::os::platform::userMayAccess(descriptor, reader.uid, access))
        throwNotReadable(path, reader.uid, location);
    if (reader.everyUser && !kvo::os::platform::groupUsersMayAccess(descriptor, reader.users, access))
        throw makeException(msg::NotReadableByEveryUser, {toNoTranslateText(path)}, location);
}

// The same walk one folder at a time, each folder passing the check before anything in it is
// used, the top included.
template <typename Check>
HeldPlace placeBelowChecked(HeldFolder top, const std::wstring& rest, const Check& check,
                            const kvo::LogLocation& location)
{
    HeldPlace place;
    std::wstring folder;
    splitLast(rest, folder, place.name);
    check(top);
    size_t start = 0;
    // For a folder of a\bc the pieces are a from 0 to 1 and bc from 2 to 4; start is then 5 and
    // the loop ends. Doubled separators give an empty piece, which is skipped.
    while (!folder.empty() && start <= folder.size()) {
        size_t end = folder.find(L'\\', start);
        if (end == std::wstring::npos)
            end = folder.size();
        if (end > start) {
            // Opened from the folder that has just passed the check, and without creating
            // anything.
            HeldFolder below = openBelowOrThrow(top, folder.substr(start, end - start), false, location);
            check(below);
            // The walk moves on only after the check, so top is at each moment the deepest folder
            // that has passed.
            top = std::move(below);
        }
        start = end + 1;
    }
    place.folder = std::move(top);
    return place;
}

// Reads the file it was opened on, and nothing else.
class HeldFileStream : public kvo::base::StreamBase
{
public:
    using StreamBase::write;

    // Public so that the functions below can reach the descriptor, the path and the time behind a
    // plain StreamBase.
    kvo::os::platform::HeldFile file;

    uint64_t getSize() override { return file.size(); }
    void setPosition(uint64_t position) override
    {
        if (!file.seek(position))
            throw makeOsException(msg::CouldNotReadFile, {toNoTranslateText(file.getPath())},
                                  KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    }
    uint64_t getPosition() override { return file.position(); }
    uint32_t read(void* buffer, uint32_t count) override
    {
        // Only a negative count is a failure; a short count is returned as it is, for the caller
        // to deal with.
        const int64_t got = file.read(buffer, count);
        if (got < 0)
            throw makeOsException(msg::CouldNotReadFile, {toNoTranslateText(file.getPath())},
                                  KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
        return static_cast<uint32_t>(got);
    }
    void write(const void*, uint32_t) override
    {
        throw makeException(kvo::msg::InternalError, KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    }
    void close() override { file.close(); }
    void flush() override {}
    bool isOpen() override { return file.isOpen(); }
};

// Writes a new file that takes its name only when closed.
class NewFileStream : public kvo::base::StreamBase
{
public:
    using StreamBase::write;

    kvo::os::platform::NewFile file;
    // Looked at only in close, so it can be set at any time before that; the same holds for
    // readOnly.
    bool mayReplace = false;
    bool readOnly = false;
    // Serves as size and position at once, because the file is written strictly from front to
    // back.
    uint64_t written = 0;

    uint64_t getSize() override { return written; }
    void setPosition(uint64_t position) override
    {
        // After 100 bytes only position 100 is accepted; going back to 0 throws.
        if (position != written)
            throw makeException(kvo::msg::InternalError, KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    }
    uint64_t getPosition() override { return written; }
    uint32_t read(void*, uint32_t) override
    {
        throw makeException(kvo::msg::InternalError, KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    }
    void write(const void* data, uint32_t count) override
    {
        if (!file.write(data, count))
            fail();
        written += count;
    }
    void close() override
    {
        if (!file.isOpen())
            return;
        // Done before the commit, so the file does not appear under its name while still writable.
        if (readOnly && !file.setReadOnly())
            fail();
        if (!file.commit(mayReplace))
            throw makeOsException(msg::CouldNotWriteFile, {toNoTranslateText(file.getPath())},
                                  KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
    }
    void flush() override {}
    bool isOpen() override { return file.isOpen(); }

private:
    [[noreturn]] void fail()
    {
        // The exception is built first, because discard could change the system error and the path
        // that it reports.
        const kvo::Exception error = makeOsException(msg::CouldNotWriteFile, {toNoTranslateText(file.getPath())},
                                                     KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade));
        file.discard();
        throw error;
    }
};

} // namespace

// The folder must exist, as nothing is created here; placeToWrite makes it beforehand when needed.
// The true asks in addition that the folder be our own, which is not asked of the installation
// folder.
HeldFolder openProductFolder(const kvo::LogLocation& location)
{
    // Its users may write in it by design; the folders above it no other user may control.
    return openTopOrThrow(fullPath(UpgradeCandidates::getProductDataDirectory()), Walk::Sealed, true, location);
}

namespace {

// The folder a walk to read or delete the path starts from, and the rest of the path below it.
HeldFolder topToRead(const WindowsPath& path, std::wstring& rest, const kvo::LogLocation& location)
{
    const std::wstring full = fullPath(path);
    const std::wstring product = fullPath(UpgradeCandidates::getProductDataDirectory());
    // The product folder itself leaves an empty rest and so no name to work on; it is then reached
    // from the drive's root like any other path.
    if (liesBelow(product, full, rest) && !rest.empty())
        return openProductFolder(location);
    if (full.size() < 3)
        throw makeException(msg::CouldNotOpenFolder, {toNoTranslateText(full)}, location);
    // Outside the product folder: no link from the drive's root on, whoever wrote the name.
    rest = full.substr(3);
    return openTopOrThrow(full.substr(0, 3), Walk::Reading, false, location);
}

} // namespace

HeldPlace placeToRead(const WindowsPath& path, const kvo::LogLocation& location, const Reader& reader)
{
    std::wstring rest;
    HeldFolder top = topToRead(path, rest, location);
    // Without a reader to check for, the folders are opened in one go. Otherwise each folder on
    // the way must let the reader pass through, as if he had walked there himself.
    if (!reader.checks())
        return placeBelow(top, rest, false, location);
    return placeBelowChecked(std::move(top), rest, [&](const HeldFolder& folder) {
        checkReader(folder.descriptor(), kvo::os::platform::UserAccess::Search, folder.getPath(), reader, location);
    }, location);
}

HeldPlace placeToDelete(const WindowsPath& path, const kvo::LogLocation& location)
{
    std::wstring rest;
    HeldFolder top = topToRead(path, rest, location);
    // The owner of a folder can put what he likes under the name that root deletes there: a
    // deletion as root enters no folder of another user.
    return placeBelowChecked(std::move(top), rest, [&](const HeldFolder& folder) {
        // Zero means that the folder may be entered. A refusal is stored as the last error, which
        // is where the error handling here looks for the reason.
        const int refusal = kvo::os::platform::walkRefusal(folder.descriptor(), Walk::Writing);
        if (refusal != 0) {
            kvo::os::platform::setLastError(refusal);
            throw kvo::os::makeRefusedWalkException(folder.getPath(), location);
        }
    }, location);
}

// Tries the product folder first, then the installation folder, then any other place. The order
// matters when one of the folders lies in the other, because each case opens its top under
// different rules. Missing folders are created in all three cases.
HeldPlace placeToWrite(const WindowsPath& path, const WindowsPath& installationDirectory,
                       const kvo::LogLocation& location)
{
    const std::wstring full = fullPath(path);
    const std::wstring product = fullPath(UpgradeCandidates::getProductDataDirectory());
    std::wstring rest;
    if (liesBelow(product, full, rest) && !rest.empty()) {
        // Made only below folders no other user controls, as it is then opened.
        if (!FileSystem::isDirectory(WindowsPath(product)))
            FileSystem::createTrustedPath(WindowsPath(product));
        return placeBelow(openProductFolder(location), rest, true, location);
    }
    // The installation folder and the folders above it no other user may control; below it, as
    // everywhere a write goes, no folder of another user is entered.
    if (!installationDirectory.toWString().empty()) {
        const std::wstring installation = fullPath(installationDirectory);
        if (liesBelow(installation, full, rest) && !rest.empty()) {
            // The installation folder has to exist before it can be opened as the top; what lies
            // below it is created by the walk itself.
            if (!FileSystem::isDirectory(WindowsPath(installation)))
                FileSystem::createTrustedPath(WindowsPath(installation));
            return placeBelow(openTopOrThrow(installation, Walk::Sealed, false, location), rest, true, location);
        }
    }
    std::wstring folder;
    HeldPlace place;
    splitLast(full, folder, place.name);
    // For C:\x.txt the split leaves C: alone, which Windows reads as the current folder of that
    // drive; the backslash makes it the root.
    if (folder.size() == 2)
        folder += L'\\';
    if (!FileSystem::isDirectory(WindowsPath(folder)))
        FileSystem::createPath(WindowsPath(folder));
    // The folder was created from its path, so the walk afterwards decides whether it may be
    // written in.
    place.folder = openTopOrThrow(folder, Walk::Writing, false, location);
    return place;
}

HeldPlace WrittenFolders::placeToWrite(const WindowsPath& path, const WindowsPath& installationDirectory,
                                       const kvo::LogLocation& location)
{
    // Enough for the folders of a payload written folder by folder, few descriptors for any other.
    constexpr size_t MaximumHeld = 32;
    // The key is the folder alone. When it is found, installationDirectory plays no part: the
    // folder stays as it was opened the first time.
    std::wstring key;
    HeldPlace place;
    splitFolder(path, key, place.name);
    for (auto held = m_folders.begin(); held != m_folders.end(); ++held) {
        if (held->first != key)
            continue;
        // Moves the entry to the front without copying it, and held stays valid. The front is thus
        // the folder used last, and the back the one unused for longest.
        m_folders.splice(m_folders.begin(), m_folders, held);
        // The caller gets a handle of his own, which lives on when this entry is dropped from the
        // list later.
        place.folder = held->second.duplicate();
        if (!place.folder.isOpen())
            throw makeOsException(msg::CouldNotOpenFolder, {toNoTranslateText(held->second.getPath())}, location);
        return place;
    }
    // The qualified name calls the free function; without it the method would call itself.
    place = installer::placeToWrite(path, installationDirectory, location);
    m_folders.emplace_front(key, place.folder.duplicate());
    // The 33rd folder pushes out the one at the back.
    if (m_folders.size() > MaximumHeld)
        m_folders.pop_back();
    return place;
}

void WrittenFolders::splitFolder(const WindowsPath& path, std::wstring& key, std::wstring& name)
{
    // For a path with a drive and a plain last name, the full path is the full path of the text
    // before the name, then the name: the key depends on that text alone, and a run of files
    // in one folder works it out once.
    const std::wstring text = path.toWString();
    const size_t separator = text.find_last_of(L"\\/");
    const bool plainName = text.size() >= 2 && text[1] == L':' && separator != std::wstring::npos &&
                           separator >= 2 && separator + 1 < text.size() &&
                           text.compare(separator + 1, std::wstring::npos, L".") != 0 &&
                           text.compare(separator + 1, std::wstring::npos, L"..") != 0;
    // Compares letter for letter, so another spelling of the folder only costs the full work
    // again. The empty text at the start cannot match, since the separator stands at 2 or later.
    if (plainName && text.compare(0, separator, m_lastFolderText) == 0) {
        key = m_lastKey;
        name = text.substr(separator + 1);
        return;
    }
    splitLast(fullPath(path), key, name);
    // Folding the case gives C:\Data and c:\data one key. The name is left as it was written,
    // since the file is created under it.
    for (wchar_t& c : key)
        c = kvo::os::platform::foldCase(c);
    // Other paths are not remembered, because their text before the last separator does not settle
    // the folder.
    if (plainName) {
        m_lastFolderText = text.substr(0, separator);
        m_lastKey = key;
    }
}

// Asks the held folder for the facts about the name, without opening the file, and turns
// exceptions into an answer.
EntryKind kindOf(const WindowsPath& path, const Reader& reader)
{
    try {
        const HeldPlace place = placeToRead(path, KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate), reader);
        return place.folder.getFacts(place.name).kind;
    } catch (const kvo::Exception&) {
        // Only these two errors mean Missing. A refused walk or denied access gives Other, so a
        // file that cannot be reached is not taken for one that does not exist.
        const int error = kvo::os::platform::getLastError();
        return error == ENOENT || error == kvo::os::platform::ErrorPathNotFound ? EntryKind::Missing
                                                                                : EntryKind::Other;
    }
}

// False also for a path that cannot be reached, and not only for a missing file or another kind.
bool isRegularFile(const WindowsPath& path)
{
    return kindOf(path) == EntryKind::RegularFile;
}

kvo::base::SmartItem<kvo::base::StreamBase> openToRead(const HeldFolder& folder, const std::wstring& name,
                                                       const kvo::LogLocation& location, const Reader& reader)
{
    kvo::base::SmartItem<HeldFileStream> stream(new HeldFileStream);
    if (!folder.openFile(name, stream->file))
        throw makeOsException(msg::CouldNotReadFile, {toNoTranslateText(folder.getPath() + L"\\" + name)}, location);
    // The rights of the file that was opened, not of whatever bears its name now.
    checkReader(stream->file.descriptor(), kvo::os::platform::UserAccess::Read, stream->file.getPath(), reader,
                location);
    // The same object under its base class; ownerOf, modifiedTimeOf and the copying find the real
    // class again by a cast.
    return kvo::base::SmartItem<kvo::base::StreamBase>(stream.get());
}

// Works only for streams that come from openToRead; any other throws, with an empty path in the
// message.
uint32_t ownerOf(kvo::base::StreamBase& stream)
{
    auto* held = dynamic_cast<HeldFileStream*>(&stream);
    uint32_t uid = 0;
    if (!held || !kvo::os::platform::getOwnerOf(held->file.descriptor(), uid))
        throw makeOsException(msg::CouldNotReadFile, {toNoTranslateText(held ? held->file.getPath() : std::wstring())},
                              KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
    return uid;
}

// Works out on whose behalf the files named in the options may be read: the options' owner, and in
// addition every user of the group when others could have changed the options. The way holds the
// folders passed on the path to them.
Reader readerOfUserOptions(kvo::base::StreamBase& options, const std::vector<const HeldFolder*>& way,
                           const kvo::LogLocation& location)
{
    auto* held = dynamic_cast<HeldFileStream*>(&options);
    if (!held)
        throw makeException(kvo::msg::InternalError, location);
    Reader reader;
    reader.uid = ownerOf(options);
    // Another user who may rewrite the options, or put other options of their owner in their
    // place, could make them name what only their owner may read.
    bool changeable = kvo::os::platform::othersMayChange(held->file.descriptor(), reader.uid);
    // One folder on the way that others may change is enough, since the options could be exchanged
    // there without being written to.
    for (const HeldFolder* folder : way)
        changeable = changeable || kvo::os::platform::othersMayChange(folder->descriptor(), reader.uid);
    if (changeable) {
        reader.everyUser = true;
        // When the group's users cannot be found this throws, rather than going on with a check of
        // the owner alone.
        if (!kvo::os::platform::findGroupUsers("users", reader.users))
            throw makeOsException(msg::NotReadableByEveryUser, {toNoTranslateText(held->file.getPath())}, location);
    }
    return reader;
}

kvo::base::SmartItem<kvo::base::StreamBase> openUserOptions(const WindowsPath& path, Reader& reader,
                                                            const kvo::LogLocation& location)
{
    std::wstring rest;
    HeldFolder top = topToRead(path, rest, location);
    // The walk lets go of each folder as it moves on, so duplicates are kept for the question of
    // who may change them.
    std::vector<HeldFolder> way;
    // This check refuses nothing; it only collects the folders, the top included.
    const HeldPlace place = placeBelowChecked(std::move(top), rest, [&](const HeldFolder& folder) {
        way.push_back(folder.duplicate());
    }, location);
    kvo::base::SmartItem<kvo::base::StreamBase> contents = openToRead(place.folder, place.name, location);
    // The pointers are taken only once the vector is complete, because push_back may move its
    // elements.
    std::vector<const HeldFolder*> held;
    for (const HeldFolder& folder : way)
        held.push_back(&folder);
    // Set last, so the caller's reader stays as it was when opening fails.
    reader = readerOfUserOptions(*contents, held, location);
    return contents;
}

// Gives -1 for a stream that does not come from openToRead.
int64_t modifiedTimeOf(kvo::base::StreamBase& stream)
{
    auto* held = dynamic_cast<HeldFileStream*>(&stream);
    return held ? held->file.modified() : -1;
}

// The file has no name until the stream is closed; whether it may then take the place of an
// existing one is decided by mayReplace.
kvo::base::SmartItem<kvo::base::StreamBase> openToWrite(const HeldFolder& folder, const std::wstring& name,
                                                        bool mayReplace, const kvo::LogLocation& location)
{
    kvo::base::SmartItem<NewFileStream> stream(new NewFileStream);
    if (!stream->file.create(folder, name))
        throw makeOsException(msg::CouldNotWriteFile, {toNoTranslateText(folder.getPath() + L"\\" + name)}, location);
    stream->mayReplace = mayReplace;
    return kvo::base::SmartItem<kvo::base::StreamBase>(stream.get());
}

// Only sets a flag for close to act on, so it must be called before the stream is closed, and only
// on a stream from openToWrite.
void setReadOnlyOnClose(kvo::base::StreamBase& stream, const kvo::LogLocation& location)
{
    auto* written = dynamic_cast<NewFileStream*>(&stream);
    if (!written)
        throw makeException(kvo::msg::InternalError, location);
    written->readOnly = true;
}

WindowsPath readSettingsFilePath(kvo::util::Archive& archive, const WindowsPath& archivePath)
{
    const kvo::base::SmartItem<kvo::base::Array> settings =
        archive.readArray(UserSettingsEntryName, 0, nullptr, nullptr, nullptr);
    const kvo::base::SmartItem<kvo::base::Storable> stored = settings->getStorable(SettingsFileIdentifier);
    auto* path = dynamic_cast<kvo::base::StorableWindowsPath*>(stored.get());
    // Null both when the entry is absent and when it has another class; the message gives the
    // class that was found, or an empty text.
    if (!path)
        throw makeException(msg::UnexpectedEntryClass,
                            {toNoTranslateText(std::wstring(UserSettingsEntryName) + L" " + SettingsFileIdentifier),
                             kvo::os::toPathArgument(archivePath),
                             toNoTranslateText(stored ? stored->getClassName() : std::wstring()),
                             L"StorableWindowsPath"},
                            KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
    // Returned just as it is stored; whether it climbs out of its folder is a question for
    // checkStaysInItsFolder.
    return path->getPath();
}

void checkStaysInItsFolder(const WindowsPath& path)
{
    // Has to look at the path as written, since fullPath resolves the parent steps and they could
    // no longer be seen.
    if (kvo::os::hasParentComponent(path.toWString()))
        throw makeException(msg::PathLeavesItsFolder, {kvo::os::toPathArgument(path)},
                            KVO_HERE(FNC_findCandidates, CLS_UpgradeCandidate));
}

// The source is opened and checked before the target's folder is touched, so a source that is
// missing or refused leaves no new folder behind.
void copyRegularFile(const WindowsPath& source, const WindowsPath& target, bool overwrite, const Reader& reader)
{
    const kvo::LogLocation location = KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade);
    const HeldPlace from = placeToRead(source, location, reader);
    const kvo::base::SmartItem<kvo::base::StreamBase> input = openToRead(from.folder, from.name, location, reader);
    // The empty installation directory skips that case, which leaves the product folder and the
    // general rule.
    const HeldPlace to = placeToWrite(target, WindowsPath(), location);
    const kvo::base::SmartItem<kvo::base::StreamBase> output = openToWrite(to.folder, to.name, overwrite, location);
    auto* written = dynamic_cast<NewFileStream*>(output.get());
    // Open to root alone while it is written; the source's rights come when it is complete, before
    // it has a name.
    written->file.takeRightsOf(dynamic_cast<HeldFileStream&>(*input).file.descriptor());
    kvo::base::copyStream(*input, *output, 64 * 1024);
    // Set after the last write, which would change the time again, and before close gives the file
    // its name.
    if (!written->file.setModified(modifiedTimeOf(*input)))
        throw makeOsException(msg::CouldNotWriteFile, {kvo::os::toPathArgument(target)}, location);
    output->close();
}

// Opens the file and lets it go again; the only result is the exception when the reader could not
// have read it.
void checkReadable(const WindowsPath& path, const Reader& reader)
{
    const kvo::LogLocation location = KVO_HERE(FNC_copyRegularFile, CLS_SettingsUpgrade);
    const HeldPlace place = placeToRead(path, location, reader);
    openToRead(place.folder, place.name, location, reader);
}

// For C:\s\a.x this gives C:\s\Tools.calib, whether or not that file exists.
WindowsPath companionOf(const WindowsPath& settingsFile)
{
    WindowsPath folder;
    folder.setToDirectoryOf(settingsFile);
    WindowsPath companion = folder + std::wstring(L"Tools.calib");
    companion.normalize();
    return companion;
}

void checkSettingsReadable(const WindowsPath& settingsFile, const Reader& reader)
{
    if (!reader.checks())
        return;
    checkReadable(settingsFile, reader);
    const WindowsPath companion = companionOf(settingsFile);
    // The companion is optional: without one the settings file alone decides, but one that is
    // there must be readable too.
    if (isRegularFile(companion))
        checkReadable(companion, reader);
}

// For clearing up, where a failure must not stop the caller: a missing file, a refused folder and
// a failed removal all pass without notice, so afterwards the file may still be there.
void deleteQuietly(const WindowsPath& path)
{
    try {
        const HeldPlace place = placeToDelete(path, KVO_HERE(FNC_upgradeSettings, CLS_SettingsUpgrade));
        place.folder.removeFile(place.name);
    } catch (const kvo::Exception&) {
    }
}

} // namespace kvo::app::installer
