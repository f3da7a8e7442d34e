// kvo/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo {

// The core catalogue.
inline constexpr LogNamespace NS_kvo{1, "NS_kvo"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// The marker is a literal of its own because a hexadecimal escape takes in each hex digit that
// follows it. Written as one literal, the C and a of "Can" would be read as part of the character
// number.
inline constexpr LogMessage CanNotConvert{1, L"\xE000" L"Can not convert.", &NS_kvo};
// As an inline constant this has one address in the whole program, so the pointer in the lookup
// table and a pointer taken in any other source file are the same.
inline constexpr LogMessage CloneFunctionIsNotImplementedCorrectly{2, L"\xE000" L"Clone function is not implemented correctly.", &NS_kvo};
// The placeholder has an argument number before the bar and a label for the argument after it.
inline constexpr LogMessage InvalidFactoryId{3, L"\xE000" L"Invalid factory ID ([%1|Factory ID]).", &NS_kvo};
inline constexpr LogMessage NullPointer{4, L"\xE000" L"Null pointer.", &NS_kvo};
inline constexpr LogMessage NumberContainsDecimals{5, L"\xE000" L"Number contains decimals.", &NS_kvo};
// No marker here: this text and the next are open to translation, unlike the one about decimals
// above.
inline constexpr LogMessage NumberIsTooBig{6, L"Number is too big.", &NS_kvo};
inline constexpr LogMessage NumberIsTooSmall{7, L"Number is too small.", &NS_kvo};
inline constexpr LogMessage StringContainsInvalidMultiByteCharacters{8, L"\xE000" L"String contains invalid multi byte characters.", &NS_kvo};
inline constexpr LogMessage StringContainsInvalidWideCharacters{9, L"\xE000" L"String contains invalid wide characters.", &NS_kvo};
inline constexpr LogMessage StringDoesNotContainABoolean{10, L"\xE000" L"String does not contain a boolean.", &NS_kvo};
// Open to translation, like the length message below; the string messages above carry the marker.
inline constexpr LogMessage StringIsEmpty{11, L"String is empty.", &NS_kvo};
inline constexpr LogMessage StringIsTooLong{12, L"String is too long.", &NS_kvo};
inline constexpr LogMessage UnableToGenerateAnIid{13, L"\xE000" L"Unable to generate an IID.", &NS_kvo};
// Takes four arguments, in the order of their numbers. The UID is given twice, first in decimal
// and then in hexadecimal. The 0x is already in the text, so for UID 255 the second argument is FF
// without a prefix.
inline constexpr LogMessage UnableToMakeTheSpecifiedObject{14, L"\xE000" L"Unable to make the specified object (UID = [%1|Decimal UID] (0x[%2|Hexadecimal UID]), factory = [%3|Factory Name], object ID = [%4|Object ID]).", &NS_kvo};
inline constexpr LogMessage WrongFormat{15, L"Wrong format.", &NS_kvo};
// The numbers 16, 17, 28, 30 and 31 share this text, so only the number tells these errors apart.
inline constexpr LogMessage InternalError{16, L"Internal error.", &NS_kvo};
inline constexpr LogMessage InternalError17{17, L"Internal error.", &NS_kvo};
// Number 18 is not used in this catalogue. Numbers are written out and not counted, so a gap does
// not shift the messages after it.
inline constexpr LogMessage AssertFailed{19, L"\xE000" L"Assert failed: [%1|Fail message]", &NS_kvo};
inline constexpr LogMessage TheDateIsNotValid{20, L"The date is not valid.", &NS_kvo};
inline constexpr LogMessage Abort{21, L"\xE000" L"Abort: [%1|Abort string]", &NS_kvo};
inline constexpr LogMessage InvalidIndexFormat{22, L"\xE000" L"Invalid index format.", &NS_kvo};
// This text and the next say which bracket was expected; the message above covers the index format
// in general.
inline constexpr LogMessage ExpectedIndexBeginBracket{23, L"\xE000" L"Expected index begin bracket", &NS_kvo};
inline constexpr LogMessage ExpectedIndexEndBracket{24, L"\xE000" L"Expected index end bracket", &NS_kvo};
// Numbers 25 to 27 are not used. The number is part of the constant's name because the text is the
// same as that of message 16.
inline constexpr LogMessage InternalError28{28, L"Internal error.", &NS_kvo};
inline constexpr LogMessage VrmbcIsFinalizedButNotCompleted{29, L"\xE000" L"Vrmbc is finalized but not completed", &NS_kvo};
inline constexpr LogMessage InternalError30{30, L"Internal error.", &NS_kvo};
inline constexpr LogMessage InternalError31{31, L"Internal error.", &NS_kvo};
inline constexpr LogMessage TheBodyOfTheAutoPointerIsNotValid{32, L"\xE000" L"The body of the AutoPointer is not valid.", &NS_kvo};
inline constexpr LogMessage TheBodyOfTheAutoPointerArrayIsNotValid{33, L"\xE000" L"The body of the AutoPointerArray is not valid.", &NS_kvo};
// Open to translation, although its neighbours on both sides carry the marker.
inline constexpr LogMessage UnsupportedNumericFormat{34, L"Unsupported numeric format.", &NS_kvo};
// The direction from string to enum value; messages 37 and 38 cover the way back.
inline constexpr LogMessage InternalStringHasNoEnumValue{35, L"\xE000" L"The specified internal string has no corresponding enum value.", &NS_kvo};
inline constexpr LogMessage StringContainsInvalidSingleByteCharacters{36, L"\xE000" L"String contains invalid single byte characters.", &NS_kvo};
// Internal and display strings have separate messages, so a report shows which of the two an enum
// value lacks.
inline constexpr LogMessage EnumValueHasNoInternalString{37, L"\xE000" L"The specified enum value has no corresponding internal string.", &NS_kvo};
inline constexpr LogMessage EnumValueHasNoDisplayString{38, L"\xE000" L"The specified enum value has no corresponding display string.", &NS_kvo};
// The number lies far from the others, which end at 38, so new messages can follow 38 without
// meeting it.
inline constexpr LogMessage UnexpectedException{9999, L"Unexpected exception.", &NS_kvo};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_AnsiTime{"CLS_AnsiTime", &NS_kvo};
// The string repeats the name of the constant, prefix included. Nothing checks that the two agree,
// so a rename has to change both.
inline constexpr LogName CLS_Assert{"CLS_Assert", &NS_kvo};
// The array form and the single form below are separate names, as are their two messages, 33 and
// 32.
inline constexpr LogName CLS_AutoPointerArrayBase{"CLS_AutoPointerArrayBase", &NS_kvo};
inline constexpr LogName CLS_AutoPointerBase{"CLS_AutoPointerBase", &NS_kvo};
inline constexpr LogName CLS_Cast{"CLS_Cast", &NS_kvo};
inline constexpr LogName CLS_Cloneable{"CLS_Cloneable", &NS_kvo};
inline constexpr LogName CLS_DebugReportHook{"CLS_DebugReportHook", &NS_kvo};
inline constexpr LogName CLS_EnumTypeInfo{"CLS_EnumTypeInfo", &NS_kvo};
inline constexpr LogName CLS_ExceptionAssert{"CLS_ExceptionAssert", &NS_kvo};
inline constexpr LogName CLS_GLOBAL{"CLS_GLOBAL", &NS_kvo};
inline constexpr LogName CLS_GlobalObjectFactory{"CLS_GlobalObjectFactory", &NS_kvo};
inline constexpr LogName CLS_Iid{"CLS_Iid", &NS_kvo};
inline constexpr LogName CLS_Log{"CLS_Log", &NS_kvo};
inline constexpr LogName CLS_ProductVersion{"CLS_ProductVersion", &NS_kvo};
inline constexpr LogName CLS_StringConverter{"CLS_StringConverter", &NS_kvo};
inline constexpr LogName CLS_Vrmbc{"CLS_Vrmbc", &NS_kvo};

// Function names.
inline constexpr LogName FNC_Iid{"FNC_Iid", &NS_kvo};
// The prefix keeps function and class names apart: ProductVersion exists as FNC_ProductVersion and
// as CLS_ProductVersion.
inline constexpr LogName FNC_ProductVersion{"FNC_ProductVersion", &NS_kvo};
// The names are sorted by character code, which puts the capitals of Iid and ProductVersion before
// the lower-case names.
inline constexpr LogName FNC_checkConversion{"FNC_checkConversion", &NS_kvo};
// A function name alone need not identify a place. Throw sites that use KVO_HERE pass the function
// name first and the class name second.
inline constexpr LogName FNC_clone{"FNC_clone", &NS_kvo};
inline constexpr LogName FNC_debugReportHook{"FNC_debugReportHook", &NS_kvo};
inline constexpr LogName FNC_fromInternalWString{"FNC_fromInternalWString", &NS_kvo};
inline constexpr LogName FNC_handleFailedAssertWithException{"FNC_handleFailedAssertWithException", &NS_kvo};
inline constexpr LogName FNC_handleFailedAssertWithLog{"FNC_handleFailedAssertWithLog", &NS_kvo};
inline constexpr LogName FNC_indexToWString{"FNC_indexToWString", &NS_kvo};
inline constexpr LogName FNC_integerNumberToNumericFormattedWString{"FNC_integerNumberToNumericFormattedWString", &NS_kvo};
inline constexpr LogName FNC_make{"FNC_make", &NS_kvo};
inline constexpr LogName FNC_mbsToWcs{"FNC_mbsToWcs", &NS_kvo};
inline constexpr LogName FNC_readSoftwareModule{"FNC_readSoftwareModule", &NS_kvo};
inline constexpr LogName FNC_registerPredefinedFactory{"FNC_registerPredefinedFactory", &NS_kvo};
inline constexpr LogName FNC_setFinalized{"FNC_setFinalized", &NS_kvo};
inline constexpr LogName FNC_split{"FNC_split", &NS_kvo};
// First of the conversions from a string, one name for each target type; the wstring conversions
// further down have their own set.
inline constexpr LogName FNC_stringToBool{"FNC_stringToBool", &NS_kvo};
inline constexpr LogName FNC_stringToChar{"FNC_stringToChar", &NS_kvo};
inline constexpr LogName FNC_stringToDouble{"FNC_stringToDouble", &NS_kvo};
inline constexpr LogName FNC_stringToFloat{"FNC_stringToFloat", &NS_kvo};
inline constexpr LogName FNC_stringToInt{"FNC_stringToInt", &NS_kvo};
inline constexpr LogName FNC_stringToLong{"FNC_stringToLong", &NS_kvo};
inline constexpr LogName FNC_stringToShort{"FNC_stringToShort", &NS_kvo};
inline constexpr LogName FNC_stringToUChar{"FNC_stringToUChar", &NS_kvo};
inline constexpr LogName FNC_stringToUInt{"FNC_stringToUInt", &NS_kvo};
inline constexpr LogName FNC_stringToULong{"FNC_stringToULong", &NS_kvo};
inline constexpr LogName FNC_stringToUShort{"FNC_stringToUShort", &NS_kvo};
inline constexpr LogName FNC_stringToWChar{"FNC_stringToWChar", &NS_kvo};
// The pointer and the array form have a name each, so a report can tell them apart.
inline constexpr LogName FNC_throwFatalExceptionForInvalidAutoPointer{"FNC_throwFatalExceptionForInvalidAutoPointer", &NS_kvo};
inline constexpr LogName FNC_throwFatalExceptionForInvalidAutoPointerArray{"FNC_throwFatalExceptionForInvalidAutoPointerArray", &NS_kvo};
// Pointer casts and reference casts are told apart in the same way by this name and the next.
inline constexpr LogName FNC_throwFatalExceptionForInvalidDynamicPointerCast{"FNC_throwFatalExceptionForInvalidDynamicPointerCast", &NS_kvo};
inline constexpr LogName FNC_throwFatalExceptionForInvalidDynamicReferenceCast{"FNC_throwFatalExceptionForInvalidDynamicReferenceCast", &NS_kvo};
// Display and internal strings are separate conversions, in line with messages 38 and 37.
inline constexpr LogName FNC_toDisplayWString{"FNC_toDisplayWString", &NS_kvo};
inline constexpr LogName FNC_toInternalWString{"FNC_toInternalWString", &NS_kvo};
inline constexpr LogName FNC_validate{"FNC_validate", &NS_kvo};
// The opposite direction of FNC_mbsToWcs.
inline constexpr LogName FNC_wcsToMbs{"FNC_wcsToMbs", &NS_kvo};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo};
// Repeats the string set for wide strings. The target types are the same twelve, with an index and
// a single-byte string in addition.
inline constexpr LogName FNC_wstringToBool{"FNC_wstringToBool", &NS_kvo};
inline constexpr LogName FNC_wstringToChar{"FNC_wstringToChar", &NS_kvo};
inline constexpr LogName FNC_wstringToDouble{"FNC_wstringToDouble", &NS_kvo};
inline constexpr LogName FNC_wstringToFloat{"FNC_wstringToFloat", &NS_kvo};
// Has no counterpart in the string set; FNC_indexToWString names the way back.
inline constexpr LogName FNC_wstringToIndex{"FNC_wstringToIndex", &NS_kvo};
inline constexpr LogName FNC_wstringToInt{"FNC_wstringToInt", &NS_kvo};
inline constexpr LogName FNC_wstringToLong{"FNC_wstringToLong", &NS_kvo};
inline constexpr LogName FNC_wstringToShort{"FNC_wstringToShort", &NS_kvo};
inline constexpr LogName FNC_wstringToSingleByteString{"FNC_wstringToSingleByteString", &NS_kvo};
inline constexpr LogName FNC_wstringToUChar{"FNC_wstringToUChar", &NS_kvo};
inline constexpr LogName FNC_wstringToUInt{"FNC_wstringToUInt", &NS_kvo};
inline constexpr LogName FNC_wstringToULong{"FNC_wstringToULong", &NS_kvo};
inline constexpr LogName FNC_wstringToUShort{"FNC_wstringToUShort", &NS_kvo};
inline constexpr LogName FNC_wstringToWChar{"FNC_wstringToWChar", &NS_kvo};

} // namespace kvo
