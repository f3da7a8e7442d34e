// Fuzz target: the install script as the installer reads it from its payload's "__info__"
// entry: Array XML, then the script object built from the tree.
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/installscript.h"
#include "kvo/base/array/array.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/util/arrayxml.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    static const bool initialized = (kvo::app::install::initializeLibrary(), true);
    (void)initialized;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        SmartItem<kvo::base::Array> tree = kvo::util::readArrayFromXml(
            SmartItem<kvo::base::StreamBase>(stream), 0, handler.get(), nullptr, nullptr);
        SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript());
        script->fromArray(*tree, false);
    } catch (const kvo::Exception&) {
    }
    return 0;
}
