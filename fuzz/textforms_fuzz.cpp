// Fuzz target: the text forms read from files and documents: tab-separated interpolation
// tables and linear functions through the text reader and tokenizer, the text of every value
// type, and version texts.
#include "kvo/base/storage/textreader.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/values/valuetypefactory.h"
#include "kvo/exception.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"
#include "kvo/versionnumber.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    if (size == 0)
        return 0;
    const int form = data[0] % 4;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data + 1, size - 1);
        if (form == 0) {
            SmartItem<kvo::base::TextReader> reader(new kvo::base::TextReader(stream.get(), false, L"\r\n"));
            kvo::math::InterpolationTable table;
            table.read(*reader);
        } else if (form == 1) {
            SmartItem<kvo::base::TextReader> reader(new kvo::base::TextReader(stream.get(), false, L"\r\n"));
            kvo::math::LinearFunction function;
            function.read(*reader);
        } else {
            // The rest as UTF-16 text for the value types' and versions' own readers.
            std::wstring text;
            for (size_t i = 1; i + 1 < size; i += 2)
                text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
            if (form == 2) {
                kvo::VersionNumber version;
                version.fromWString(text);
            } else {
                static const int codes[] = {1, 11, 21, 31, 41, 51, 71, 81, 91, 101, 111, 121, 131, 141, 151, 181};
                for (const int code : codes) {
                    try {
                        std::unique_ptr<kvo::base::ValueType> value(kvo::base::ValueTypeFactory::make(code));
                        value->fromWString(text.c_str(), false);
                        value->fromWString(text.c_str(), true);
                        value->toWString();
                    } catch (const kvo::Exception&) {
                    }
                }
            }
        }
    } catch (const kvo::Exception&) {
    }
    return 0;
}
