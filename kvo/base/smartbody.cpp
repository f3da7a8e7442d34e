// kvo/base/smartbody.cpp
#include "kvo/base/smartbody.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

// Throws the fatal errors of the reference counter: addRef() ends here once the count has reached
// MaximumCount, release() when it is already 0, in both cases before the count is changed.
void SmartBodyBase::throwFatalExceptionForOverflowOfReferenceCounter()
{
    throw makeFatalException(msg::OverflowOfReferenceCounter,
                             KVO_HERE(FNC_throwFatalExceptionForOverflowOfReferenceCounter, CLS_SmartBodyBase));
}

void SmartBodyBase::throwFatalExceptionForUnderflowOfReferenceCounter()
{
    throw makeFatalException(msg::UnderflowOfReferenceCounter,
                             KVO_HERE(FNC_throwFatalExceptionForUnderflowOfReferenceCounter, CLS_SmartBodyBase));
}

} // namespace kvo::base
