// kvo/os/win32/com/messages.cpp
#include "kvo/os/win32/com/messages.h"

namespace kvo::os::win32::com::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &TheBodyOfTheComSmartPointerIsNotValid,
    &CannotConnectToComServer,
    &CannotCreateComSmartPointer,
    &CannotInitializeComSecurity,
    &CannotSetProxy,
    &ErrorWhileExecutingQuery,
};
} // namespace

const LogMessage* byNumber(int number)
{
    return kvo::findMessage(messages, number);
}

} // namespace kvo::os::win32::com::msg
