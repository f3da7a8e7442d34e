// kvo/dev/registration/devicetransitions.cpp
#include "kvo/dev/registration/devicetransitions.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/dev/registration/devicesteps.h"
#include "kvo/dev/uid.h"

namespace kvo::dev {

namespace {

// Builds the records by value. Rows with a conversion name a step function whose name repeats the
// version and sub number: {1, 6, 0, 245} with 1 goes with v1_6_0_245_1_MachineTypeId. The Ref rows
// end with the version and sub number of an earlier row of the same class, so {1, 4, 0, 83} points
// back to {1, 3, 6, 3}.
std::vector<base::VersionTransition> buildTable()
{
    using T = base::VersionTransition;
    constexpr int Movement = Uid::MovementParametersCtm;
    constexpr int LinkMove = Uid::LinkMoveSettingsCtm;
    constexpr int MachineType = Uid::MachineTypeIdCtm;
    // The step at build 245 gives this class to the elements of a MachineTypeIdCtm; the class has
    // steps of its own at 247 and 251.
    constexpr int DeviceType = Uid::MeasurementDeviceTypeCtm;
    // The order is part of the data: the registry classifies each record against the previous
    // record of its class.
    return {
        T(T::Birth, Movement, {1, 3, 6, 3}, 1),
        T(T::Read, Movement, {1, 3, 6, 5}, 1),
        T(T::Birth, LinkMove, {1, 3, 6, 7}, 1),
        T(T::Read, LinkMove, {1, 3, 6, 11}, 1),
        T(T::Read, Movement, {1, 3, 6, 11}, 2),
        T(T::BirthRef, Movement, {1, 4, 0, 83}, 1, nullptr, {1, 3, 6, 3}, 1),
        T(T::ReadRef, Movement, {1, 4, 0, 85}, 1, nullptr, {1, 3, 6, 5}, 1),
        T(T::BirthRef, LinkMove, {1, 4, 0, 87}, 1, nullptr, {1, 3, 6, 7}, 1),
        T(T::ReadRef, LinkMove, {1, 4, 0, 91}, 1, nullptr, {1, 3, 6, 11}, 1),
        T(T::ReadRef, Movement, {1, 4, 0, 91}, 2, nullptr, {1, 3, 6, 11}, 2),
        T(T::Birth, MachineType, {1, 6, 0, 235}, 1),
        T(T::Birth, DeviceType, {1, 6, 0, 237}, 1),
        T(T::Transition, MachineType, {1, 6, 0, 245}, 1, &v1_6_0_245_1_MachineTypeId),
        T(T::Transition, DeviceType, {1, 6, 0, 247}, 1, &v1_6_0_247_1_MeasurementDeviceType),
        T(T::Limited, DeviceType, {1, 6, 0, 251}, 3, &v1_6_0_251_3_StepGaugeBrand),
        T(T::Read, Movement, {1, 6, 1, 43}, 1),
        T(T::Read, Movement, {1, 6, 1, 45}, 1),
        T(T::Read, LinkMove, {1, 6, 2, 53}, 4),
    };
}

} // namespace

// The reference is not const, but the vector must not grow or shrink once registered: a
// reallocation would leave the registry's pointers dangling.
std::vector<base::VersionTransition>& getTransitionTable()
{
    // The static local is initialised on the first call only, so later calls return the same
    // records at the same addresses.
    static std::vector<base::VersionTransition> table = buildTable();
    return table;
}

} // namespace kvo::dev
