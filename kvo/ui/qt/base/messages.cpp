/*
 * Looks up a message of the catalogue by its number, through a fixed table of pointers to the
 * constants.
 */
#include "kvo/ui/qt/base/messages.h"

namespace kvo::ui::qt::base::msg {

const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &CanNotPasteAsReference,
        &ValidationError,
        &CouldNotCreateTheDataPanel,
        &UnableToDetermineText,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::ui::qt::base::msg
