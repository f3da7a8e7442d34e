// kvo/dev/calib/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::dev::calib {

// The catalogue of the calibration library. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_dev_calib{29, "NS_kvo_dev_calib"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// Defines the constants by which the calibration library reports errors: numbered messages with
// their text, and the names of functions and classes that state where an error arose. Each points
// to the one LogNamespace, so a number has to be unique only within this catalogue. Being inline,
// a constant is a single object across all source files, and the pointers in byNumber's table are
// the same ones used elsewhere. A place is given as KVO_HERE with an FNC_ name first and a CLS_
// name second.
inline constexpr LogMessage TranslationInOffsetTable{1, L"Translation in offset table.", &NS_kvo_dev_calib};
// Not limited to files being read: the getters of CalibrationInfo also fail with it when an
// element holds a record of another class, or none where one is required.
inline constexpr LogMessage CorruptCalibrationFile{2, L"Corrupt calibration file.", &NS_kvo_dev_calib};
inline constexpr LogMessage NoMoreTokens{3, L"No more tokens.", &NS_kvo_dev_calib};
// The numbers are not positions: after 4 the next one is 32, while byNumber's table has only eight
// entries. A new message needs an unused number, not the next one in line.
inline constexpr LogMessage UnexpectedValueInCalibrationFile{
    4, L"Unexpected value in calibration file.", &NS_kvo_dev_calib};
// Written to the log by the imports, never thrown.
inline constexpr LogMessage ImportedTouchAndVideoDataInconsistent{
    32, L"The imported touch and video calibration data is inconsistent.", &NS_kvo_dev_calib};
inline constexpr LogMessage VideoHysteresisDiffersFromTouch{
    33, L"A hysteresis table of the imported video calibration data is not zero and differs from touch.",
    &NS_kvo_dev_calib};
// Checks of our own; developer texts, numbered apart from the catalogue's own messages.
inline constexpr LogMessage InvalidMeasurement{
    1001, L"\uE000The measurement has no points, or its positions and values differ in number.",
    &NS_kvo_dev_calib};
// Stands after 1001 although its number is lower; the order of declaration has no meaning, but a
// number used twice would make the lookup ambiguous.
inline constexpr LogMessage CorruptMeasurementFile{11, L"Corrupt measurement file.", &NS_kvo_dev_calib};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

// The string is a handwritten copy of the identifier, and the compiler does not compare the two,
// so rename both together. One function name serves several classes; the CLS_ name beside it tells
// them apart.
inline constexpr LogName FNC_fromArray{"FNC_fromArray", &NS_kvo_dev_calib};
inline constexpr LogName FNC_getTable{"FNC_getTable", &NS_kvo_dev_calib};
inline constexpr LogName FNC_getToken{"FNC_getToken", &NS_kvo_dev_calib};
inline constexpr LogName FNC_import{"FNC_import", &NS_kvo_dev_calib};
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_dev_calib};
inline constexpr LogName FNC_readOffsets{"FNC_readOffsets", &NS_kvo_dev_calib};
inline constexpr LogName FNC_restore{"FNC_restore", &NS_kvo_dev_calib};
inline constexpr LogName FNC_update{"FNC_update", &NS_kvo_dev_calib};

// Names with and without a final 2 are separate entries, as with CLS_BaseTable and CLS_BaseTable2,
// so the one chosen must match the reporting class exactly.
inline constexpr LogName CLS_BaseTable{"CLS_BaseTable", &NS_kvo_dev_calib};
inline constexpr LogName CLS_BaseTable2{"CLS_BaseTable2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CalibrationAxis2{"CLS_CalibrationAxis2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CalibrationTable{"CLS_CalibrationTable", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CalibrationTable2{"CLS_CalibrationTable2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CompatibleCalibration{"CLS_CompatibleCalibration", &NS_kvo_dev_calib};
inline constexpr LogName CLS_LineTable2{"CLS_LineTable2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_MixedTranslationTable2{"CLS_MixedTranslationTable2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_RotationTable2{"CLS_RotationTable2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_SquarenessCorrection2{"CLS_SquarenessCorrection2", &NS_kvo_dev_calib};
inline constexpr LogName CLS_TokenizerTmpl{"CLS_TokenizerTmpl", &NS_kvo_dev_calib};
inline constexpr LogName CLS_TranslationTable2{"CLS_TranslationTable2", &NS_kvo_dev_calib};

// Used inside fillParameterSet_L, so the name given leaves out the suffix of the method that
// reports it.
inline constexpr LogName FNC_fillParameterSet{"FNC_fillParameterSet", &NS_kvo_dev_calib};
// In CalibratingEnvironmentInfoCtm this place belongs to a lookup whose exception getInfo catches
// itself, so its callers do not receive it.
inline constexpr LogName FNC_getInfo{"FNC_getInfo", &NS_kvo_dev_calib};
// This name and the next two are each used by the CalibrationInfo getter of the same name,
// together with CLS_CalibrationInfo.
inline constexpr LogName FNC_getCalibratingEnvironmentInfo{"FNC_getCalibratingEnvironmentInfo", &NS_kvo_dev_calib};
inline constexpr LogName FNC_getMovementParameters{"FNC_getMovementParameters", &NS_kvo_dev_calib};
inline constexpr LogName FNC_getStepGaugeMeasurementType{"FNC_getStepGaugeMeasurementType", &NS_kvo_dev_calib};
inline constexpr LogName FNC_readHeader{"FNC_readHeader", &NS_kvo_dev_calib};
inline constexpr LogName FNC_writeHeader{"FNC_writeHeader", &NS_kvo_dev_calib};

inline constexpr LogName CLS_CalibratingEnvironmentInfoCtm{"CLS_CalibratingEnvironmentInfoCtm", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CalibrationInfo{"CLS_CalibrationInfo", &NS_kvo_dev_calib};
inline constexpr LogName CLS_StepGaugeBaseData{"CLS_StepGaugeBaseData", &NS_kvo_dev_calib};
inline constexpr LogName CLS_StepGaugeBaseDataTmpl{"CLS_StepGaugeBaseDataTmpl", &NS_kvo_dev_calib};
inline constexpr LogName CLS_StepGaugeMeasurement{"CLS_StepGaugeMeasurement", &NS_kvo_dev_calib};
inline constexpr LogName CLS_StepGaugeMeasurementData{"CLS_StepGaugeMeasurementData", &NS_kvo_dev_calib};
inline constexpr LogName CLS_StepGaugeVerification{"CLS_StepGaugeVerification", &NS_kvo_dev_calib};

inline constexpr LogName FNC_dump{"FNC_dump", &NS_kvo_dev_calib};

inline constexpr LogName CLS_ArrayTransitions{"CLS_ArrayTransitions", &NS_kvo_dev_calib};
// The numbers are part of the name and can be the only difference, as between the two entries
// ending in _Fork, so they must not be shortened.
inline constexpr LogName FNC_v1_6_0_243_1_StepGaugeAlignment{"FNC_v1_6_0_243_1_StepGaugeAlignment", &NS_kvo_dev_calib};
inline constexpr LogName FNC_v1_6_0_253_1_StepGaugeMeasurementType{"FNC_v1_6_0_253_1_StepGaugeMeasurementType",
                                                                   &NS_kvo_dev_calib};
inline constexpr LogName FNC_v1_3_0_143_1_Fork{"FNC_v1_3_0_143_1_Fork", &NS_kvo_dev_calib};
inline constexpr LogName FNC_v1_6_2_193_1_Fork{"FNC_v1_6_2_193_1_Fork", &NS_kvo_dev_calib};
inline constexpr LogName FNC_v1_6_2_209_2_StepGaugeMeasurementData{"FNC_v1_6_2_209_2_StepGaugeMeasurementData",
                                                                   &NS_kvo_dev_calib};

inline constexpr LogName CLS_BarLine{"CLS_BarLine", &NS_kvo_dev_calib};
inline constexpr LogName CLS_CalibrationBar{"CLS_CalibrationBar", &NS_kvo_dev_calib};
inline constexpr LogName CLS_GraniteBarMeasurement{"CLS_GraniteBarMeasurement", &NS_kvo_dev_calib};
inline constexpr LogName CLS_GraniteBarMeasurementData{"CLS_GraniteBarMeasurementData", &NS_kvo_dev_calib};
// Paired with FNC_fromArray, and one such place covers both sub-record lookups there; the place
// alone does not tell which element was at fault.
inline constexpr LogName CLS_MountingPositionMeasurement{"CLS_MountingPositionMeasurement", &NS_kvo_dev_calib};

} // namespace kvo::dev::calib
