// kvo/base/exitfunctions.h
#pragma once

#include <vector>

namespace kvo::base {

// A clean-up function of a process-wide object created on first use.
using ExitFunction = void (*)();

// Registers a clean-up function under an order number (greater numbers run first; equal
// numbers keep the order of registration). Safe from any thread.
void registerExitFunction(ExitFunction function, int order);
// The same without the lock, for static initialisation.
void registerExitFunctionUnlocked(ExitFunction function, int order);

// The registered functions in running order.
std::vector<ExitFunction> getExitFunctions();

} // namespace kvo::base
