// kvo/mch/cmm/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::mch::cmm {

// The catalogue of the CMM library. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_mch_cmm{8, "NS_kvo_mch_cmm"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// The warnings of the touch settings' acceleration check.
inline constexpr LogMessage TouchVelocityNotReachedWithinHalfSafetyDistance{
    66, L"Touch movement velocity cannot be reached within 50% of the safety distance.", &NS_kvo_mch_cmm};
inline constexpr LogMessage MachineNotStoppedWithinHalfMaterialDistance{
    67, L"Machine can not be stopped within 50% of the material distance.", &NS_kvo_mch_cmm};
inline constexpr LogMessage TouchVelocityNotReachedWithinSafetyDistance{
    68,
    L"Touch movement velocity cannot be reached within the safety distance.\n\nEither increase the safety "
    L"distance, lower the touch movement velocity, or increase the acceleration.",
    &NS_kvo_mch_cmm};
inline constexpr LogMessage MaterialDistanceTooShortToStop{
    69,
    L"Material distance is too short to come to a full stop.\n\nEither increase the material distance, lower "
    L"the touch movement velocity, or increase the deceleration.",
    &NS_kvo_mch_cmm};

inline constexpr LogMessage SuffixNeitherXxxxNorMatchingType{
    170, L"Serial number suffix is neither equal to 'XXXX' nor does it match the type.", &NS_kvo_mch_cmm};
// Checks of our own on stored data; developer texts.
inline constexpr LogMessage UnexpectedRecordClass{
    171, L"\uE000The element '[%1|identifier]' holds [%2|found class] instead of [%3|expected class].",
    &NS_kvo_mch_cmm};
// The upgrade of stored CMM properties keeps the last four characters of the serial number.
inline constexpr LogMessage SerialNumberTooShort{
    172, L"The stored serial number '[%1|serial number]' has fewer than four characters.", &NS_kvo_mch_cmm};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

inline constexpr LogName FNC_checkAcceleration{"FNC_checkAcceleration", &NS_kvo_mch_cmm};
inline constexpr LogName FNC_copyTo{"FNC_copyTo", &NS_kvo_mch_cmm};
inline constexpr LogName FNC_throwNoXxxxAndNotMatching{"FNC_throwNoXxxxAndNotMatching", &NS_kvo_mch_cmm};
inline constexpr LogName FNC_v1_3_2_23_1_CmmProperties{"FNC_v1_3_2_23_1_CmmProperties", &NS_kvo_mch_cmm};

inline constexpr LogName CLS_CmmPropertiesCtm{"CLS_CmmPropertiesCtm", &NS_kvo_mch_cmm};
inline constexpr LogName CLS_SerialNumber{"CLS_SerialNumber", &NS_kvo_mch_cmm};
inline constexpr LogName CLS_TouchSettingsElement{"CLS_TouchSettingsElement", &NS_kvo_mch_cmm};
// Free functions.
inline constexpr LogName CLS_Global{"CLS_Global", &NS_kvo_mch_cmm};

} // namespace kvo::mch::cmm
