// Fuzz target: Array XML documents, read and built into a tree as the archives read stored
// trees, then written back and dropped.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        SmartItem<kvo::base::Array> tree = kvo::util::readArrayFromXml(
            SmartItem<kvo::base::StreamBase>(stream), 0, handler.get(), nullptr, nullptr);
        // The first use of a read tree: written out again.
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(4096));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out), tree);
    } catch (const kvo::Exception&) {
    }
    return 0;
}
