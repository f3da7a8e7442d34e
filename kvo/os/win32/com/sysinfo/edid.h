// kvo/os/win32/com/sysinfo/edid.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo::os::win32::com {

// A monitor's decoded EDID base block (VESA EDID 1.x, 128 bytes): native resolution, physical
// size, refresh ranges, serial number, manufacture date, input type, power management, gamma.
class Edid
{
public:
    // The record of a monitor's stored EDID block; not valid when it has none.
    static std::unique_ptr<Edid> create(const std::wstring& pnpDeviceId);

    // Decodes a block; fewer than 128 bytes or a wrong checksum make the record invalid. Bytes
    // beyond the base block (extensions) are not read.
    void parse(const std::vector<uint8_t>& bytes);

    bool isValid() const { return m_valid; }
    // False for a legacy block (version 1 with revision below 3), which has only header fields.
    bool getVersion(uint8_t& version, uint8_t& revision) const;
    void getPixelCount(uint16_t& horizontal, uint16_t& vertical) const;
    // Whether a detailed timing gave the size; the diagonal is in inches.
    bool getDiagonal(uint32_t& widthMm, uint32_t& heightMm, double& diagonal) const;
    double getPixelsPerInch() const;
    void getVerticalRange(uint8_t& minimum, uint8_t& maximum) const;
    void getHorizontalRange(uint8_t& minimum, uint8_t& maximum) const;
    uint16_t getMaximumPixelClock() const { return m_maxPixelClock; }
    const std::wstring& getModelName() const { return m_modelName; }
    const std::wstring& getSerialText() const { return m_serialText; }
    const std::wstring& getOtherText() const { return m_otherText; }
    uint32_t getSerialNumber() const { return m_serialNumber; }
    uint8_t getManufactureWeek() const { return m_week; }
    int32_t getManufactureYear() const { return m_year; }
    double getGamma() const { return m_gamma; }
    bool isDigital() const { return m_digitalInput; }
    void getPowerManagement(bool& standby, bool& suspend, bool& activeOff) const;

private:
    void parseDescriptor(const uint8_t* descriptor);

    bool m_valid = true;
    uint16_t m_horizontalPixels = 0;
    uint16_t m_verticalPixels = 0;
    uint32_t m_widthMm = 0;
    uint32_t m_heightMm = 0;
    bool m_sizeFromTiming = false;
    uint8_t m_minVerticalRate = 0;
    uint8_t m_maxVerticalRate = 0;
    uint8_t m_minHorizontalRate = 0;
    uint8_t m_maxHorizontalRate = 0;
    uint16_t m_maxPixelClock = 0;
    std::wstring m_serialText;
    std::wstring m_modelName;
    std::wstring m_otherText;
    uint8_t m_version = 0;
    uint8_t m_revision = 0;
    uint8_t m_week = 0;
    int32_t m_year = 0;
    uint32_t m_serialNumber = 0;
    double m_gamma = 0.0;
    bool m_digitalInput = false;
    bool m_standby = false;
    bool m_suspend = false;
    bool m_activeOff = false;
};

} // namespace kvo::os::win32::com
