// kvo/util/archivemanifestconversionhandler.h
#pragma once

#include "kvo/base/versioning/conversionhandler.h"

namespace kvo::util {

// The conversion handler of manifest reads: the manifest tree is used as it is, whatever data
// version it carries, so no version transition ever runs for it.
class ArchiveManifestConversionHandler : public kvo::base::ConversionHandler
{
public:
    ArchiveManifestConversionHandler();

    std::pair<int, int> getConversionMethod(const kvo::VersionNumber& std, const kvo::VersionNumber& scd) override;
};

} // namespace kvo::util
