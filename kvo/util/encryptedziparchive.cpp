// kvo/util/encryptedziparchive.cpp
#include "kvo/util/encryptedziparchive.h"

#include "kvo/base/smartbase.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/writer.h"
#include "kvo/buildsecrets.h"
#include "kvo/stringconverter.h"
#include "kvo/util/archivehandler.h"
#include "kvo/util/sevenbitbytes.h"
#include "kvo/util/zipcipherkeys.h"
#include "kvo/util/zipdecryptionstream.h"

#include <cstring>
#include <memory>
#include <string>

namespace kvo::util {

namespace {

// Built once, kept for the process.
const std::vector<char>& archiveKey()
{
    // The conversion runs at the first call. C++ initialises a local static once even when several
    // threads arrive together, and later calls get a reference to the same vector.
    static const std::vector<char> key = toSevenBitBytes(kvo::buildsecrets::archiveKey);
    return key;
}

// The seed setting is the seed's hexadecimal digits.
uint32_t passwordSeed()
{
    static const uint32_t seed = [] {
        // The digits are widened one character at a time because the parser takes wide text. That
        // is enough for hexadecimal digits, which are plain ASCII.
        const std::string digits = kvo::buildsecrets::archivePasswordSeed;
        return kvo::StringConverter::hexWStringToUInt(std::wstring(digits.begin(), digits.end()));
    }();
    return seed;
}

// Called after each ZipArchive::createHandler, so that the pointer can be dereferenced from then
// on.
void requireHandler(ArchiveHandler* handler)
{
    if (handler == nullptr)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
}

void attachManifest(ArchiveHandler& handler, int flags)
{
    if ((flags & Archive::ReadOnly) != 0)
        handler.hasManifest();   // a read-only archive without one stays without
    else
        handler.loadManifest();
}

} // namespace

// While the base constructor runs, virtual calls do not reach this class's createHandler. The base
// is therefore given NoHandler, and the real flags are applied by reopen in the body, where the
// override is in effect.
EncryptedZipArchive::EncryptedZipArchive(const Path& path, int flags, bool append)
    : ZipArchive(path, NoHandler, append)
{
    reopen(flags);
}

EncryptedZipArchive::EncryptedZipArchive(const Path& path, const kvo::base::SmartItem<kvo::base::StreamBase>& stream,
                                         int flags)
    : ZipArchive(path, NoHandler, false)
{
    // The stream is handed over before reopen, so that it is in place when the flags are applied.
    useStream(stream);
    reopen(flags);
}

EncryptedZipArchive::~EncryptedZipArchive()
{
    // Done here and not left to the base destructor, because virtual calls no longer reach this
    // class once its own destructor has finished.
    closeQuietly();
}

// The seed, as 8 upper-case hexadecimal digits in UTF-16LE, encrypted under the archive key.
std::vector<char> EncryptedZipArchive::buildEntryPassword()
{
    kvo::base::SmartItem<kvo::base::MemoryStream> output(new kvo::base::MemoryStream(4096));
    {
        // The inner block ends the writer first and then the cipher stream, in reverse order of
        // declaration, before the result is read from output.
        kvo::base::SmartItem<kvo::base::StreamBase> encrypting(
            new ZipDecryptionStream(output.get(), std::make_unique<ZipCipherKeys>(archiveKey())));
        kvo::base::SmartItem<kvo::base::TextWriter> writer(new kvo::base::TextWriter(encrypting.get()));
        *writer << kvo::StringConverter::uintToHexWString(passwordSeed(), true, 8);
    }
    // Eight digits of two bytes each give the 16 bytes: a seed of 0x1A2B is written as "00001A2B".
    // They are copied because output goes at the return.
    return std::vector<char>(output->getData(), output->getData() + output->getDataSize());
}

// The caller owns the returned back end. With NoHandler the answer is null and no password is set.
ArchiveHandler* EncryptedZipArchive::createHandler(int flags)
{
    if ((flags & NoHandler) != 0)
        return nullptr;
    // The manifest is plain, so the direct back end reads it before any password is set.
    std::unique_ptr<ArchiveHandler> handler(ZipArchive::createHandler(flags & ~Shadow));
    requireHandler(handler.get());
    attachManifest(*handler, flags);
    // Set between the two stages: after the plain manifest is attached, and before a shadow back
    // end is created.
    setPassword(buildEntryPassword());
    if ((flags & Shadow) != 0) {
        // The direct back end is destroyed in a step of its own. With the second reset alone, the
        // shadow back end would be created while the old one still existed.
        handler.reset();
        handler.reset(ZipArchive::createHandler(flags));
        requireHandler(handler.get());
        // The first manifest was attached to the back end just destroyed, so the new one needs its
        // own.
        attachManifest(*handler, flags);
    }
    return handler.release();
}

} // namespace kvo::util
