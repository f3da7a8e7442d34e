/*
 * Finds a catalogue message by its number in a static pointer array; a message not listed there is
 * never found.
 */
#include "kvo/math/messages.h"

namespace kvo::math::msg {

const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &CanNotBeNormalized, &LengthTooSmall, &InvalidFormat, &CanNotSetLength, &TooFewPoints,
        &InvalidValue, &InvalidIncrement, &ListsDiffer, &GridTooLarge,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::math::msg
