// kvo/dev/calib/calibrationencoder.h
#pragma once

#include "kvo/base/storage/binarydecoder.h"
#include "kvo/base/storage/binaryencoder.h"

namespace kvo::dev::calib {

// "BIN-NATIVE" as the calibration files hold it: every double is stored as a 4-byte float.
class CalibrationEncoder : public base::NativeBinaryEncoder
{
public:
    CalibrationEncoder() = default;

    using NativeBinaryEncoder::write;
    // The value as a float: 4 bytes. Finite values beyond the float range become infinite.
    uint32_t write(double value, base::StreamBase& stream) override;
};

// Reads what CalibrationEncoder writes: every double arrives as a 4-byte float.
class CalibrationDecoder : public base::NativeBinaryDecoder
{
public:
    CalibrationDecoder() = default;

    using NativeBinaryDecoder::read;
    // Fails with "Unexpected end of stream." when the 4 bytes are cut short; the value then stays.
    uint32_t read(double& value, base::StreamBase& stream) override;
};

// The float nearest to the value; beyond the float range the infinity of its sign.
float toFloat(double value);

} // namespace kvo::dev::calib
