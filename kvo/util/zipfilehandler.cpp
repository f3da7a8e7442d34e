// kvo/util/zipfilehandler.cpp
#include "kvo/util/zipfilehandler.h"

#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipfile.h"
#include "kvo/util/zipfileparser.h"

namespace kvo::util {

namespace {
constexpr uint32_t BlockSize = 4096;
} // namespace

ZipfileHandlerBase::~ZipfileHandlerBase() = default;

ZipfileHandler::ZipfileHandler(kvo::base::StreamBase* stream, const std::vector<char>& password, bool readOnly,
                               bool append)
    : m_zipfile(new Zipfile(stream, append)), m_password(password), m_readOnly(readOnly)
{
}

ZipfileHandler::~ZipfileHandler()
{
    // A writable handler always leaves a complete archive; a read-only one writes nothing,
    // because its directory never changes.
    try {
        // After a successful commit this is a second finish on the same Zipfile, since nothing
        // here records that commit already ran.
        m_zipfile->finish();
    } catch (const kvo::Exception&) {
        // a destructor cannot report; commit reports the same failure
    }
}

ArchiveHandler::Stream ZipfileHandler::openEntry(const Path& path)
{
    // The Zipfile keeps track of which entry is open: the stream below gets only the Zipfile
    // pointer, not the path. The entry must therefore be opened first, and streams handed out by
    // one handler work on the same Zipfile state.
    m_zipfile->open(path, 1, m_password);
    return Stream(new ZipfileStream(m_zipfile.get()));
}

// Reads an entry whatever m_readOnly says, so a writable handler can also read back entries
// through this overload.
ArchiveHandler::Stream ZipfileHandler::open(const Path& path)
{
    return openEntry(path);
}

// The accepted mode depends on the handler: a read-only one takes 1 and reads, a writable one
// takes 4 and starts a new entry. Mode 1 on a writable handler therefore throws
// CanNotAppendToFile, although the overload without a mode would read the same entry.
ArchiveHandler::Stream ZipfileHandler::open(const Path& path, int mode)
{
    if (m_readOnly) {
        if (mode != 1)
            throw kvo::makeException(msg::NoWriteAccess, KVO_HERE(FNC_open, CLS_ZipfileHandler));
        return openEntry(path);
    }
    if (mode != 4)
        throw kvo::makeException(msg::CanNotAppendToFile, KVO_HERE(FNC_open, CLS_ZipfileHandler));
    // An existing entry cannot be continued, and create makes no such test itself, so the
    // duplicate has to be refused here.
    if (m_zipfile->contains(path))
        throw kvo::makeException(msg::FileAlreadyExists, {kvo::toNoTranslateText(path.toWString())},
                                 KVO_HERE(FNC_open, CLS_ZipfileHandler));
    return create(path);
}

ArchiveHandler::Stream ZipfileHandler::create(const Path& path)
{
    const kvo::os::FileProperties properties;
    return create(path, properties);
}

ArchiveHandler::Stream ZipfileHandler::create(const Path& path, const kvo::os::FileProperties& properties)
{
    // addStream and addFile reach the archive through this method, so this one test guards them as
    // well.
    if (m_readOnly)
        throw kvo::makeException(msg::NoWriteAccess, KVO_HERE(FNC_create, CLS_ZipfileHandler));
    // The manifest stays readable without the password.
    const bool isManifest = path.getPathKind() == getManifestPath().getPathKind() && path == getManifestPath();
    m_zipfile->openWriteStream(path, isManifest ? std::vector<char>() : m_password, properties);
    return Stream(new ZipfileStream(m_zipfile.get()));
}

ArchiveHandler::Path ZipfileHandler::getFullPath(const Path&)
{
    // The argument is ignored; callers get an empty path for every entry.
    return Path();
}

void ZipfileHandler::copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite)
{
    // The source drives the copy. If it is a ZipfileHandler too, its copyTo opens the entry and
    // calls addStream on this handler, so the write check and the encryption of the new entry
    // happen there.
    source.copyTo(sourcePath, *this, path, overwrite);
}

// The overwrite argument is ignored and, unlike in open with mode 4, the path is not looked up
// first.
void ZipfileHandler::addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                               const Path& path, int32_t)
{
    Stream entry = create(path, properties);
    kvo::base::copyStream(stream, *entry, BlockSize);
    entry->close();
}

void ZipfileHandler::addFile(const Path& file, const Path& path, int32_t)
{
    // The properties are read before the entry is started, so an exception from here leaves no
    // half-begun entry in the archive.
    const kvo::os::FileProperties properties(file);
    Stream entry = create(path, properties);
    copyFileToStream(file, *entry);
    entry->close();
}

void ZipfileHandler::copyTo(const Path& path, ArchiveHandler& target, const Path& targetPath, int32_t overwrite)
{
    kvo::os::FileProperties properties;
    getFileProperties(path, properties);
    // The entry is read with this handler's password. The target receives a plain stream plus the
    // properties and applies its own rules for encryption and overwriting.
    Stream entry = openEntry(path);
    target.addStream(*entry, properties, targetPath, overwrite);
}

void ZipfileHandler::extractToStream(const Path& path, kvo::base::StreamBase& stream)
{
    Stream entry = openEntry(path);
    kvo::base::copyStream(*entry, stream, BlockSize);
}

void ZipfileHandler::extractFile(const Path& path, const Path& targetFile, int32_t overwrite)
{
    kvo::os::FileProperties properties;
    getFileProperties(path, properties);
    // A directory has no data to copy: the path is created, the properties are applied and the
    // method returns before an entry is opened. The overwrite argument plays no part in this case.
    if (properties.isDirectory()) {
        kvo::os::FileSystem::createPath(targetFile);
        properties.applyTo(targetFile);
        return;
    }
    Stream entry = openEntry(path);
    copyStreamToNewFile(*entry, properties, targetFile, overwrite);
}

bool ZipfileHandler::isFile(const Path& path)
{
    return m_zipfile->contains(path);
}

bool ZipfileHandler::isDirectory(const Path&)
{
    // True for every path, even one that no entry lies under, so this cannot be used to test
    // whether a folder exists.
    return true;
}

// A ZIP handled directly is append-only: these are accepted and change nothing.
void ZipfileHandler::copy(const Path&, const Path&, int32_t) {}
void ZipfileHandler::rename(const Path&, const Path&) {}
void ZipfileHandler::remove(const Path&) {}
void ZipfileHandler::createDirectory(const Path&) {}

void ZipfileHandler::commit()
{
    if (m_readOnly)
        throw kvo::makeException(msg::NoWriteAccess, KVO_HERE(FNC_commit, CLS_ZipfileHandler));
    m_zipfile->finish();
}

kvo::os::DirectoryIterator* ZipfileHandler::createParser(const Path& folder, const std::wstring& pattern,
                                                         bool recursive)
{
    // Both parsers walk the same sorted entry table. The recursive one reports entries at any
    // depth; the other reports the entries directly in the folder and then the folders of deeper
    // ones.
    kvo::os::DirectoryParser* parser = nullptr;
    if (recursive)
        parser = new RecursiveZipfileParser(m_zipfile.get(), folder, Path(pattern));
    else
        parser = new ZipfileParser(m_zipfile.get(), folder, pattern);
    return new kvo::os::DirectoryIterator(parser);
}

ArchiveHandler::Path ZipfileHandler::getRootPath()
{
    static const Path root;
    return root;
}

void ZipfileHandler::getFileProperties(const Path& path, kvo::os::FileProperties& properties)
{
    m_zipfile->getFileProperties(path, properties);
}

bool ZipfileHandler::isEncrypted(const Path& path)
{
    return m_zipfile->isEncrypted(path);
}

void ZipfileHandler::setPassword(const std::vector<char>& password)
{
    // The password is handed to the Zipfile with each call, so a change affects the entries
    // opened, created or tested afterwards. One archive can thus receive entries under different
    // passwords.
    m_password = password;
}

// The archive is written to the stream given to the constructor, so a commit path has no effect
// here.
void ZipfileHandler::setCommitPath(const kvo::os::WindowsPath&, bool) {}

void ZipfileHandler::setCommitPath(const kvo::os::WindowsPath&) {}

uint32_t ZipfileHandler::getCrc(const kvo::os::WindowsPath& path)
{
    return m_zipfile->getCrc(path);
}

bool ZipfileHandler::testEntries()
{
    return m_zipfile->testEntries(m_password);
}

bool ZipfileHandler::checkPassword(bool stopAtFirst)
{
    // An empty password counts as a failed check without asking the Zipfile, even if no entry is
    // encrypted.
    if (m_password.empty())
        return false;
    return m_zipfile->checkPassword(m_password, stopAtFirst);
}

} // namespace kvo::util
