// kvo/dev/calib/calibrationencoder.cpp
#include "kvo/dev/calib/calibrationencoder.h"

#include <cmath>
#include <limits>

namespace kvo::dev::calib {

float toFloat(double value)
{
    // A double outside the float range must not reach the conversion (undefined behaviour);
    // round-to-nearest gives the largest float up to half a step above it, infinity beyond.
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr double halfStep = 0x1p103;
    const double magnitude = std::fabs(value);
    if (magnitude > largest) {
        const double bound = magnitude < largest + halfStep ? largest : std::numeric_limits<double>::infinity();
        return static_cast<float>(std::copysign(bound, value));
    }
    return static_cast<float>(value);
}

uint32_t CalibrationEncoder::write(double value, base::StreamBase& stream)
{
    return NativeBinaryEncoder::write(toFloat(value), stream);
}

uint32_t CalibrationDecoder::read(double& value, base::StreamBase& stream)
{
    float stored = 0.0f;
    const uint32_t count = NativeBinaryDecoder::read(stored, stream);
    value = stored;
    return count;
}

} // namespace kvo::dev::calib
