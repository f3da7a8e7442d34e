// kvo/dev/calib/forks/fork.h
#pragma once

#include "kvo/base/collections/element.h"
#include "kvo/dev/measuringdevice.h"

namespace kvo::dev::calib {

// A calibration fork: two shanks carrying digital probes. Keeps its product number ("product",
// 0 for none of the known models), its probe set ("ProbeSet", Nil while none is chosen), the
// probe distance, the distance from the fork edge to the probe midpoint and the displacements of
// its shanks. As a measuring device it is installed, not motorized, calibratable, of type Fork
// and measures without offset.
class Fork : public base::Element, public MeasuringDevice
{
public:
    Fork() = default;
    Fork(const Fork& source, base::CopyInfo* info) : Element(source, info) {}
    ~Fork() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyProduct();
    static const std::wstring& keyProbeSet();
    static const std::wstring& keyProbeDistance();
    static const std::wstring& keyEdgeMidpointDistance();
    static const std::wstring& keyDisplacementShank1();
    static const std::wstring& keyDisplacementShank2();

    // Gives a new, empty fork its elements, all zero and "ProbeSet" Nil.
    void setDefaults();

    bool isInstalled() const override { return true; }
    bool isMotorized() const override { return false; }
    bool isCalibratable() const override { return true; }
    MeasurementDeviceType::Enum getMeasurementDeviceType() const override { return MeasurementDeviceType::Fork; }
    // (0, 0, 0).
    void getOffset(math::Vector3DBase& offset) const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Fork".
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::dev::calib
