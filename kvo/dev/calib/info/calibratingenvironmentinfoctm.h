// kvo/dev/calib/info/calibratingenvironmentinfoctm.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::dev::calib {

class CalibratingEnvironmentInfo;

// The stored conditions of a calibration measurement, kept by its owners under "Calibrating
// Environment Info": "MeasurementTime" (an AnsiTimeCustomizable), "Temperature" (kelvin),
// "Operator" and "Location".
class CalibratingEnvironmentInfoCtm : public base::Customizable
{
public:
    CalibratingEnvironmentInfoCtm() = default;
    CalibratingEnvironmentInfoCtm(const CalibratingEnvironmentInfoCtm& source, base::CopyInfo* info)
        : Customizable(source, info)
    {
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyMeasurementTime();
    static const std::wstring& keyTemperature();
    static const std::wstring& keyOperator();
    static const std::wstring& keyLocation();
    // The key under which the measurements keep the record.
    static const std::wstring& keyCalibratingEnvironmentInfo();

    // Fills a new, empty record without notification and marks it initialised; a record that
    // already holds "MeasurementTime" fails with the Array's duplicate error and keeps its elements.
    void setInfo(const CalibratingEnvironmentInfo& info);
    // Under the read lock. Starts from now, 0.0 K and empty texts and reads the elements in order;
    // the first one missing, unreadable or of another class ends the reading.
    CalibratingEnvironmentInfo getInfo() const;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "MeasurementTime" and "Temperature", then "Operator" and "Location" where they exist.
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::dev::calib
