// kvo/dev/calib/info/calibratingenvironmentinfo.cpp
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"

#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitmanager.h"

namespace kvo::dev::calib {

namespace {

// Converts temperatures given in a chosen unit to kelvin before they are stored, so readers of the
// value need no unit.
constexpr short QuantityTemperature = 5;

} // namespace

CalibratingEnvironmentInfo::CalibratingEnvironmentInfo()
{
    // Goes through the conversion, so the start value is 273.15 and not the member's initial 0.0,
    // which would mean absolute zero.
    setTemperature(0.0, Celsius);
}

CalibratingEnvironmentInfo::CalibratingEnvironmentInfo(const AnsiTime& measurementTime, double temperature,
                                                       const std::wstring& operatorName, const std::wstring& location)
    : m_measurementTime(measurementTime)
    , m_temperature(temperature)
    , m_operatorName(operatorName)
    , m_location(location)
{
}

void CalibratingEnvironmentInfo::setTemperature(double value, int unitIndex)
{
    // The index is narrowed to short and must fit it. With Celsius, a value of 20 is stored as
    // 293.15.
    const base::SmartItem<base::UnitDefinition> unit = base::UnitDefinition::getCached(
        static_cast<short>(unitIndex), QuantityTemperature, base::Unit::None, base::Unit::None);
    m_temperature = base::UnitManager::convertToDefaultUnit(value, *unit);
}

} // namespace kvo::dev::calib
