// kvo/ansitime.cpp
#include "kvo/ansitime.h"

#include <ctime>

namespace kvo {

AnsiTime::AnsiTime() : m_time(static_cast<int64_t>(std::time(nullptr))) {}

} // namespace kvo
