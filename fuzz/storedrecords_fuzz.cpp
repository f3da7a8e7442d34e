// Fuzz target: stored records read through the registry as the installer reads settings files:
// every library registered and the transition registry closed as at start-up, then Array XML
// read, upgraded when old and rebuilt into objects by the class factories, then written back.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"
#include "fuzz/fuzzinput.h"
#include "kvo/app/tob_installer/startup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvo::app::installer::startUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        // Every version it can convert is accepted, as the settings upgrade does.
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        SmartItem<kvo::base::Array> read = kvo::util::readArrayFromXml(
            SmartItem<kvo::base::StreamBase>(stream), 0, handler.get(), nullptr, nullptr);
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(4096));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out), read);
    } catch (const kvo::Exception&) {
    }
    return 0;
}
