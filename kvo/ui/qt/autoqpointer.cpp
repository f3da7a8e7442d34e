#include "kvo/ui/qt/autoqpointer.h"

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

namespace {

// Log readers know this failure by the line it has always been reported at.
constexpr int ReportedLine = 21;

} // namespace

void AutoQPointerBase::throwFatalExceptionForInvalidAutoQPointer()
{
    throw makeFatalException(msg::TheBodyOfTheAutoQPointerIsNotValid,
                             LogLocation(&FNC_throwFatalExceptionForInvalidAutoQPointer, &CLS_AutoQPointerBase,
                                         KVO_SOURCE_FILE, ReportedLine));
}

} // namespace kvo::ui::qt
