// kvo/dev/registration/libraryregistration.cpp
#include "kvo/dev/registration/libraryregistration.h"

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/globalobjectfactory.h"

namespace kvo::dev {

void registerLibrary(LibraryRegistrationSteps& steps, kvo::Identifiable* (*factory)(uint32_t), int libraryNumber,
                     std::vector<base::VersionTransition>& (*transitionTable)())
{
    if (!steps.factoryRegistered) {
        steps.factoryRegistered = true;
        GlobalObjectFactory::registerPredefinedFactory(factory, libraryNumber);
    }
    if (!steps.tableRegistered) {
        steps.tableRegistered = true;
        // Built on first use; the registry keeps pointers to the records, so it lives until exit.
        std::vector<base::VersionTransition>& table = transitionTable();
        base::VersionTransitionRegistry::registerTransitions(table.data(), static_cast<unsigned>(table.size()));
    }
}

} // namespace kvo::dev
