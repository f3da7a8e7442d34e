// kvo/dev/registration/devicesteps.h
#pragma once

namespace kvo::base {
class TransitionData;
}

// The upgrade steps of the device library's stored records, named after their first transition
// record: version, release, modification, build, sub number and topic.
namespace kvo::dev {

// The numbered elements of a MachineTypeIdCtm get the names of their measuring devices and become
// MeasurementDeviceTypeCtm records.
void v1_6_0_245_1_MachineTypeId(base::TransitionData& data);
// The numbered elements of a MeasurementDeviceTypeCtm get the names of the step-gauge measuring
// directions and become the calibration library's direction records.
void v1_6_0_247_1_MeasurementDeviceType(base::TransitionData& data);
// The direction records move into one step-gauge brand record "Koba".
void v1_6_0_251_3_StepGaugeBrand(base::TransitionData& data);

} // namespace kvo::dev
