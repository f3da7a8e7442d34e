// kvo/dev/instr/dpr/messages.cpp
#include "kvo/dev/instr/dpr/messages.h"

namespace kvo::dev::instr::dpr::msg {

// Finds a catalogue message by its number in a list of pointers. A message added to the header is
// not found here until its address is in this list too.
const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &IdentifiedModules,      &ModuleAccessError,       &ModuleLost,           &NetworkDllVersion,
        &InitializedNetworks,    &SetHighResolution,       &ImperialUnitDetected, &NetworkDriverNotFound,
        &ModuleNotFound,         &NotAnIoModule,           &PortDoesNotExist,     &DirectionNotSet,
        &DirectionNotSetAsInput, &DirectionNotSetAsOutput, &InvalidState,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::dev::instr::dpr::msg
