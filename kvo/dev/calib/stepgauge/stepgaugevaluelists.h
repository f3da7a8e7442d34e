// kvo/dev/calib/stepgauge/stepgaugevaluelists.h
#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {
class Array;
}

namespace kvo::dev::calib {

// The process-wide choice lists of the step-gauge parameters: each built once on first request
// under its own lock, only read afterwards and released at exit. Every call returns the same
// Array; its identifiers are the shown texts, its values what is stored.

// The display names of Video and Touch -> their internal names.
base::SmartItem<base::Array> getDeviceValueList();
// The 13 directions in value order: display name -> internal name.
base::SmartItem<base::Array> getDirectionValueList();
// The 5 categories in value order: display name -> internal name.
base::SmartItem<base::Array> getCategoryValueList();
// "0" to "4", never translated -> UInt 0 to 4.
base::SmartItem<base::Array> getOffsetStepsValueList();

} // namespace kvo::dev::calib
