// kvo/dev/calib/compat/compatiblecalibration.h
#pragma once

#include "kvo/dev/calib/calibration.h"
#include "kvo/dev/calib/compat/calibrationtable.h"

namespace kvo::dev::calib {

// A calibration by the first-generation error model. Its data file "data.bin" holds the
// calibration table in the binary form; a record may also name a file in the text form.
class CompatibleCalibration : public Calibration
{
public:
    CompatibleCalibration() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Writes folder\data.bin, replacing an existing one; the record holds "path" "data.bin" and
    // "isText" false.
    base::SmartItem<CompatibleCalibrationCtm> store(util::Archive& archive, const os::WindowsPath& folder) override;
    // Reads the file the record names below the folder into the table; tables a text file does
    // not mention keep their contents. The record is outside input: another class, missing
    // keys, or a path that is absolute or leaves the folder fail with "Corrupt calibration file.".
    void restore(const base::Customizable& record, util::Archive& archive, const os::WindowsPath& folder) override;
    // The position plus the deviation at it, then made orthogonal.
    void correct(const math::Vector3DBase& offset, math::Vector3DBase& position) const override;
    void correct(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                 math::Vector3DBase& position) const override;
    // One step back: out of the orthogonal frame, then minus the deviation at that position.
    void uncorrect(const math::Vector3DBase& offset, math::Vector3DBase& position) const override;
    void uncorrect(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                   math::Vector3DBase& position) const override;

    CalibrationTable& getCalibrationTable() { return m_table; }
    const CalibrationTable& getCalibrationTable() const { return m_table; }

private:
    CalibrationTable m_table;
};

} // namespace kvo::dev::calib
