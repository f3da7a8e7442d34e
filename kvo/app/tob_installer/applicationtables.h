// kvo/app/tob_installer/applicationtables.h
#pragma once

namespace kvo::app::installer {

// Registers the installer's data versions, product versions and software modules with the
// framework. The start-up runs it before anything asks for them; a second call changes nothing.
void registerApplicationTables();

// The parts, in the order that registerApplicationTables runs them: the module versions are
// looked up in the product-version table.
void registerDataVersions();
void registerProductVersions();
void registerSoftwareModules();

} // namespace kvo::app::installer
