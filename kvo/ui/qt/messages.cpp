/*
 * Looks a message up by its number, not its table position; the table holds only pointers to the
 * constants defined in the header.
 */
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt::msg {

const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &UnknownUsage, &ImageNotFound, &InternalError, &TheBodyOfTheAutoQPointerIsNotValid,
        &ErrorInSaveDialog, &UnknownErrorInSaveDialog, &ExceptionRestoringUserInterfaceSettings,
        &FunctionMustBeImplementedByASubclass,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::ui::qt::msg
