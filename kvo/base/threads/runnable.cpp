// kvo/base/threads/runnable.cpp
#include "kvo/base/threads/runnable.h"

namespace kvo::base {

bool Runnable::run()
{
    kvo::os::MutexLock guard(m_runLock);
    // This result only says whether a callee was present, so BoolRunnable0 has its own run to
    // return the callee's answer.
    return getFunctorWrapper().call();
}

} // namespace kvo::base
