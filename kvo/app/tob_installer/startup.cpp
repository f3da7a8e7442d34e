/*
 * Runs the installer's start-up steps in a fixed order behind a once flag. Callers that arrive
 * while the steps are running wait until they are done.
 */
#include "kvo/app/tob_installer/startup.h"

#include "kvo/app/install/installlibrary.h"
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/calib/registration/library.h"
#include "kvo/dev/registration/library.h"
#include "kvo/math/library.h"
#include "kvo/mch/cmm/registration/library.h"
#include "kvo/os/win32/com/com.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/translate.h"

#include <mutex>

namespace kvo::app::installer {

namespace {

// The installer's own software module.
constexpr int16_t InstallerModuleId = 4;

} // namespace

void startUp()
{
    static std::once_flag once;
    // If a step throws, the exception reaches the caller and the flag stays unset, so the next
    // call repeats the whole sequence from the tables on.
    std::call_once(once, []() {
        // The tables first: the registry checks every record against them when it closes.
        registerApplicationTables();
        kvo::os::win32::com::initializeSecurity();
        kvo::resetLanguage();
        kvo::app::install::initializeLibrary();
        kvo::base::initializeLibrary();
        kvo::dev::initializeLibrary();
        kvo::dev::calib::initializeLibrary();
        kvo::math::initializeLibrary();
        kvo::mch::cmm::initializeLibrary();
        // Must stay below the library initialisations, so that no library has to register a
        // transition after the closing.
        kvo::base::VersionTransitionRegistry::closeRegistration(true);
        kvo::setSoftwareModuleActive(InstallerModuleId, true);
    });
}

} // namespace kvo::app::installer
