// kvo/util/encryptedziparchive.h
#pragma once

#include "kvo/util/archive.h"

#include <vector>

namespace kvo::util {

// A ZIP archive whose entries (all but the manifest) are encrypted under a password that the
// program builds itself from its built-in archive key and password seed.
class EncryptedZipArchive : public ZipArchive
{
public:
    // The append argument has no effect: the back ends never append.
    EncryptedZipArchive(const Path& path, int flags, bool append);
    // An archive read from (flags ReadOnly) or made in (flags Create) a stream; the path names it.
    EncryptedZipArchive(const Path& path, const kvo::base::SmartItem<kvo::base::StreamBase>& stream, int flags);
    ~EncryptedZipArchive() override;

    // Read-only with Create gives no back end, a broken invariant.
    ArchiveHandler* createHandler(int flags) override;

private:
    // The 16-byte entry password, the same for every encrypted archive; never stored.
    static std::vector<char> buildEntryPassword();
};

} // namespace kvo::util
