/*
 * Builds 128-byte monitor identification blocks by hand and checks what the EDID parser and the
 * monitor rows of the system information make of them. makeBlock lays down the header, the set
 * functions fill 18-byte descriptors inside it, and sealed has to come last because changing a
 * single byte afterwards spoils the checksum. Most tests feed a block straight to Edid::parse; the
 * MonitorRows test hands blocks to the fake data source and reads back the finished rows of
 * category 13.
 */
#include "kvo/os/win32/com/sysinfo/edid.h"

#include "tests/os/win32/com/sysinfo/fakedatasource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using kvo::os::win32::com::ComSystemInformation;
using kvo::os::win32::com::Edid;
using kvo::os::win32::com::SystemInformation;
using kvo::test::rowValue;

// A base block of the given version with a header size in centimetres.
std::vector<uint8_t> makeBlock(uint8_t version, uint8_t revision, uint8_t widthCm = 52, uint8_t heightCm = 32)
{
    // Whatever is not set below stays 0, including the four descriptors from byte 54 on and the
    // checksum in byte 127, which sealed fills in.
    std::vector<uint8_t> block(128, 0);
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(block.data(), header, sizeof header);
    block[12] = 0x78;   // serial number 0x12345678
    block[13] = 0x56;
    block[14] = 0x34;
    block[15] = 0x12;
    block[16] = 23;     // week
    // The year counts from 1990, so 20 stands for 2010.
    block[17] = 20;     // 2010
    block[18] = version;
    block[19] = revision;
    block[20] = 0x80;   // digital
    block[21] = widthCm;
    block[22] = heightCm;
    // Gamma is stored as value * 100 - 100: (120 + 100) / 100 = 2.20.
    block[23] = 120;    // gamma 2.2
    // Bits 7 and 5 are set and bit 6 is clear, which is why the rows expect standby yes, suspend
    // no and low power yes.
    block[24] = 0xA0;   // standby and active-off
    return block;
}

// Writes a detailed timing. Sizes are split into a low byte and a high nibble, so each must stay
// below 4096. Blanking and sync bytes are left alone.
void setTiming(std::vector<uint8_t>& block, size_t offset, unsigned h, unsigned v, unsigned widthMm, unsigned heightMm)
{
    uint8_t* d = block.data() + offset;
    // The pixel clock, low byte first: 0x3A02 = 14850 steps of 10 kHz. It must not be 0, since a
    // zero clock marks a descriptor as text or ranges instead of a timing.
    d[0] = 0x02;
    d[1] = 0x3A;
    d[2] = h & 0xFF;
    d[4] = static_cast<uint8_t>((h >> 8) << 4);
    d[5] = v & 0xFF;
    d[7] = static_cast<uint8_t>((v >> 8) << 4);
    d[12] = widthMm & 0xFF;
    d[13] = heightMm & 0xFF;
    // Both high nibbles share this byte: 518 = 0x206 and 324 = 0x144 give 0x21, with the low bytes
    // 0x06 and 0x44 above.
    d[14] = static_cast<uint8_t>(((widthMm >> 8) << 4) | (heightMm >> 8));
}

// Writes a text descriptor; the zeroed first bytes tell it from a timing, and the tag says which
// text it is.
void setText(std::vector<uint8_t>& block, size_t offset, uint8_t tag, const std::string& text)
{
    uint8_t* d = block.data() + offset;
    std::memset(d, 0, 18);
    d[3] = tag;
    // Padded as the standard asks: a line feed, then blanks.
    std::string padded = text.size() < 13 ? text + "\n" : text;
    // Also cuts longer text: the field holds exactly 13 bytes, so a 14-character argument loses
    // its last one.
    padded.resize(13, ' ');
    std::memcpy(d + 5, padded.data(), 13);
}

void setRanges(std::vector<uint8_t>& block, size_t offset)
{
    uint8_t* d = block.data() + offset;
    std::memset(d, 0, 18);
    d[3] = 0xFD;
    d[5] = 56;
    d[6] = 76;
    d[7] = 30;
    d[8] = 83;
    // The pixel clock limit is in steps of 10 MHz, so 17 reads as 170 MHz.
    d[9] = 17;
}

// Makes bytes 0 to 127 sum to 0.
std::vector<uint8_t> sealed(std::vector<uint8_t> block)
{
    unsigned sum = 0;
    for (size_t i = 0; i < 127; ++i)
        sum += block[i];
    // The outer remainder covers a sum that is already a multiple of 256, where 256 - 0 would not
    // fit a byte. A sum of 5 gives 251.
    block[127] = static_cast<uint8_t>((256 - sum % 256) % 256);
    return block;
}

// Fills all four descriptors: timing, model name, serial text and ranges. Version 1.3 matters, as
// the parser ignores descriptors in 1.2.
std::vector<uint8_t> fullBlock()
{
    std::vector<uint8_t> block = makeBlock(1, 3);
    setTiming(block, 54, 1920, 1200, 518, 324);
    setText(block, 72, 0xFC, "DELL U2412M\n  ");
    setText(block, 90, 0xFF, "ABC123");
    setRanges(block, 108);
    return sealed(block);
}

TEST(EdidBlock, MustBeWholeAndSumToZero)
{
    // One object is parsed again and again, so each parse must also replace the validity left by
    // the one before.
    Edid edid;
    std::vector<uint8_t> block = fullBlock();
    edid.parse(std::vector<uint8_t>(block.begin(), block.begin() + 127));
    EXPECT_FALSE(edid.isValid());
    // Flipping the lowest bit moves the sum by one, so it can no longer be a multiple of 256.
    block[100] ^= 1;
    edid.parse(block);
    EXPECT_FALSE(edid.isValid());
    block = fullBlock();
    block.resize(256, 0x5A);   // an extension is not read
    edid.parse(block);
    EXPECT_TRUE(edid.isValid());
    edid.parse({});
    EXPECT_FALSE(edid.isValid());
}

// A 1.2 block counts as valid, yet its descriptors and input type are not reported although the
// bytes are there.
TEST(EdidBlock, LegacyVersionsKeepOnlyTheHeader)
{
    std::vector<uint8_t> block = makeBlock(1, 2);
    setTiming(block, 54, 1920, 1200, 518, 324);
    setText(block, 72, 0xFC, "NAME");
    Edid edid;
    edid.parse(sealed(block));
    ASSERT_TRUE(edid.isValid());
    uint8_t version = 0, revision = 0;
    // False means a legacy version, not a failed read: both outputs are still written.
    EXPECT_FALSE(edid.getVersion(version, revision));
    EXPECT_EQ(version, 1);
    EXPECT_EQ(revision, 2);
    // Starting from 1 shows that the getter itself writes the 0.
    uint16_t h = 1, v = 1;
    edid.getPixelCount(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(edid.getModelName(), L"");
    EXPECT_FALSE(edid.isDigital());
    EXPECT_EQ(edid.getSerialNumber(), 0x12345678u);
    EXPECT_EQ(edid.getManufactureYear(), 2010);
}

// The header gives whole centimetres, the timing millimetres. Each side is replaced separately
// when it differs by less than 10 mm: 518 against 520 is taken, 510 against 520 is not. The result
// is true as soon as one side came from the timing, and a header size of 0 stays 0.
TEST(EdidBlock, TimingRefinesTheHeaderSizeWithinOneCentimetre)
{
    const struct { uint8_t widthCm, heightCm; unsigned widthMm, heightMm; unsigned expectW, expectH; bool fromTiming; } cases[] = {
        {52, 32, 518, 324, 518, 324, true},
        {0, 0, 1000, 600, 0, 0, false},          // a projector
        {52, 32, 600, 324, 520, 324, true},      // the width is too far off, the height is taken
        {52, 32, 510, 330, 520, 320, false},   // both one centimetre off: kept
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block = makeBlock(1, 3, c.widthCm, c.heightCm);
        setTiming(block, 54, 1920, 1200, c.widthMm, c.heightMm);
        Edid edid;
        edid.parse(sealed(block));
        uint32_t width = 0, height = 0;
        double diagonal = 0;
        EXPECT_EQ(edid.getDiagonal(width, height, diagonal), c.fromTiming) << c.widthMm;
        EXPECT_EQ(width, c.expectW) << c.widthMm;
        EXPECT_EQ(height, c.expectH) << c.widthMm;
    }
}

// The name stops at the first line feed; without one, all 13 bytes count, less the blanks at the
// end. Blanks inside the name survive.
TEST(EdidBlock, ModelNameEndsAtTheLineFeedAndTrailingBlanks)
{
    const struct { const char* bytes; const wchar_t* name; } cases[] = {
        {"ABCDEFGHIJ\n  ", L"ABCDEFGHIJ"},
        {"ABCDEFGHIJKLM", L"ABCDEFGHIJKLM"},
        {"ABCDEFGHIJ   ", L"ABCDEFGHIJ"},
        {"A B\n", L"A B"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block = makeBlock(1, 3);
        setText(block, 54, 0xFC, c.bytes);
        Edid edid;
        edid.parse(sealed(block));
        EXPECT_EQ(edid.getModelName(), c.name) << c.bytes;
    }
}

using MonitorRows = kvo::test::FakeSystemTest;

TEST_F(MonitorRows, ComeFromEachMonitorsOwnBlock)
{
    std::vector<uint8_t> legacy = makeBlock(1, 2);
    // A week of 0xFF is no week number, so the row shows the year alone.
    legacy[16] = 0xFF;
    std::vector<uint8_t> broken = fullBlock();
    broken[5] ^= 1;
    // Instances come back in this order, so the indexes used below, 0 to 2 for unusable blocks, 3
    // for full and 4 for legacy, depend on it.
    const struct { const wchar_t* id; std::vector<uint8_t> block; } monitors[] = {
        {L"DISPLAY\\none", {}},
        {L"DISPLAY\\short", std::vector<uint8_t>(127, 0)},
        {L"DISPLAY\\broken", broken},
        {L"DISPLAY\\full", fullBlock()},
        {L"DISPLAY\\legacy", sealed(legacy)},
    };
    for (const auto& monitor : monitors) {
        addObject(L"Win32_PnPEntity", {{L"Name", L"Monitor"}, {L"PNPDeviceID", monitor.id}});
        m_source->edids[monitor.id] = monitor.block;
    }
    const SystemInformation information = ComSystemInformation::queryInformation(13);
    ASSERT_EQ(information.getInstanceCount(), 5);
    // An unusable block costs only the EDID values; the name comes from the system object and
    // remains.
    for (int instance : {0, 1, 2}) {
        EXPECT_EQ(rowValue(information, L"EDID", instance), L"No valid EDID-data");
        EXPECT_EQ(rowValue(information, L"Dimensions", instance), L"");
        EXPECT_EQ(rowValue(information, L"Name", instance), L"Monitor");
    }
    // The diagonal of 518x324 mm is about 611 mm, or 24.1 inch, and 1920x1200 has a diagonal of
    // about 2264 pixels, which gives 94.1 ppi. Service is empty because the object was given no
    // such property.
    const struct { const wchar_t* caption; const wchar_t* value; } full[] = {
        {L"EDID", L"1.3"},
        {L"Model Name", L"DELL U2412M"},
        {L"Native Pixel Count", L"1920x1200"},
        {L"Display Resolution", L"94.1 ppi"},
        {L"Dimensions", L"518x324 mm (24.1 inch)"},
        {L"Vertical Field Rate", L"56 - 76 Hz"},
        {L"Horizontal Field Rate", L"30 - 83 kHz"},
        {L"Maximum Pixel Clock Rate", L"170 MHz"},
        {L"Serial Number", L"ABC123"},
        {L"Serial Number (numeric)", L"305419896 (0x12345678)"},
        {L"Manufacture Week", L"23/2010"},
        {L"Input", L"Digital"},
        {L"Standby support", L"Yes"},
        {L"Suspend support", L"No"},
        {L"Low-Power support", L"Yes"},
        {L"Display Gamma", L"2.20"},
        {L"Service", L""},
    };
    for (const auto& row : full)
        EXPECT_EQ(rowValue(information, row.caption, 3), row.value) << row.caption;
    EXPECT_EQ(rowValue(information, L"EDID", 4), L"1.2 (Legacy EDID version)");
    EXPECT_EQ(rowValue(information, L"Manufacture Week", 4), L"2010");
    EXPECT_TRUE(information.areRequirementsMet());
}

} // namespace
