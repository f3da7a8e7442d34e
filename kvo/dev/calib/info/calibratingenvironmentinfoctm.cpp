// kvo/dev/calib/info/calibratingenvironmentinfoctm.cpp
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/exception.h"

namespace kvo::dev::calib {

namespace {

// Moves the conditions of a calibration between the plain value CalibratingEnvironmentInfo and
// keyed elements of a Customizable, and describes those elements as parameters. setInfo writes
// four elements, and getInfo and fillParameterSet_L find them again through the same key
// functions, so the keys tie the three methods to each other and to stored data. The two readers
// treat damage differently: getInfo catches the exception and returns what it has, while
// fillParameterSet_L lets it reach the caller.
constexpr short QuantityTemperature = 5;
// Both limits are in Celsius while the element is in kelvin, so they must pass through
// convertToDefaultUnit before they serve as bounds: 17.0 becomes 290.15 and 35.0 becomes 308.15.
constexpr double LowestTemperature = 17.0;    // °C
constexpr double HighestTemperature = 35.0;   // °C

} // namespace

uint32_t CalibratingEnvironmentInfoCtm::getUid() const
{
    return Uid::CalibratingEnvironmentInfoCtm;
}

bool CalibratingEnvironmentInfoCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CalibratingEnvironmentInfoCtm || Customizable::isSubclassOf(uid);
}

std::wstring CalibratingEnvironmentInfoCtm::getClassName() const
{
    return L"CalibratingEnvironmentInfoCtm";
}

const std::wstring& CalibratingEnvironmentInfoCtm::keyMeasurementTime()
{
    // A local static is built on the first call and lives until the program ends, so callers may
    // keep the reference, as the table in fillParameterSet_L does with two of the keys.
    static const std::wstring key = L"MeasurementTime";
    return key;
}

const std::wstring& CalibratingEnvironmentInfoCtm::keyTemperature()
{
    static const std::wstring key = L"Temperature";
    return key;
}

const std::wstring& CalibratingEnvironmentInfoCtm::keyOperator()
{
    static const std::wstring key = L"Operator";
    return key;
}

const std::wstring& CalibratingEnvironmentInfoCtm::keyLocation()
{
    static const std::wstring key = L"Location";
    return key;
}

const std::wstring& CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo()
{
    // Unlike the four element keys this one contains spaces. It is matched against stored data, so
    // another spelling would no longer find existing records.
    static const std::wstring key = L"Calibrating Environment Info";
    return key;
}

base::SmartItem<base::Customizable> CalibratingEnvironmentInfoCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new CalibratingEnvironmentInfoCtm(*this, info));
}

void CalibratingEnvironmentInfoCtm::setInfo(const CalibratingEnvironmentInfo& info)
{
    const kvo::Iid none = kvo::Iid::none();
    // Being first, this add is the one a second setInfo fails on, before the other three elements
    // are touched.
    addArray(keyMeasurementTime(), makeTimeRecord(info.getMeasurementTime()), none);
    addDouble(keyTemperature(), QuantityTemperature, info.getTemperature(), none);
    addWString(keyOperator(), info.getOperatorName(), none);
    addWString(keyLocation(), info.getLocation(), none);
    // Reached only after all four adds have succeeded; an exception above leaves the record
    // unmarked.
    setActive(true);
}

CalibratingEnvironmentInfo CalibratingEnvironmentInfoCtm::getInfo() const
{
    // Held across all four reads, so that the values returned belong to one state of the record.
    base::ReadLockGuard guard(*this);
    auto& self = const_cast<CalibratingEnvironmentInfoCtm&>(*this);
    CalibratingEnvironmentInfo info(AnsiTime(), 0.0, std::wstring(), std::wstring());
    // The order of the reads decides what survives. If "Operator" is missing, the time and the
    // temperature are kept, but the location stays empty even when its element exists.
    try {
        const base::SmartItem<base::AnsiTimeCustomizable> time = getStoredRecord<base::AnsiTimeCustomizable>(
            self, keyMeasurementTime(), KVO_HERE(FNC_getInfo, CLS_CalibratingEnvironmentInfoCtm));
        info.setMeasurementTime(time->getTime());
        info.setTemperature(self.getDouble(keyTemperature()));
        info.setOperatorName(self.getWString(keyOperator()));
        info.setLocation(self.getWString(keyLocation()));
    } catch (const kvo::Exception&) {
        // What could be read stays; the rest keeps the starting values.
    }
    return info;
}

void CalibratingEnvironmentInfoCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                                       const kvo::Iid& originator) const
{
    auto& self = const_cast<CalibratingEnvironmentInfoCtm&>(*this);
    // Nothing catches here: without a usable time record the call fails before the first parameter
    // has been added.
    const base::SmartItem<base::AnsiTimeCustomizable> time = getStoredRecord<base::AnsiTimeCustomizable>(
        self, keyMeasurementTime(), KVO_HERE(FNC_fillParameterSet, CLS_CalibratingEnvironmentInfoCtm));
    set.addParameter(time->createParameter(keyMeasurementTime(), L"Measurement Time", options,
                                           L"The date and time when the calibration was done.", std::wstring(),
                                           std::wstring(), 1),
                     originator);

    // The unit has one decimal and serves for display; the bounds passed next to it are already in
    // the default unit.
    const base::SmartItem<base::Unit> celsius = base::UnitDefinition::getCached(
        CalibratingEnvironmentInfo::Celsius, QuantityTemperature, 1, base::Unit::None);
    set.addParameter(base::SmartItem<base::Parameter>(new base::DoubleParameter(
                         keyTemperature(), L"Temperature", options.isEditable(), options.isVisible(),
                         L"The temperature during the measurement.", std::wstring(), std::wstring(), celsius, 0.0,
                         base::UnitManager::convertToDefaultUnit(LowestTemperature, *celsius),
                         base::UnitManager::convertToDefaultUnit(HighestTemperature, *celsius),
                         base::SmartItem<base::Array>(), L'.')),
                     kvo::Iid::none());

    // The references are bound to the static strings of the key functions, so they stay valid
    // throughout the loop. The key also serves as the displayed name.
    const struct
    {
        const std::wstring& key;
        const wchar_t* description;
    } texts[] = {
        {keyOperator(), L"The name of the operator performing the calibration."},
        {keyLocation(), L"The location where the calibration is done."},
    };
    for (const auto& text : texts) {
        // The two texts are optional, so a missing one only drops its row, whereas the time and
        // temperature rows do not depend on such a test.
        if (!self.contains(text.key))
            continue;
        set.addParameter(base::SmartItem<base::Parameter>(new base::WStringParameter(
                             text.key, text.key, options.isEditable(), options.isVisible(), text.description,
                             std::wstring(), std::wstring(), std::wstring(), base::StringParameterBase::NoLimit, false,
                             base::CharacterCaseProperty::None, base::SmartItem<base::Array>())),
                         originator);
    }
}

} // namespace kvo::dev::calib
