// kvo/util/archivemanifestconversionhandler.cpp
#include "kvo/util/archivemanifestconversionhandler.h"

namespace kvo::util {

ArchiveManifestConversionHandler::ArchiveManifestConversionHandler()
    : ConversionHandler(true, true)
{
}

std::pair<int, int> ArchiveManifestConversionHandler::getConversionMethod(const kvo::VersionNumber&,
                                                                          const kvo::VersionNumber&)
{
    // Neither version is looked at, so a manifest gets the same answer whether its data is older
    // or newer than the program's.
    return {NoConversion, 0};
}

} // namespace kvo::util
