// kvo/base/parameters/sharedvaluelists.h
#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {

class Array;

// The process-wide choice lists of the Boolean and colour parameters: made on first use, each
// under its own critical section, only read afterwards and released at process exit.
namespace SharedValueLists {

// "No" -> false, "Yes" -> true.
SmartItem<Array> getNoYes();
// "False" -> false, "True" -> true.
SmartItem<Array> getFalseTrue();
// The sixteen named colours as packed Long values.
SmartItem<Array> getNamedColors();

} // namespace SharedValueLists

} // namespace kvo::base
