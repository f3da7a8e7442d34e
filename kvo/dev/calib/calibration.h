// kvo/dev/calib/calibration.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/identifiable.h"

namespace kvo::base {
class Customizable;
}

namespace kvo::math {
class Vector3DBase;
}

namespace kvo::os {
class WindowsPath;
}

namespace kvo::util {
class Archive;
}

namespace kvo::dev::calib {

class CompatibleCalibrationCtm;

// Converts between machine (scale) positions and corrected, orthogonal positions, and keeps its
// data in an archive described by a small settings record. The direction holds per axis the
// factor of the hysteresis (+1, -1, 0 for none); the offset is the probed point's offset from
// the machine position.
class Calibration : public Identifiable
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Writes the data below the folder of the archive; the record that tells where, or null.
    virtual base::SmartItem<CompatibleCalibrationCtm> store(util::Archive& archive, const os::WindowsPath& folder) = 0;
    virtual void restore(const base::Customizable& record, util::Archive& archive, const os::WindowsPath& folder) = 0;
    // Without direction: no hysteresis part.
    virtual void correct(const math::Vector3DBase& offset, math::Vector3DBase& position) const = 0;
    virtual void correct(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                         math::Vector3DBase& position) const = 0;
    virtual void uncorrect(const math::Vector3DBase& offset, math::Vector3DBase& position) const = 0;
    virtual void uncorrect(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                           math::Vector3DBase& position) const = 0;
};

} // namespace kvo::dev::calib
