// kvo/dev/calib/bars/barline.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::dev::calib {

// The deviations measured along one line of a calibration bar: position i (from 0) is
// "StartPosition" + i × "PositionIncrement" (millimetres); "Deviations" holds one anonymous
// Double per position.
class BarLine : public base::Customizable
{
public:
    BarLine() = default;
    BarLine(const BarLine& source, base::CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyStartPosition();
    static const std::wstring& keyPositionIncrement();
    static const std::wstring& keyDeviations();

    // Gives a new, empty line its elements: start 0, increment 1, no deviations.
    void setDefaults();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "StartPosition", "PositionIncrement", "NrOfPositions", then "Positions" TAB "Deviations"
    // and one line per position; values TAB-separated, lines ended by CR LF.
    void fill_L(base::Writer& writer) override;
};

} // namespace kvo::dev::calib
