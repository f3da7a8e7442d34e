// kvo/math/library.cpp
#include "kvo/math/library.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/geom/trg/library.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/mathtransitions.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/pose3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector2dctm.h"

#include <new>
#include <vector>

namespace kvo::math {

namespace {

constexpr int LibraryNumber = 5;
constexpr int StyleLibraryNumber = 11;

// One flag for each step of initializeLibrary, kept for the life of the process, so a step that
// has started is skipped by later calls while the others can still run.
bool factoryRegistered = false;
bool tableBuilt = false;
bool tableRegistered = false;
bool stylesRegistered = false;

} // namespace

// Handed to GlobalObjectFactory as a callback. The nothrow form of new gives null when memory runs
// out, so a null result can mean that as well as an unknown uid.
kvo::Identifiable* createObject(uint32_t uid)
{
    switch (uid) {
    case Uid::Position2DCtm:
        return new (std::nothrow) Position2DCtm();
    case Uid::Direction3DCtm:
        return new (std::nothrow) Direction3DCtm();
    case Uid::Position3DCtm:
        return new (std::nothrow) Position3DCtm();
    case Uid::Orientation3DCtm:
        return new (std::nothrow) Orientation3DCtm();
    case Uid::Pose3DCtm:
        return new (std::nothrow) Pose3DCtm();
    case Uid::Displacement3DCtm:
        return new (std::nothrow) Displacement3DCtm();
    default:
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
        // Called for its effect alone; the result is fetched again in the next step. If the call
        // throws, a later call of initializeLibrary goes straight on to that step.
        MathTransitions::getTable();
    }
    if (!tableRegistered) {
        tableRegistered = true;
        // Bound by reference, so the pointer passed on refers to the table itself and not to a
        // local copy.
        std::vector<base::VersionTransition>& table = MathTransitions::getTable();
        base::VersionTransitionRegistry::registerTransitions(table.data(), static_cast<unsigned>(table.size()));
    }
    // The display styles have no registration of their own; they are stored inside the CMM
    // settings, so their factory and records come with this library.
    if (!stylesRegistered) {
        // One flag covers both the factory and the records of the styles.
        stylesRegistered = true;
        GlobalObjectFactory::registerPredefinedFactory(&geom::trg::createObject, StyleLibraryNumber);
        std::vector<base::VersionTransition>& styles = geom::trg::getTransitionTable();
        base::VersionTransitionRegistry::registerTransitions(styles.data(), static_cast<unsigned>(styles.size()));
    }
}

} // namespace kvo::math
