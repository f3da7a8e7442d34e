// kvo/app/tob_installer/startup.h
#pragma once

namespace kvo::app::installer {

// The installer's start-up, once per process: registers its tables and every library whose
// stored classes it reads, sets up security, closes the version-transition registry and marks
// the installer's module active. The program, the stored-records fuzz target and the tool that
// writes its seeds all start this way, so that they read and write the same classes.
void startUp();

} // namespace kvo::app::installer
