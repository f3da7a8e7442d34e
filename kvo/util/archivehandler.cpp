// kvo/util/archivehandler.cpp
#include "kvo/util/archivehandler.h"

#include "kvo/base/filestream.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/filesystem.h"

namespace kvo::util {

namespace {
constexpr uint32_t BlockSize = 4096;
} // namespace

const kvo::os::WindowsPath& getManifestPath()
{
    static const kvo::os::WindowsPath path(L"__manifest__.xml");
    return path;
}

ArchiveHandler::ArchiveHandler() = default;

ArchiveHandler::~ArchiveHandler() = default;

void copyFileToStream(const kvo::os::WindowsPath& file, kvo::base::StreamBase& stream)
{
    kvo::base::SmartItem<kvo::base::FileStream> source(new kvo::base::FileStream);
    source->open(file, kvo::base::FileStream::Read);
    kvo::base::copyStream(*source, stream, BlockSize);
}

void copyFileCreatingFolders(const kvo::os::WindowsPath& source, const kvo::os::WindowsPath& target,
                             int32_t overwrite)
{
    kvo::os::WindowsPath folder;
    folder.setToDirectoryOf(target);
    kvo::os::FileSystem::createPath(folder);
    kvo::os::FileSystem::copyFile(source, target, overwrite);
}

void copyStreamToNewFile(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                         const kvo::os::WindowsPath& target, int32_t)
{
    kvo::os::WindowsPath folder;
    folder.setToDirectoryOf(target);
    kvo::os::FileSystem::createPath(folder);
    {
        kvo::base::SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
        file->open(target, kvo::base::FileStream::WriteTruncate);
        kvo::base::copyStream(stream, *file, BlockSize);
        file->close();
    }
    properties.applyTo(target);
}

} // namespace kvo::util
