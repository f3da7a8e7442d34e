#pragma once
// The registries as the installer fills them at start-up: the stored-records fuzz target and the
// tool that writes its seeds read and write with exactly these classes and transitions.
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/calib/registration/library.h"
#include "kvo/dev/registration/library.h"
#include "kvo/math/library.h"
#include "kvo/mch/cmm/registration/library.h"
#include "kvo/translate.h"

namespace fuzz {

inline void registerAsTheInstaller()
{
    // The start-up's order: the tables first, the registry checks every record against them.
    kvo::app::installer::registerApplicationTables();
    kvo::resetLanguage();
    kvo::app::install::initializeLibrary();
    kvo::base::initializeLibrary();
    kvo::dev::initializeLibrary();
    kvo::dev::calib::initializeLibrary();
    kvo::math::initializeLibrary();
    kvo::mch::cmm::initializeLibrary();
    kvo::base::VersionTransitionRegistry::closeRegistration(true);
}

} // namespace fuzz
