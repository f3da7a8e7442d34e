// kvo/dev/calib/stepgauge/predefinedstepgauge.cpp
#include "kvo/dev/calib/stepgauge/predefinedstepgauge.h"

namespace kvo::dev::calib {

// Fills in a gauge's geometry from its brand alone and serves the fixed list of known gauges. The
// constructor first sets the common values, then replaces those in which Select differs, so a new
// brand gets the common ones unless it has a branch of its own.
PredefinedStepGauge::PredefinedStepGauge(int index_, StepGaugeBrand::Enum brand_, const std::wstring& name_)
    : index(index_)
    , brand(brand_)
    , name(name_)
    , valuesA{30.0, 27.5, 30.0, 20.0}
    , valuesB{1.0, 9.2, 8.0, 195.0, 285.0}
    , valuesC{0.0, 3.0, 5.0}
    , linearThermalExpansionCoefficient(0.0000115)
{
    // Select ends with valuesA {30.0, 27.5, 30.0, 10.0} and keeps valuesB unchanged.
    if (brand == StepGaugeBrand::Select) {
        valuesA[3] = 10.0;
        valuesC = {8.0, 16.0, 16.0};
        linearThermalExpansionCoefficient = 0.0000106;
    }
}

const std::vector<PredefinedStepGauge>& getPredefinedStepGauges()
{
    // An entry's index is not its position: index 1 stands at position 0, and index 0 at position
    // 12.
    static const std::vector<PredefinedStepGauge> gauges = {
        {1, StepGaugeBrand::Koba, L"201109 MB109"},  {2, StepGaugeBrand::Koba, L"200309 K181"},
        {3, StepGaugeBrand::Koba, L"200105 S98"},    {4, StepGaugeBrand::Koba, L"200009 S72"},
        {5, StepGaugeBrand::Koba, L"9808 K156"},     {6, StepGaugeBrand::Koba, L"9808 K157"},
        {7, StepGaugeBrand::Koba, L"9808 K160"},     {8, StepGaugeBrand::Select, L"230-0001"},
        {9, StepGaugeBrand::Select, L"310-0001"},    {10, StepGaugeBrand::Select, L"410-0001"},
        {11, StepGaugeBrand::Select, L"590-0001"},   {12, StepGaugeBrand::Select, L"750-0001"},
        {0, StepGaugeBrand::Custom, L""},
    };
    return gauges;
}

} // namespace kvo::dev::calib
