// kvo/dev/registration/library.cpp
#include "kvo/dev/registration/library.h"

#include "kvo/dev/linkmovesettingsctm.h"
#include "kvo/dev/machinetypeidctm.h"
#include "kvo/dev/measurementdevicetypectm.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/registration/devicetransitions.h"
#include "kvo/dev/registration/libraryregistration.h"
#include "kvo/dev/uid.h"

#include <new>

namespace kvo::dev {

namespace {

// 18 is 0x12, the high 16 bits of uids such as 0x120005, and must stay in step with them.
constexpr int LibraryNumber = 18;

} // namespace

// With the nothrow form a failed allocation also gives null, so a caller cannot tell it from an
// unknown uid by the result alone.
kvo::Identifiable* createObject(uint32_t uid)
{
    switch (uid) {
    case Uid::LinkMoveSettingsCtm:
        return new (std::nothrow) LinkMoveSettingsCtm();
    case Uid::MovementParametersCtm:
        return new (std::nothrow) MovementParametersCtm();
    case Uid::MachineTypeIdCtm:
        return new (std::nothrow) MachineTypeIdCtm();
    case Uid::MeasurementDeviceTypeCtm:
        return new (std::nothrow) MeasurementDeviceTypeCtm();
    default:
        // PropertiesCtm is a base of the calibration records, and MovementParametersCtmChange
        // a notification: neither is stored on its own.
        return nullptr;
    }
}

void initializeLibrary()
{
    // Static, so the marks outlive the call and a second call finds both steps already taken.
    static LibraryRegistrationSteps registrationSteps;
    // The table is passed as a function, not as a value, so it is built only when the registration
    // step really runs.
    registerLibrary(registrationSteps, &createObject, LibraryNumber, &getTransitionTable);
}

} // namespace kvo::dev
