// kvo/os/platform/crashhandler.cpp
#include "kvo/os/platform/crashhandler.h"

namespace kvo::os {

// Nothing is installed yet: the worker runs without a crash report of its own.
CrashHandler::CrashHandler() = default;
CrashHandler::~CrashHandler() = default;

} // namespace kvo::os
