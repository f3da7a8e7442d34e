// kvo/base/exitfunctions.cpp
#include "kvo/base/exitfunctions.h"

#include <functional>
#include <map>

#include "kvo/os/mutex.h"

namespace kvo::base {

namespace {

using Registry = std::multimap<int, ExitFunction, std::greater<int>>;

// Created on the first registration and never destroyed: nothing in the process runs it,
// and it must outlive every static object that might still register.
Registry* registry = nullptr;

os::Mutex& registryMutex()
{
    static os::Mutex* mutex = new os::Mutex();
    return *mutex;
}

} // namespace

void registerExitFunctionUnlocked(ExitFunction function, int order)
{
    if (!registry)
        registry = new Registry();
    registry->emplace(order, function); // after every entry with an equal number
}

void registerExitFunction(ExitFunction function, int order)
{
    os::MutexLock guard(registryMutex());
    registerExitFunctionUnlocked(function, order);
}

std::vector<ExitFunction> getExitFunctions()
{
    os::MutexLock guard(registryMutex());
    std::vector<ExitFunction> functions;
    if (registry)
        for (const auto& entry : *registry)
            functions.push_back(entry.second);
    return functions;
}

} // namespace kvo::base
