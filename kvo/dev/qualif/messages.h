// kvo/dev/qualif/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::dev::qualif {

// The catalogue of the qualification tools. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_dev_qualif{56, "NS_kvo_dev_qualif"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// A check of our own on stored data; a developer text.
inline constexpr LogMessage UnexpectedRecordClass{
    1, L"\uE000The element '[%1|identifier]' holds [%2|found class] instead of [%3|expected class].",
    &NS_kvo_dev_qualif};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

inline constexpr LogName FNC_fromArray{"FNC_fromArray", &NS_kvo_dev_qualif};

inline constexpr LogName CLS_PositionOffsetQualificationSphereData{"CLS_PositionOffsetQualificationSphereData",
                                                                    &NS_kvo_dev_qualif};

} // namespace kvo::dev::qualif
