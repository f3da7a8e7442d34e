// kvo/autopointerarray.cpp
#include "kvo/autopointerarray.h"

#include "kvo/exception.h"
#include "kvo/messages.h"

namespace kvo {

// Defined here rather than in the template, which keeps the exception and message headers out of
// the array header.
void AutoPointerArrayBase::throwFatalExceptionForInvalidAutoPointerArray()
{
    throw makeFatalException(msg::TheBodyOfTheAutoPointerArrayIsNotValid,
                             KVO_HERE(FNC_throwFatalExceptionForInvalidAutoPointerArray, CLS_AutoPointerArrayBase));
}

} // namespace kvo
