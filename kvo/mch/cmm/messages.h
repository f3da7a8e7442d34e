// kvo/mch/cmm/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::mch::cmm {

// The catalogue of the CMM library. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_mch_cmm{8, "NS_kvo_mch_cmm"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

inline constexpr LogMessage SuffixNeitherXxxxNorMatchingType{
    170, L"Serial number suffix is neither equal to 'XXXX' nor does it match the type.", &NS_kvo_mch_cmm};
// Checks of our own on stored data; developer texts.
inline constexpr LogMessage UnexpectedRecordClass{
    171, L"\uE000The element '[%1|identifier]' holds [%2|found class] instead of [%3|expected class].",
    &NS_kvo_mch_cmm};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

inline constexpr LogName FNC_copyTo{"FNC_copyTo", &NS_kvo_mch_cmm};
inline constexpr LogName FNC_throwNoXxxxAndNotMatching{"FNC_throwNoXxxxAndNotMatching", &NS_kvo_mch_cmm};

inline constexpr LogName CLS_CmmPropertiesCtm{"CLS_CmmPropertiesCtm", &NS_kvo_mch_cmm};
inline constexpr LogName CLS_SerialNumber{"CLS_SerialNumber", &NS_kvo_mch_cmm};

} // namespace kvo::mch::cmm
