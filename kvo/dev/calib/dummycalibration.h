// kvo/dev/calib/dummycalibration.h
#pragma once

#include "kvo/dev/calib/calibration.h"

namespace kvo::dev::calib {

// A calibration that corrects nothing and keeps no data.
class DummyCalibration : public Calibration
{
public:
    DummyCalibration() = default;

    uint32_t getUid() const override;
    // True for the class's own id and for the ids its base class accepts.
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Null: there is nothing to keep.
    base::SmartItem<CompatibleCalibrationCtm> store(util::Archive& archive, const os::WindowsPath& folder) override;
    // Has no state to fill, so it may be called at any time, repeatedly or not at all.
    void restore(const base::Customizable& record, util::Archive& archive, const os::WindowsPath& folder) override;
    // The position is both input and result; leaving it alone means a deviation of zero.
    void correct(const math::Vector3DBase& offset, math::Vector3DBase& position) const override;
    void correct(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                 math::Vector3DBase& position) const override;
    // Undoes correct exactly, without rounding, because neither of them calculates anything.
    void uncorrect(const math::Vector3DBase& offset, math::Vector3DBase& position) const override;
    void uncorrect(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                   math::Vector3DBase& position) const override;
};

} // namespace kvo::dev::calib
