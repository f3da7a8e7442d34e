// kvo/os/win32/com/com.cpp
#include "kvo/os/win32/com/com.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/os/mutex.h"
#include "kvo/os/win32/com/unknown.h"

#include <atomic>

namespace kvo::os::win32::com {

namespace {

// Created before main, destroyed at exit, as the other process-wide locks.
os::Mutex comLock;
std::atomic<bool> comStarted{false};
std::atomic<bool> securityDone{false};

// The apartment start and stop and the security set-up have nothing to do here: the link
// objects of this layer are plain in-process objects.
HRESULT startApartment() { return S_OK; }
void stopApartment() {}
HRESULT setUpSecurity() { return S_OK; }

} // namespace

void initializeCom()
{
    if (comStarted)
        return;
    os::MutexLock guard(comLock);
    if (comStarted)
        return;
    startApartment();   // whatever it returns is accepted, as on Windows
    kvo::base::registerExitFunction(&uninitializeCom, 0);
    comStarted = true;
}

void uninitializeCom()
{
    if (!comStarted)
        return;
    os::MutexLock guard(comLock);
    if (comStarted) {
        stopApartment();
        comStarted = false;
    }
}

bool initializeSecurity()
{
    if (securityDone)
        return true;
    const HRESULT result = setUpSecurity();
    securityDone = true;   // a failed set-up is not tried again
    return succeeded(result);
}

void markSecurityDone()
{
    securityDone = true;
}

} // namespace kvo::os::win32::com
