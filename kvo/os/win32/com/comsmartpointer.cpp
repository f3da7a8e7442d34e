// kvo/os/win32/com/comsmartpointer.cpp
#include "kvo/os/win32/com/comsmartpointer.h"

#include "kvo/exception.h"
#include "kvo/os/win32/com/messages.h"

namespace kvo::os::win32::com {

// Raises the fatal exception with which ComSmartPointer's operator-> stops a call through a null
// interface pointer before the null is dereferenced.
void ComSmartPointerBase::throwFatalExceptionForInvalidComSmartPointer()
{
    throw kvo::makeFatalException(msg::TheBodyOfTheComSmartPointerIsNotValid,
                                  KVO_HERE(FNC_throwFatalExceptionForInvalidComSmartPointer, CLS_ComSmartPointerBase));
}

} // namespace kvo::os::win32::com
