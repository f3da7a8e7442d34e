// kvo/util/archive.cpp
#include "kvo/util/archive.h"

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/notranslate.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/archivehandler.h"
#include "kvo/util/directoryhandler.h"
#include "kvo/util/messages.h"
#include "kvo/util/shadowziphandler.h"
#include "kvo/util/zipfilehandler.h"
#include "kvo/versionlines.h"

namespace kvo::util {

// Starts closed. A subclass constructor has to call attach, because createHandler is pure virtual
// and cannot be dispatched to the subclass from here.
Archive::Archive()
    : m_dataVrm(kvo::firstDataVersion())
{
}

// By now the subclass part is gone, so getPath and completeHandler no longer reach it. That is why
// ZipArchive and FileArchive call closeQuietly in their own destructors.
Archive::~Archive()
{
    // Subclasses close while their path still answers; what is left goes without a word.
    m_handler.reset();
}

// Takes ownership of the back end without finishing a previous one. The flags kept here steer
// commit and close, and may differ from those the back end was made with, as in FileArchive.
void Archive::attach(ArchiveHandler* handler, int flags)
{
    m_handler.reset(handler);
    m_flags = flags;
}

ArchiveHandler& Archive::checkHandler()
{
    if (!m_handler)
        throw kvo::makeException(msg::ArchiveIsClosed, KVO_HERE(FNC_checkHandler, CLS_Archive));
    return *m_handler;
}

Archive::Stream Archive::open(const Path& path)
{
    return checkHandler().open(path, 1);
}

Archive::Stream Archive::open(const Path& path, int mode)
{
    return checkHandler().open(path, mode);
}

void Archive::extractToStream(const Path& path, kvo::base::StreamBase& stream)
{
    checkHandler().extractToStream(path, stream);
}

bool Archive::isFile(const Path& path)
{
    return checkHandler().isFile(path);
}

kvo::os::DirectoryIterator* Archive::createParser(const Path& folder, bool recursive)
{
    return checkHandler().createParser(folder, std::wstring(), recursive);
}

kvo::os::DirectoryIterator* Archive::createParser(const Path& folder, const std::wstring& pattern, bool recursive)
{
    return checkHandler().createParser(folder, pattern, recursive);
}

void Archive::writeArray(const Path& path, const kvo::base::SmartItem<kvo::base::Array>& array)
{
    checkHandler().writeArray(m_moduleId, path, array);
}

kvo::base::SmartItem<kvo::base::Array> Archive::readArray(const Path& path, uint8_t readOption,
                                                          kvo::base::ConversionHandler* handler,
                                                          kvo::base::LogSequence* log,
                                                          const kvo::base::SmartItem<kvo::base::SmartBodyBase>& extra)
{
    // The block also covers checkHandler, so reading from a closed archive is logged like any
    // other failure.
    try {
        ArchiveHandler& backEnd = checkHandler();
        // Declared outside the if, because handler is only a raw pointer and the object must live
        // until readArray returns.
        kvo::base::SmartItem<kvo::base::ConversionHandler> ownHandler;
        if (!handler) {
            ownHandler = makeConversionHandler(getPath(), path);
            handler = ownHandler.get();
        }
        return backEnd.readArray(path, readOption, handler, log, extra);
    } catch (const kvo::Exception&) {
        if (log) {
            const kvo::LogItem item(kvo::LogText(msg::UnableToOpenFile, {kvo::toNoTranslateText(path.toWString())}),
                                    KVO_HERE(FNC_readArray, CLS_Archive), kvo::LogType::Info, nullptr,
                                    kvo::LogImportance::Normal, std::wstring());
            log->addItem(item, kvo::Iid::null());
        }
        // Rethrows the original exception; the log item is only an extra note for the caller's
        // sequence.
        throw;
    }
}

kvo::base::SmartItem<kvo::base::ConversionHandler> Archive::makeConversionHandler(const Path& archive,
                                                                                  const Path& entry)
{
    kvo::base::SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler());
    handler->setFileName(archive);
    handler->setInternalPath(entry);
    handler->setMode(kvo::LogType::Development);
    return handler;
}

void Archive::loadManifest()
{
    checkHandler().loadManifest();
}

bool Archive::hasManifest()
{
    return checkHandler().hasManifest();
}

ArchiveManifest* Archive::getManifest()
{
    return checkHandler().getManifest();
}

void Archive::saveManifest()
{
    checkHandler().saveManifest(m_moduleId, m_dataVrm, m_savePath, m_lastUpdate);
}

void Archive::commit()
{
    if ((m_flags & Shadow) == 0)
        return;
    ArchiveHandler& handler = checkHandler();
    // The manifest has to be in the working copy before the commit, or the permanent archive would
    // keep the old one.
    saveManifest();
    handler.commit();
}

// What a writable archive does before its back end goes.
void Archive::finishHandler()
{
    if ((m_flags & ReadOnly) != 0)
        return;
    // With Shadow alone (2) the manifest is saved into the working copy and nothing is committed;
    // with Shadow and CommitOnClose (6) commit does both.
    if ((m_flags & CommitOnClose) != 0)
        commit();
    else
        saveManifest();
}

// Closing a closed archive does nothing. The order matters: the manifest is written while the back
// end still takes entries, completeHandler then finishes the storage, and only after that is the
// back end destroyed.
void Archive::close()
{
    if (!m_handler)
        return;
    finishHandler();  // a failure keeps the back end in place
    completeHandler();
    m_handler.reset();
    handlerReleased();
}

// If close raises, the old back end and the old flags both stay. If createHandler returns null or
// raises, the archive is left closed with the new flags.
void Archive::reopen(int flags)
{
    close();
    m_flags = flags;
    m_handler.reset(createHandler(flags));
}

void Archive::closeQuietly()
{
    try {
        close();
    } catch (const kvo::Exception& error) {
        // A destructor cannot raise, but the failure must not pass unseen.
        const kvo::LogItem warning(error, kvo::LogText(msg::ArchiveNotSaved, {kvo::toNoTranslateText(getPath().toWString())}),
                                   KVO_HERE(FNC_close, CLS_Archive), kvo::LogType::Warning, nullptr,
                                   kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(warning);
        // What the back end holds is still completed where it can be, as its destructor
        // would complete it.
        if (m_handler) {
            // Reached only when close raised before dropping the back end. If saving the manifest
            // failed, for example, a ZIP still gets its directory here, so the entries already
            // written are kept.
            try {
                completeHandler();
            } catch (const kvo::Exception&) {
                // the warning above stands for it
            }
        }
    }
    // After a successful close this is the second call of handlerReleased, so overrides must bear
    // being called with nothing left to release.
    m_handler.reset();
    handlerReleased();
}

ZipArchive::ZipArchive(const Path& path, int flags, bool append)
    : ZipArchive(path, flags, std::vector<char>(), append, 0)
{
}

ZipArchive::ZipArchive(const Path& path, int flags, const std::vector<char>& password, bool append)
    : ZipArchive(path, flags, password, append, 0)
{
}

ZipArchive::ZipArchive(const Path& path, int flags, const std::vector<char>& password, bool append,
                       int singlePassword)
    : m_path(path), m_password(password), m_singlePassword(singlePassword)
{
    // Uses makeHandler because createHandler has no append parameter and passes false; a later
    // reopen therefore does not append.
    attach(makeHandler(flags, append), flags);
}

ZipArchive::~ZipArchive()
{
    closeQuietly();
}

Archive::Path ZipArchive::getPath() const
{
    return m_path;
}

ArchiveHandler* ZipArchive::createHandler(int flags)
{
    return makeHandler(flags, false);
}

ArchiveHandler* ZipArchive::makeHandler(int flags, bool append)
{
    // Whatever an earlier back end left is cleared first, so the early null returns below leave no
    // pointer to a destroyed handler and no half-written file.
    m_passwordInterface = nullptr;
    if (m_writeStream.isValid())
        m_writeStream->discard();
    m_writer = nullptr;
    m_writeStream = nullptr;
    if ((flags & NoHandler) != 0)
        return nullptr;
    if ((flags & ReadOnly) != 0 && (flags & Create) != 0)
        return nullptr;  // a read-only archive cannot be created
    // The stream given to useStream serves only reading or creating: flags 1 read it, flags 8
    // empty and refill it, while flags 0 or any with Shadow go on to the file at m_path.
    if (m_stream.isValid() && (flags & Shadow) == 0 && ((flags & ReadOnly) != 0 || (flags & Create) != 0)) {
        const bool readOnly = (flags & ReadOnly) != 0;
        // Earlier use may have left the stream at any position.
        m_stream->setPosition(0);
        if (!readOnly)
            m_stream->truncate();
        auto* handler = new ZipfileHandler(m_stream.get(), m_password, readOnly, append);
        m_passwordInterface = handler;
        // m_writeStream stays null here, so completeHandler commits the ZIP but leaves the given
        // stream open, and handlerReleased has nothing to discard.
        if (!readOnly)
            m_writer = handler;
        return handler;
    }
    if ((flags & Shadow) != 0) {
        // False only for creating: flags 10 (Shadow and Create) start empty, while flags 2 or 3
        // unpack the existing ZIP.
        const bool unpackExisting = !((flags & Create) != 0 && (flags & ReadOnly) == 0);
        auto* handler = new ShadowZipHandler(m_path, m_password, append, unpackExisting, m_singlePassword != 0);
        // m_writer stays null, so completeHandler does nothing for a working copy; its changes
        // become permanent only through Archive::commit.
        m_passwordInterface = handler;
        return handler;
    }
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    if ((flags & ReadOnly) != 0)
        stream->open(m_path, kvo::base::FileStream::Read);
    else if ((flags & Create) != 0)
        stream->open(m_path, kvo::base::FileStream::WriteTruncate);
    else if (kvo::os::FileSystem::isFile(m_path))
        stream->openCopy(m_path);  // new entries go into a copy, so the old ZIP stays whole
    else
        stream->open(m_path, kvo::base::FileStream::ReadWrite);
    auto* handler = new ZipfileHandler(stream.get(), m_password, (flags & ReadOnly) != 0, append);
    m_passwordInterface = handler;
    // Kept so that completeHandler can close the new version or handlerReleased can discard it.
    // Read-only archives need neither.
    if ((flags & ReadOnly) == 0) {
        m_writer = handler;
        m_writeStream = stream;
    }
    return handler;
}

// The ZIP is complete: its directory is written and the new version takes the old one's place.
void ZipArchive::completeHandler()
{
    if (!m_writer)
        return;
    // The commit must come before the stream is closed, as it still writes to it. If either step
    // raises, both members stay set, so closeQuietly can try again and handlerReleased can discard
    // the stream.
    m_writer->commit();
    if (m_writeStream.isValid())
        m_writeStream->close();
    m_writer = nullptr;
    m_writeStream = nullptr;
}

// After a completed close m_writeStream is already null, so the discard happens only when
// completion failed. Repeated calls are harmless.
void ZipArchive::handlerReleased()
{
    m_passwordInterface = nullptr;
    // Not completed: what was written is dropped, the old file stays as it was.
    if (m_writeStream.isValid())
        m_writeStream->discard();
    m_writer = nullptr;
    m_writeStream = nullptr;
}

// An open back end does not notice the new stream; it takes effect when reopen next calls
// makeHandler. The constructor runs too early to see it.
void ZipArchive::useStream(const kvo::base::SmartItem<kvo::base::StreamBase>& stream)
{
    m_stream = stream;
}

ZipfileHandlerBase& ZipArchive::passwordInterface()
{
    // Makes a closed archive raise the ordinary ArchiveIsClosed before the fatal exception below
    // is considered.
    checkHandler();
    if (m_passwordInterface == nullptr)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return *m_passwordInterface;
}

// Stored for the next back end and handed to the current one at once; on a closed archive only the
// stored copy changes.
void ZipArchive::setPassword(const std::vector<char>& password)
{
    m_password = password;
    if (m_passwordInterface != nullptr)
        m_passwordInterface->setPassword(password);
}

uint32_t ZipArchive::getCrc(const Path& path)
{
    return passwordInterface().getCrc(path);
}

bool ZipArchive::testEntries()
{
    return passwordInterface().testEntries();
}

bool ZipArchive::checkPassword(bool stopAtFirst)
{
    return passwordInterface().checkPassword(stopAtFirst);
}

Archive::Path ZipArchive::getFullPath(const Path& path) const
{
    Path full(m_path);
    full.append(path);
    return full;
}

// Flags 6 (Shadow and CommitOnClose) make a shadow back end but are kept as 3, so close writes
// nothing and changes last only if commit is called. The virtual createHandler call resolves to
// this class's own version, and m_path is already set.
FileArchive::FileArchive(const Path& path, int flags)
    : m_path(path)
{
    // Commit on close becomes read-only here; the shadow bit stays, so that commit reaches
    // the working copy.
    attach(createHandler(flags), ((flags & CommitOnClose) != 0 ? ReadOnly : 0) | (flags & Shadow));
}

FileArchive::~FileArchive()
{
    closeQuietly();
}

Archive::Path FileArchive::getPath() const
{
    return m_path;
}

ArchiveHandler* FileArchive::createHandler(int flags)
{
    if ((flags & NoHandler) != 0)
        return nullptr;
    if ((flags & Shadow) != 0) {
        // A working copy is there to be written, so flags 3 give a closed archive here, whereas
        // ZipArchive accepts them.
        if ((flags & ReadOnly) != 0)
            return nullptr;
        return new ShadowDirectoryHandler(m_path);
    }
    // Works on the folder itself. Create is not looked at, so existing files are not cleared here.
    return new DirectoryHandler(m_path, (flags & ReadOnly) != 0);
}

} // namespace kvo::util
