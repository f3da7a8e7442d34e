// kvo/dev/qualif/messages.cpp
#include "kvo/dev/qualif/messages.h"

namespace kvo::dev::qualif::msg {

// Finds a message of this catalogue by its number, searching a table of pointers to the messages.
const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &UnexpectedRecordClass,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::dev::qualif::msg
