// kvo/dev/calib/compatiblecalibrationctm.h
#pragma once

#include "kvo/dev/propertiesctm.h"

namespace kvo::dev::calib {

// Says where a calibration keeps its data file: its "Data" holds "path", the file's path
// relative to the calibration's folder in the archive, and "isText", true for the text form.
class CompatibleCalibrationCtm : public PropertiesCtm
{
public:
    CompatibleCalibrationCtm() = default;
    CompatibleCalibrationCtm(const CompatibleCalibrationCtm& source, base::CopyInfo* info) : PropertiesCtm(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev::calib
