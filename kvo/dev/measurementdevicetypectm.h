// kvo/dev/measurementdevicetypectm.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::dev {

// The stored measuring-device type; its elements are those of the stored tree.
class MeasurementDeviceTypeCtm : public base::Customizable
{
public:
    MeasurementDeviceTypeCtm() = default;
    MeasurementDeviceTypeCtm(const MeasurementDeviceTypeCtm& source, base::CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev
