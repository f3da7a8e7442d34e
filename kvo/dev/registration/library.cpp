// kvo/dev/registration/library.cpp
#include "kvo/dev/registration/library.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/linkmovesettingsctm.h"
#include "kvo/dev/machinetypeidctm.h"
#include "kvo/dev/measurementdevicetypectm.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/registration/devicetransitions.h"
#include "kvo/dev/uid.h"
#include "kvo/globalobjectfactory.h"

#include <new>
#include <vector>

namespace kvo::dev {

namespace {

constexpr int LibraryNumber = 18;

// Start-up runs on one thread: plain flags.
bool factoryRegistered = false;
bool tableBuilt = false;
bool tableRegistered = false;

} // namespace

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
    // Each step is marked when it starts: a step that failed is not tried again.
    if (!factoryRegistered) {
        factoryRegistered = true;
        GlobalObjectFactory::registerPredefinedFactory(&createObject, LibraryNumber);
    }
    if (!tableBuilt) {
        tableBuilt = true;
        getTransitionTable();
    }
    if (!tableRegistered) {
        tableRegistered = true;
        std::vector<base::VersionTransition>& table = getTransitionTable();
        base::VersionTransitionRegistry::registerTransitions(table.data(), static_cast<unsigned>(table.size()));
    }
}

} // namespace kvo::dev
