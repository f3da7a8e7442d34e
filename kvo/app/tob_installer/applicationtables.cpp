/*
 * Fills the framework's tables through three calls whose order must be kept.
 */
#include "kvo/app/tob_installer/applicationtables.h"

namespace kvo::app::installer {

void registerApplicationTables()
{
    registerDataVersions();
    registerProductVersions();
    registerSoftwareModules();
}

} // namespace kvo::app::installer
