// kvo/mch/cmm/registration/library.cpp
#include "kvo/mch/cmm/registration/library.h"

#include "kvo/dev/registration/libraryregistration.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/clearancesettings.h"
#include "kvo/mch/cmm/cmmpermissions.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/distribution.h"
#include "kvo/mch/cmm/focusmovesettingselm.h"
#include "kvo/mch/cmm/lensdata.h"
#include "kvo/mch/cmm/linkmovesettingselement.h"
#include "kvo/mch/cmm/movesettingscollections.h"
#include "kvo/mch/cmm/patternofdistribution.h"
#include "kvo/mch/cmm/positionoffsetcollections.h"
#include "kvo/mch/cmm/positionoffsetqualificationsphere.h"
#include "kvo/mch/cmm/positionoffsetqualifier.h"
#include "kvo/mch/cmm/probedata.h"
#include "kvo/mch/cmm/registration/cmmtransitions.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/mch/cmm/touchsettingselement.h"
#include "kvo/mch/cmm/uid.h"
#include "kvo/mch/cmm/videomovesettingselm.h"

#include <new>

namespace kvo::mch::cmm {

namespace {

// Connects the CMM library to the registry: it offers a factory that turns a class uid into a new
// empty object, and registers that factory together with the transition table. The factory picks
// one of two helpers by the kind of class, records through Customizable and collections through
// Storable, so that callers receive the pointer by the base they expect. initializeLibrary hands
// over both functions by address; objects are created only when the factory is called.
constexpr int LibraryNumber = 8;

// A record is seen through its Customizable side, as the reader casts it.
template <typename Record>
kvo::Identifiable* makeRecord()
{
    // Without memory for the object the result is null, as casting a null pointer keeps it null.
    // Callers therefore see the same result as for an unknown uid. An exception from the
    // constructor itself is not caught here.
    return static_cast<base::Customizable*>(new (std::nothrow) Record());
}

// A collection is seen through its stored-object side.
template <typename Collection>
kvo::Identifiable* makeCollection()
{
    return static_cast<base::Storable*>(new (std::nothrow) Collection());
}

} // namespace

kvo::Identifiable* createObject(uint32_t uid)
{
    // Every class listed here also has a Birth record in the transition table, and a new class
    // needs both. The reverse does not hold: the former and retired classes keep their records
    // there, so that old data can still be described, but have no case here.
    switch (uid) {
    case Uid::FocusMoveSettingsElm: return makeRecord<FocusMoveSettingsElm>();
    case Uid::TouchSettingsElement: return makeRecord<TouchSettingsElement>();
    case Uid::LinkMoveSettingsElement: return makeRecord<LinkMoveSettingsElement>();
    case Uid::VideoMoveSettingsElm: return makeRecord<VideoMoveSettingsElm>();
    case Uid::VideoSettingsCollection: return makeCollection<VideoSettingsCollection>();
    case Uid::TouchSettingsCollection: return makeCollection<TouchSettingsCollection>();
    case Uid::FocusSettingsCollection: return makeCollection<FocusSettingsCollection>();
    case Uid::LinkSettingsCollection: return makeCollection<LinkSettingsCollection>();
    case Uid::LensData: return makeRecord<LensData>();
    case Uid::CmmPropertiesCtm: return makeRecord<CmmPropertiesCtm>();
    case Uid::ProbeData: return makeRecord<ProbeData>();
    case Uid::ClearanceSettings: return makeRecord<ClearanceSettings>();
    case Uid::PatternOfDistribution: return makeRecord<PatternOfDistribution>();
    case Uid::CircleDistribution: return makeRecord<CircleDistribution>();
    case Uid::PlaneDistribution: return makeRecord<PlaneDistribution>();
    case Uid::SphereDistribution: return makeRecord<SphereDistribution>();
    case Uid::LineDistribution: return makeRecord<LineDistribution>();
    case Uid::CylinderDistribution: return makeRecord<CylinderDistribution>();
    case Uid::ConeDistribution: return makeRecord<ConeDistribution>();
    case Uid::PositionOffsetQualifier: return makeRecord<PositionOffsetQualifier>();
    case Uid::PositionOffsetQualifierCollection: return makeCollection<PositionOffsetQualifierCollection>();
    case Uid::PositionOffsetQualificationSphere: return makeRecord<PositionOffsetQualificationSphere>();
    case Uid::PositionOffsetQualificationSphereCollection:
        return makeCollection<PositionOffsetQualificationSphereCollection>();
    case Uid::CapabilityCtm: return makeRecord<CapabilityCtm>();
    case Uid::ServiceCtm: return makeRecord<ServiceCtm>();
    default:
        // The abstract Distribution and the classes that left this library have no object.
        return nullptr;
    }
}

void initializeLibrary()
{
    // The permissions are declared by a static object of their own file, which a static library
    // only links when something names it.
    getCmmPermissions();
    // Static because the registration keeps its progress in this object across calls. A fresh one
    // on each call would not know that the factory and the records are already registered.
    static dev::LibraryRegistrationSteps registrationSteps;
    // The number tells the registry which library the factory belongs to. The table is passed as a
    // function, so this line itself does not build it.
    dev::registerLibrary(registrationSteps, &createObject, LibraryNumber, &getTransitionTable);
}

} // namespace kvo::mch::cmm
