// kvo/base/runnable.cpp
#include "kvo/base/runnable.h"

namespace kvo::base {

bool Runnable::run()
{
    kvo::os::MutexLock guard(m_runLock);
    return getFunctorWrapper().call();
}

} // namespace kvo::base
