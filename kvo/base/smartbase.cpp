// kvo/base/smartbase.cpp
#include "kvo/base/smartbase.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

// Raises the fatal error for a smart pointer without a valid body; it always throws and never
// returns to the caller.
void SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase()
{
    throw makeFatalException(msg::TheBodyOfTheSmartPointerIsNotValid,
                             KVO_HERE(FNC_throwFatalExceptionForInvalidSmartBase, CLS_SmartBaseNonTemplate));
}

} // namespace kvo::base
