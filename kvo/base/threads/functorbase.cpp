// kvo/base/threads/functorbase.cpp
#include "kvo/base/threads/functorbase.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

bool FunctorBase::operator==(FunctorBase& other)
{
    // The lock comes before getCallee because a functor's lock may refresh its callee, as
    // WeakPureFunctor1 does; both guards last until isEqual has returned.
    Lock guard(*this);
    void* callee = getCallee();
    if (!callee)
        return false;
    Lock otherGuard(other);
    return other.getCallee() == callee && isEqual(other);
}

void FunctorBase::throwFatalExceptionForInvalidCallee()
{
    throw kvo::makeFatalException(msg::CalleeNotValid, KVO_HERE(FNC_throwFatalExceptionForInvalidCallee, CLS_FunctorBase));
}

} // namespace kvo::base
