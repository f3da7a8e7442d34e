// kvo/dev/calib/timefields.h
#pragma once

#include <cstdint>

namespace kvo {
class AnsiTime;
}

namespace kvo::base {
class Writer;
}

namespace kvo::dev::calib {

// The seconds of a time as the files give them; a time outside the 32-bit range fails with
// "Can not convert." rather than wrap.
int32_t toFileSeconds(const AnsiTime& time);

// The two fields by which the calibration text files give a time: the seconds since 1970 as a
// 32-bit integer, a TAB, then the local time as "%Y-%m-%dT%H:%M:%S". Readers use the seconds
// only. A time outside the 32-bit range fails with "Can not convert." before anything is written.
void writeTimeFields(base::Writer& writer, const AnsiTime& time);

} // namespace kvo::dev::calib
