// kvo/mch/cmm/messages.cpp
#include "kvo/mch/cmm/messages.h"

namespace kvo::mch::cmm::msg {

// Finds a catalogue message by its number in a table of pointers to the constants of the header,
// so a message is found only if it is listed here.
const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &TouchVelocityNotReachedWithinHalfSafetyDistance,
        &MachineNotStoppedWithinHalfMaterialDistance,
        &TouchVelocityNotReachedWithinSafetyDistance,
        &MaterialDistanceTooShortToStop,
        &SuffixNeitherXxxxNorMatchingType,
        &UnexpectedRecordClass,
        &SerialNumberTooShort,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::mch::cmm::msg
