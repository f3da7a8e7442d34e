// Fuzz target: the native binary encoding "BIN-NATIVE" as the stored forms of the mathematics
// library read it: interpolation tables, linear functions and vectors.
#include "kvo/base/storage/binaryreader.h"
#include "kvo/exception.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"
#include "kvo/math/vector3dbase.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    if (size == 0)
        return 0;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data + 1, size - 1);
        SmartItem<kvo::base::BinaryReader> reader(new kvo::base::BinaryReader(stream.get()));
        // The first byte chooses the form.
        switch (data[0] % 3) {
        case 0: {
            kvo::math::InterpolationTable table;
            table.restore(*reader);
            break;
        }
        case 1: {
            kvo::math::LinearFunction function;
            function.restore(*reader);
            break;
        }
        default: {
            kvo::math::Vector3DBase vector;
            vector.restore(*reader);
            break;
        }
        }
    } catch (const kvo::Exception&) {
    }
    return 0;
}
