// kvo/util/shadowziphandler.cpp
#include "kvo/util/shadowziphandler.h"

#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/files.h"
#include "kvo/notranslate.h"
#include "kvo/util/messages.h"

#include <memory>

namespace kvo::util {

namespace {

using kvo::os::FileSystem;
using kvo::os::WindowsPath;

bool isUnableToOpen(const kvo::Exception& error)
{
    return error.matchesAny(&kvo::os::msg::UnableToOpenFile, nullptr, nullptr, nullptr, 0, 0);
}

kvo::base::SmartItem<kvo::base::FileStream> openFile(const WindowsPath& path, int mode)
{
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    stream->open(path, mode);
    return stream;
}

} // namespace

ShadowZipHandler::ShadowZipHandler(const Path& zipPath, const std::vector<char>& password, bool append,
                                   bool unpackExisting, bool singlePassword)
    : DirectoryHandler(false),
      m_commitPath(zipPath),
      m_password(password),
      m_append(append),
      m_singlePassword(singlePassword)
{
    const Path shadow = FileSystem::createTempDirectory();
    setRoot(shadow);
    try {
        if (unpackExisting && FileSystem::isFile(zipPath))
            unpack(zipPath);
    } catch (...) {
        try {
            FileSystem::deleteDirectory(shadow, false);
        } catch (const kvo::Exception&) {
            // the exception that brought us here is the one to report
        }
        throw;
    }
}

ShadowZipHandler::~ShadowZipHandler()
{
    try {
        FileSystem::deleteDirectory(getRootPath(), false);
    } catch (const kvo::Exception&) {
        // a destructor cannot report
    }
}

void ShadowZipHandler::unpack(const Path& zipPath)
{
    try {
        kvo::base::SmartItem<kvo::base::FileStream> stream = openFile(zipPath, kvo::base::FileStream::Read);
        ZipfileHandler zip(stream.get(), m_password, true, false);
        std::unique_ptr<kvo::os::DirectoryIterator> entries(zip.createParser(Path(), std::wstring(), true));
        for (; !entries->isEnd(); ++*entries) {
            const Path entry = **entries;
            // Nothing may be written outside the shadow folder, and an entry that cannot be kept
            // would be lost at the next commit: such an archive is refused.
            if (leadsOutOfArchive(entry))
                throw kvo::makeException(msg::PathLeavesArchive, {kvo::toNoTranslateText(entry.toWString())},
                                         KVO_HERE(FNC_open, CLS_ShadowZipHandler));
            zip.extractFile(entry, full(entry), 0);
            setPasswordFor(entry, zip.isEncrypted(entry) ? m_password : std::vector<char>());
        }
    } catch (const kvo::Exception& error) {
        // A file that cannot be opened leaves what was unpacked so far.
        if (!isUnableToOpen(error))
            throw;
    }
}

ArchiveHandler::Stream ShadowZipHandler::open(const Path& path, int mode)
{
    Stream stream = DirectoryHandler::open(path, mode);
    if (mode != 1)
        setPasswordFor(path, m_password);
    return stream;
}

ArchiveHandler::Stream ShadowZipHandler::create(const Path& path)
{
    Stream stream = DirectoryHandler::create(path);
    setPasswordFor(path, m_password);
    return stream;
}

void ShadowZipHandler::copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite)
{
    DirectoryHandler::copyFrom(source, sourcePath, path, overwrite);
    setPasswordFor(path, m_password);
}

void ShadowZipHandler::addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                                 const Path& path, int32_t overwrite)
{
    DirectoryHandler::addStream(stream, properties, path, overwrite);
    setPasswordFor(path, m_password);
}

void ShadowZipHandler::addFile(const Path& file, const Path& path, int32_t overwrite)
{
    DirectoryHandler::addFile(file, path, overwrite);
    Path name(path);
    if (name.toWString().empty())
        name.setToNameOf(file);
    setPasswordFor(name, m_password);
}

void ShadowZipHandler::copy(const Path& path, const Path& targetPath, int32_t overwrite)
{
    DirectoryHandler::copy(path, targetPath, overwrite);
    setPasswordFor(targetPath, m_password);
}

// A moved entry keeps its password: a renamed encrypted file stays encrypted.
void ShadowZipHandler::rename(const Path& path, const Path& newPath)
{
    DirectoryHandler::rename(path, newPath);
    if (m_singlePassword)
        return;
    const std::vector<char> password = getPasswordFor(path);
    m_passwords.erase(path);
    setPasswordFor(newPath, password);
}

void ShadowZipHandler::remove(const Path& path)
{
    DirectoryHandler::remove(path);
    if (!m_singlePassword)
        m_passwords.erase(path);
}

void ShadowZipHandler::commit()
{
    writeZip(m_commitPath, m_append);
}

// The new ZIP is written as a new version of the target, which takes the target's place only
// when it is complete: a failure never leaves the target cut short or half written.
void ShadowZipHandler::writeZip(const Path& target, bool append)
{
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    if (append && FileSystem::isFile(target))
        stream->openCopy(target);
    else
        stream->open(target, kvo::base::FileStream::WriteTruncate);
    {
        ZipfileHandler zip(stream.get(), std::vector<char>(), false, append);
        addFolderRecursively(zip, getRootPath(), Path());
        zip.commit();  // the destructor would swallow a failure to write the directory
    }
    stream->close();
}

namespace {

// A file the tree walk holds open, read as a stream.
class HeldFileStream : public kvo::base::StreamBase
{
public:
    explicit HeldFileStream(int file) : m_file(file) {}

    using StreamBase::write;

    uint64_t getSize() override { return 0; }
    void setPosition(uint64_t) override {}
    uint64_t getPosition() override { return m_position; }
    uint32_t read(void* buffer, uint32_t count) override
    {
        uint32_t done = 0;
        if (!kvo::os::platform::readFile(m_file, buffer, count, done))
            throw kvo::os::makeOsException(kvo::os::msg::ErrorReadingData, KVO_HERE(FNC_read, CLS_ShadowZipHandler));
        m_position += done;
        return done;
    }
    void write(const void*, uint32_t) override {}
    void close() override {}
    void flush() override {}
    bool isOpen() override { return true; }

private:
    int m_file;
    uint64_t m_position = 0;
};

} // namespace

// Every file is reached from its own folder, held open by the walk, so that the work grows with
// the lengths of the paths and not with their squares.
void ShadowZipHandler::addFolderRecursively(ZipfileHandler& zip, const Path& folder, const Path& prefix)
{
    std::wstring failed;
    const bool walked = kvo::os::platform::walkFiles(
        folder.toWString(),
        [&](const std::wstring& relative, int file, const kvo::os::platform::FileAttributeData& data) {
            Path entry(relative);
            if (!prefix.toWString().empty()) {
                entry = prefix;
                entry.append(Path(relative));
            }
            const kvo::os::FileProperties properties(data);
            HeldFileStream stream(file);
            zip.setPassword(getPasswordFor(entry));
            zip.addStream(stream, properties, entry, 0);
        },
        failed);
    if (!walked)
        throw kvo::os::makeOsException(kvo::os::msg::UnableToOpenFile, {kvo::os::toPathArgument(Path(failed))},
                                       KVO_HERE(FNC_commit, CLS_ShadowZipHandler), kvo::LogImportance::High);
}

void ShadowZipHandler::setCommitPath(const Path& path)
{
    m_commitPath = path;
}

void ShadowZipHandler::setPassword(const std::vector<char>& password)
{
    m_password = password;
}

void ShadowZipHandler::setCommitPath(const Path& path, bool append)
{
    m_commitPath = path;
    m_append = append;
}

uint32_t ShadowZipHandler::getCrc(const Path&)
{
    return 0;
}

bool ShadowZipHandler::testEntries()
{
    kvo::base::SmartItem<kvo::base::FileStream> stream = openFile(m_commitPath, kvo::base::FileStream::Read);
    ZipfileHandler zip(stream.get(), m_password, true, false);
    return zip.testEntries();
}

bool ShadowZipHandler::checkPassword(bool stopAtFirst)
{
    if (!FileSystem::isFile(m_commitPath))
        return true;
    // Read-only: this handler only reads, and a writable one would rewrite the directory.
    kvo::base::SmartItem<kvo::base::FileStream> stream = openFile(m_commitPath, kvo::base::FileStream::Read);
    ZipfileHandler zip(stream.get(), m_password, true, m_append);
    return zip.checkPassword(stopAtFirst);
}

void ShadowZipHandler::setPasswordFor(const Path& path, const std::vector<char>& password)
{
    if (m_singlePassword)
        return;
    if (password.empty())
        m_passwords.erase(path);
    else
        m_passwords[path] = password;
}

std::vector<char> ShadowZipHandler::getPasswordFor(const Path& path) const
{
    if (m_singlePassword)
        return m_password;
    const auto found = m_passwords.find(path);
    return found != m_passwords.end() ? found->second : std::vector<char>();
}

} // namespace kvo::util
