// kvo/os/platform/debugger.h
#pragma once

namespace kvo::os::platform {

// True when a debugger (a tracer) is attached to the process.
bool isDebuggerAttached();

} // namespace kvo::os::platform
