// Fuzz target: the calibration files of both generations. The first generation's binary file
// (every double a 4-byte float) and its 7-bit text file, as a calibration object reads its data
// file; the second generation's table text file and binary form, for each kind of table.
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/characterdecoder.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/compat/calibrationtable.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"
#include "kvo/exception.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<kvo::dev::calib::BaseTable2> tableOfKind(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<kvo::dev::calib::TranslationTable2>();
    case 1:
        return std::make_unique<kvo::dev::calib::MixedTranslationTable2>();
    default:
        return std::make_unique<kvo::dev::calib::RotationTable2>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    if (size == 0)
        return 0;
    // The first byte chooses the form and, for the second generation, the kind of table.
    const int form = data[0] % 4;
    const int kind = (data[0] / 4) % 3;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data + 1, size - 1);
        switch (form) {
        case 0: {
            SmartItem<kvo::base::BinaryReader> reader(
                new kvo::base::BinaryReader(stream.get(), new kvo::dev::calib::CalibrationDecoder()));
            kvo::dev::calib::CalibrationTable table;
            table.read(*reader);
            break;
        }
        case 1: {
            SmartItem<kvo::base::TextReader> reader(
                new kvo::base::TextReader(stream.get(), new kvo::base::Ascii7BitDecoder(0), true, L"\r\n"));
            kvo::dev::calib::CalibrationTable table;
            table.read(*reader);
            break;
        }
        case 2: {
            SmartItem<kvo::base::TextReader> reader(new kvo::base::TextReader(stream.get(), true, L"\r\n"));
            tableOfKind(kind)->read(*reader);
            break;
        }
        default: {
            SmartItem<kvo::base::BinaryReader> reader(
                new kvo::base::BinaryReader(stream.get(), new kvo::dev::calib::CalibrationDecoder()));
            tableOfKind(kind)->restore(*reader);
            break;
        }
        }
    } catch (const kvo::Exception&) {
    }
    return 0;
}
