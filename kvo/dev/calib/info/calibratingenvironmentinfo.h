// kvo/dev/calib/info/calibratingenvironmentinfo.h
#pragma once

#include <string>

#include "kvo/ansitime.h"

namespace kvo::dev::calib {

// The conditions of a calibration measurement: when, at which temperature (kelvin), by whom and
// where. A plain value.
class CalibratingEnvironmentInfo
{
public:
    // Unit index of the Celsius degree in the temperature units.
    static constexpr int Celsius = 21;

    // Now, 0 °C, no operator, no location.
    CalibratingEnvironmentInfo();
    // The temperature in kelvin.
    CalibratingEnvironmentInfo(const AnsiTime& measurementTime, double temperature, const std::wstring& operatorName,
                               const std::wstring& location);

    const AnsiTime& getMeasurementTime() const { return m_measurementTime; }
    void setMeasurementTime(const AnsiTime& time) { m_measurementTime = time; }
    // In kelvin.
    double getTemperature() const { return m_temperature; }
    void setTemperature(double kelvin) { m_temperature = kelvin; }
    // A value in the temperature unit of that index, kept in kelvin.
    void setTemperature(double value, int unitIndex);
    const std::wstring& getOperatorName() const { return m_operatorName; }
    void setOperatorName(const std::wstring& name) { m_operatorName = name; }
    const std::wstring& getLocation() const { return m_location; }
    void setLocation(const std::wstring& location) { m_location = location; }

private:
    AnsiTime m_measurementTime;
    double m_temperature = 0.0;
    std::wstring m_operatorName;
    std::wstring m_location;
};

} // namespace kvo::dev::calib
