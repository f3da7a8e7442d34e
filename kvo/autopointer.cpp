// kvo/autopointer.cpp
#include "kvo/autopointer.h"

#include "kvo/exception.h"
#include "kvo/messages.h"

namespace kvo {

// Kept out of the header, so that the template's users need not include the exception and message
// headers.
void AutoPointerBase::throwFatalExceptionForInvalidAutoPointer()
{
    throw makeFatalException(msg::TheBodyOfTheAutoPointerIsNotValid,
                             KVO_HERE(FNC_throwFatalExceptionForInvalidAutoPointer, CLS_AutoPointerBase));
}

} // namespace kvo
