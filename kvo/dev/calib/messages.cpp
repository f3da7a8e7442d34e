// kvo/dev/calib/messages.cpp
#include "kvo/dev/calib/messages.h"

namespace kvo::dev::calib::msg {

// Looks up a message of this catalogue by number in a static table of pointers; a message that is
// not listed there cannot be found.
const LogMessage* byNumber(int number)
{
    static const LogMessage* const all[] = {
        &TranslationInOffsetTable, &CorruptCalibrationFile, &NoMoreTokens, &UnexpectedValueInCalibrationFile,
        &ImportedTouchAndVideoDataInconsistent, &VideoHysteresisDiffersFromTouch, &InvalidMeasurement,
        &CorruptMeasurementFile,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::dev::calib::msg
