// kvo/dev/calib/stepgauge/predefinedstepgauge.h
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kvo/dev/calib/stepgauge/stepgaugebrand.h"

namespace kvo::dev::calib {

// A step gauge known to the system, with the geometry values of its brand.
struct PredefinedStepGauge
{
    // The values of Koba for every brand but Select.
    PredefinedStepGauge(int index, StepGaugeBrand::Enum brand, const std::wstring& name);

    int index;
    StepGaugeBrand::Enum brand;
    std::wstring name;
    std::array<double, 4> valuesA;
    std::array<double, 5> valuesB;
    std::array<double, 3> valuesC;
    double linearThermalExpansionCoefficient;
};

// The thirteen known gauges, entries 1 to 12 then the empty Custom entry 0; built on first use.
const std::vector<PredefinedStepGauge>& getPredefinedStepGauges();

} // namespace kvo::dev::calib
