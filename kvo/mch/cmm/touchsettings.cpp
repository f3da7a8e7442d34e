// kvo/mch/cmm/touchsettings.cpp
#include "kvo/mch/cmm/touchsettings.h"

namespace kvo::mch::cmm {

// Sets the two movements; the other defaults are initialized in the class.
TouchSettings::TouchSettings() : m_touchMovement(5.0, 100.0, 100.0), m_backOffMovement(35.0, 100.0, 100.0) {}

} // namespace kvo::mch::cmm
