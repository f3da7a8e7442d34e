// kvo/dev/calib/bars/calibrationbar.h
#pragma once

#include "kvo/base/collections/element.h"

namespace kvo::dev::calib {

class CalibratingEnvironmentInfo;

// A measured calibration bar: the serial number of the granite bar ("GraniteBarSerialNumber"),
// the environment of the measurement and the deviations along its three lines "TopLeft",
// "TopRight" and "SideRight" (BarLines).
class CalibrationBar : public base::Element
{
public:
    CalibrationBar() = default;
    CalibrationBar(const CalibrationBar& source, base::CopyInfo* info) : Element(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyGraniteBarSerialNumber();
    // The keys of the bar lines, in the order the bar keeps and writes them.
    static const std::wstring& keyTopLeft();
    static const std::wstring& keyTopRight();
    static const std::wstring& keySideRight();

    // Gives a new, empty bar its elements: no serial number, an environment of now and 0 °C, and
    // three lines without deviations.
    void setDefaults();
    // Under the read lock. A stored record of another class, or none, fails with "Corrupt
    // calibration file."; a missing one with the Array's error.
    CalibratingEnvironmentInfo getCalibratingEnvironmentInfo() const;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Calibration Bar".
    std::wstring getDefaultElementName_L() const override;
    // The serial number, the environment (temperature in kelvin, the time as seconds and as
    // local ISO text), then each line's key and text form. Everything is read, and the time
    // checked to fit 32 bits, before the first line is written.
    void fill_L(base::Writer& writer) override;

private:
    CalibratingEnvironmentInfo getCalibratingEnvironmentInfo_L() const;
};

} // namespace kvo::dev::calib
