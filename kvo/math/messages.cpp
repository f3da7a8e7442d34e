#include "kvo/math/messages.h"

namespace kvo::math::msg {

const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &CanNotBeNormalized, &LengthTooSmall, &InvalidFormat, &CanNotSetLength, &TooFewPoints,
        &InvalidValue, &InvalidIncrement, &ListsDiffer,
    };
    for (const LogMessage* message : all) {
        if (message->number == number)
            return message;
    }
    return nullptr;
}

} // namespace kvo::math::msg
