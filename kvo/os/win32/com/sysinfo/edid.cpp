// kvo/os/win32/com/sysinfo/edid.cpp
#include "kvo/os/win32/com/sysinfo/edid.h"

#include "kvo/exception.h"
#include "kvo/os/win32/com/sysinfo/systemdatasource.h"
#include "kvo/stringconverter.h"

#include <cmath>

namespace kvo::os::win32::com {

namespace {

// Decodes a monitor's EDID base block into plain fields that the getters hand out. create fetches
// the bytes through the data source and gives them to parse, which checks length and checksum,
// reads the fixed header and then passes the four 18-byte descriptors to parseDescriptor. The
// header must come first, since a timing descriptor only refines the size found there. Values that
// the block does not supply keep their defaults of zero, false or empty text.
constexpr size_t BlockSize = 128;

// A descriptor's text: bytes 5 to 17, up to the first line feed, without trailing blanks.
std::wstring descriptorText(const uint8_t* descriptor)
{
    std::wstring text;
    for (int i = 5; i < 18 && descriptor[i] != 0x0A; ++i)
        text += static_cast<wchar_t>(descriptor[i]);
    return StringConverter::trim(text, true, false, L' ');
}

bool isLegacy(uint8_t version, uint8_t revision)
{
    return version == 1 && revision < 3;
}

} // namespace

// Never returns null: a failed read ends as an empty block, which parse marks as invalid, so
// callers test isValid. Exceptions of other types pass through.
std::unique_ptr<Edid> Edid::create(const std::wstring& pnpDeviceId)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = getSystemDataSource()->readMonitorEdid(pnpDeviceId);
    } catch (const kvo::Exception&) {
        bytes.clear();   // an unreadable block is a monitor without EDID
    }
    auto edid = std::make_unique<Edid>();
    edid->parse(bytes);
    return edid;
}

// The reset lets one object be parsed repeatedly without keeping old values, and it also sets the
// record back to valid. After a failed check the other fields stay at their defaults.
void Edid::parse(const std::vector<uint8_t>& bytes)
{
    *this = Edid();
    if (bytes.size() < BlockSize) {
        m_valid = false;
        return;
    }
    unsigned sum = 0;
    for (size_t i = 0; i < BlockSize; ++i)
        sum += bytes[i];
    // The last byte of the block is chosen so that all 128 bytes add up to a multiple of 256.
    if (sum % 256 != 0) {
        m_valid = false;
        return;
    }
    const uint8_t* block = bytes.data();
    m_version = block[18];
    m_revision = block[19];
    m_week = block[16];
    // The byte counts years from 1990, so 28 means 2018.
    m_year = block[17] + 1990;
    // The four bytes are stored with the lowest first; the casts make the shifts unsigned, so a
    // top byte of 0x80 or more does not touch a sign bit.
    m_serialNumber = uint32_t(block[12]) | uint32_t(block[13]) << 8 | uint32_t(block[14]) << 16 | uint32_t(block[15]) << 24;
    // The byte holds gamma times 100 less 100, so 120 gives 2.2.
    m_gamma = block[23] / 100.0 + 1.0;
    m_widthMm = block[21] * 10u;    // the header gives centimetres
    m_heightMm = block[22] * 10u;
    if (isLegacy(m_version, m_revision))
        return;
    m_digitalInput = (block[20] & 0x80) != 0;
    m_standby = (block[24] & 0x80) != 0;
    m_suspend = (block[24] & 0x40) != 0;
    m_activeOff = (block[24] & 0x20) != 0;
    for (size_t offset : {54, 72, 90, 108})
        parseDescriptor(block + offset);
}

void Edid::parseDescriptor(const uint8_t* d)
{
    // A nonzero start marks a timing; a display descriptor begins with zero bytes and carries its
    // type in byte 3.
    if (d[0] != 0 || d[1] != 0 || d[2] != 0) {
        // A detailed timing descriptor.
        m_horizontalPixels = static_cast<uint16_t>(d[2] + ((d[4] & 0xF0) << 4));
        m_verticalPixels = static_cast<uint16_t>(d[5] + ((d[7] & 0xF0) << 4));
        const uint32_t width = d[12] + ((d[14] & 0xF0) << 4);
        const uint32_t height = d[13] + ((d[14] & 0x0F) << 8);
        // The timing refines the header's centimetres; unsigned arithmetic, so that a header
        // size of 0 (a projector) accepts nothing.
        if (m_widthMm - 10 < width && width < m_widthMm + 10) {
            m_widthMm = width;
            m_sizeFromTiming = true;
        }
        if (m_heightMm - 10 < height && height < m_heightMm + 10) {
            m_heightMm = height;
            m_sizeFromTiming = true;
        }
        return;
    }
    switch (d[3]) {
    case 0xFC:
        m_modelName = descriptorText(d);
        break;
    case 0xFD:
        m_minVerticalRate = d[5];
        m_maxVerticalRate = d[6];
        m_minHorizontalRate = d[7];
        m_maxHorizontalRate = d[8];
        // The byte counts steps of 10 MHz, so 17 gives 170; the largest result, 2550, fits the
        // field.
        m_maxPixelClock = static_cast<uint16_t>(d[9] * 10);
        break;
    case 0xFE:
        m_otherText = descriptorText(d);
        break;
    case 0xFF:
        m_serialText = descriptorText(d);
        break;
    default:
        break;
    }
}

bool Edid::getVersion(uint8_t& version, uint8_t& revision) const
{
    version = m_version;
    revision = m_revision;
    return !isLegacy(m_version, m_revision);
}

void Edid::getPixelCount(uint16_t& horizontal, uint16_t& vertical) const
{
    horizontal = m_horizontalPixels;
    vertical = m_verticalPixels;
}

bool Edid::getDiagonal(uint32_t& widthMm, uint32_t& heightMm, double& diagonal) const
{
    widthMm = m_widthMm;
    heightMm = m_heightMm;
    // Converts millimetres to inches: 527 by 296 mm gives about 604.4 mm, or 23.8 inches.
    diagonal = std::sqrt(double(m_widthMm) * m_widthMm + double(m_heightMm) * m_heightMm) / 25.4;
    return m_sizeFromTiming;
}

double Edid::getPixelsPerInch() const
{
    // A monitor without a known width (a projector) has no density either.
    if (m_horizontalPixels == 0 || m_widthMm == 0)
        return 0.0;
    // Width per pixel in millimetres, turned into pixels per inch: 1920 pixels on 527 mm give
    // about 92.5.
    return 25.4 / (double(m_widthMm) / m_horizontalPixels);
}

void Edid::getVerticalRange(uint8_t& minimum, uint8_t& maximum) const
{
    minimum = m_minVerticalRate;
    maximum = m_maxVerticalRate;
}

void Edid::getHorizontalRange(uint8_t& minimum, uint8_t& maximum) const
{
    minimum = m_minHorizontalRate;
    maximum = m_maxHorizontalRate;
}

void Edid::getPowerManagement(bool& standby, bool& suspend, bool& activeOff) const
{
    standby = m_standby;
    suspend = m_suspend;
    activeOff = m_activeOff;
}

} // namespace kvo::os::win32::com
