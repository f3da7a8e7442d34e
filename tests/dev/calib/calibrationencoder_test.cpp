/*
 * Checks how calibration files store doubles: the encoder narrows each one to a four-byte float,
 * low byte first, and the decoder widens it again. The encoder tests write into a MemoryStream and
 * compare hex dumps of its bytes; the decoder tests start from raw bytes and also look at what a
 * truncated float leaves behind.
 */
#include "kvo/base/messages.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/dev/calib/calibrationencoder.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kvo::base::BinaryWriter;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::calibtest::bytesOf;
using kvo::calibtest::calibrationReader;
using kvo::calibtest::hex;
using kvo::dev::calib::CalibrationDecoder;
using kvo::dev::calib::CalibrationEncoder;

namespace {

std::string encoded(double value)
{
    SmartItem<MemoryStream> stream(new MemoryStream(16));
    CalibrationEncoder encoder;
    EXPECT_EQ(encoder.write(value, *stream), 4u);
    return hex(bytesOf(*stream));
}

} // namespace

TEST(CalibrationEncoder, WritesDoublesAsFloats)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        const char* bytes;
    } cases[] = {
        {0.1, "CD CC CC 3D"},
        {4.2, "66 66 86 40"},
        {-1.0, "00 00 80 BF"},
        {0.0, "00 00 00 00"},
        {1e300, "00 00 80 7F"},    // beyond the float range: infinity, not undefined behaviour
        {-1e300, "00 00 80 FF"},
        {infinity, "00 00 80 7F"},
        {static_cast<double>(std::numeric_limits<float>::max()), "FF FF 7F 7F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.value), c.bytes) << c.value;
}

TEST(CalibrationEncoder, KeepsTheNativeFormOfOtherValues)
{
    SmartItem<MemoryStream> stream(new MemoryStream(16));
    {
        // The inner block ends the writer's life before the stream's bytes are looked at.
        BinaryWriter writer(stream.get(), new CalibrationEncoder());
        EXPECT_STREQ(writer.getEncoder().getName(), "BIN-NATIVE");
        writer << 0.5 << 7 << true << 2.5f;
    }
    // Thirteen bytes: only 0.5 changes form, to a four-byte float; the int keeps four bytes, the
    // bool one and the float four.
    EXPECT_EQ(hex(bytesOf(*stream)), "00 00 00 3F 07 00 00 00 01 00 00 20 40");
}

TEST(CalibrationDecoder, ReadsFloatsAsDoubles)
{
    const auto reader = calibrationReader(std::string("\xCD\xCC\xCC\x3D", 4));
    double value = 0.0;
    EXPECT_EQ(reader->read(value), 4u);
    // Widening a float is exact, so equality holds against 0.1f but not against the double 0.1.
    EXPECT_EQ(value, static_cast<double>(0.1f));
    EXPECT_NEAR(value, 0.100000001490116, 1e-15);
    EXPECT_NE(value, 0.1);
}

TEST(CalibrationDecoder, FloatCutShortIsTheEndOfTheStream)
{
    for (const std::string& bytes : {std::string(), std::string("\xCD\xCC\xCC", 3), std::string("\xCD", 1)}) {
        const auto reader = calibrationReader(bytes);
        double value = 7.0;
        const kvo::Exception error = kvo::test::thrownBy([&] { reader->read(value); });
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::UnexpectedEndOfStream) << bytes.size();
        // The target keeps its old value when zero, one or three of the four bytes are there.
        EXPECT_EQ(value, 7.0);
    }
}
