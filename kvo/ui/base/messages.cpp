/*
 * Finds a message of this catalogue by number through a table of pointers, which must list every
 * message that is to be found.
 */
#include "kvo/ui/base/messages.h"

namespace kvo::ui::base::msg {

const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &UnableToMakeACustomizableView,
        &CustomizableViewFactoryNotRegistered,
        &CustomizableViewFactoryAlreadyRegistered,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::ui::base::msg
