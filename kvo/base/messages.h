// kvo/base/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::base {

// The catalogue of kvo::base. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_base{2, "NS_kvo_base"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

inline constexpr LogMessage CalleeNotValid{5, L"\xE000" L"Callee not valid.", &NS_kvo_base};
inline constexpr LogMessage OverflowOfReferenceCounter{59, L"Overflow of reference counter.", &NS_kvo_base};
inline constexpr LogMessage TheBodyOfTheSmartPointerIsNotValid{81, L"\xE000" L"The body of the SmartPointer is not valid.", &NS_kvo_base};
inline constexpr LogMessage ThePurePointerOfTheWeakPurePointerIsNotValid{84, L"\xE000" L"The pure pointer of the WeakPurePointer is not valid.", &NS_kvo_base};
inline constexpr LogMessage UnderflowOfReferenceCounter{101, L"\xE000" L"Underflow of reference counter.", &NS_kvo_base};
inline constexpr LogMessage IncompatibleQuantities{29, L"Incompatible quantities.", &NS_kvo_base};
inline constexpr LogMessage InvalidQuantityIdentifier{35, L"Invalid quantity identifier.", &NS_kvo_base};
inline constexpr LogMessage QuantityNotFound{64, L"Quantity not found.", &NS_kvo_base};
inline constexpr LogMessage UnitNotFound{103, L"\xE000" L"Unit not found.", &NS_kvo_base};

inline constexpr LogMessage ErrorAllocatingMemory{16, L"\xE000" L"Error allocating memory.", &NS_kvo_base};
inline constexpr LogMessage ErrorSettingPosition{19, L"Error setting position.", &NS_kvo_base};
inline constexpr LogMessage ErrorWritingStream{20, L"Error writing stream.", &NS_kvo_base};
inline constexpr LogMessage MemoryBlockBecomesTooBig{45, L"\xE000" L"Memory block becomes too big.", &NS_kvo_base};
inline constexpr LogMessage IllegalUtf16Character{134, L"\xE000" L"Illegal UTF-16 character.", &NS_kvo_base};
inline constexpr LogMessage IllegalCharacter{135, L"\xE000" L"Illegal character.", &NS_kvo_base};
inline constexpr LogMessage IllegalUtf16Sequence{137, L"\xE000" L"Illegal UTF-16 sequence.", &NS_kvo_base};
inline constexpr LogMessage UnpairedHighSurrogate{138, L"\xE000" L"Unpaired high surrogate.", &NS_kvo_base};
inline constexpr LogMessage TooManyEncodingErrors{146, L"\xE000" L"Too many encoding errors.", &NS_kvo_base};
// Values.
inline constexpr LogMessage CanNotConvert{6, L"Can not convert.", &NS_kvo_base};
inline constexpr LogMessage CloneFunctionIsNotImplementedCorrectly{10, L"\xE000" L"Clone function is not implemented correctly.", &NS_kvo_base};
inline constexpr LogMessage IndexOutOfRange{31, L"\xE000" L"Index [%1|Index] is out of range [[%2|Start]..[%3|End]].", &NS_kvo_base};
inline constexpr LogMessage StringDoesNotContainNil{76, L"\xE000" L"String does not contain nil.", &NS_kvo_base};
inline constexpr LogMessage UnknownType{105, L"\xE000" L"Unknown type.", &NS_kvo_base};
inline constexpr LogMessage UnknownTypeName{106, L"\xE000" L"Unknown type name.", &NS_kvo_base};
inline constexpr LogMessage ValueCanNotHoldStorables{110, L"\xE000" L"Value can not hold storables.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAReference{111, L"\xE000" L"Value does not contain a reference.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAStorable{112, L"\xE000" L"Value does not contain a storable.", &NS_kvo_base};
inline constexpr LogMessage ValueIsNotQuantifiable{115, L"\xE000" L"Value is not quantifiable.", &NS_kvo_base};
inline constexpr LogMessage InvalidDimensionSpecification{212, L"\xE000" L"Invalid dimension specification.", &NS_kvo_base};
inline constexpr LogMessage IncorrectRank{213, L"\xE000" L"Incorrect rank [%1|Incorrect Rank]. Rank must be [%2|Correct Rank].", &NS_kvo_base};
inline constexpr LogMessage InvalidBounds{214, L"\xE000" L"Invalid bounds.", &NS_kvo_base};
inline constexpr LogMessage MultiDoubleAlreadyInitialized{215, L"\xE000" L"MultiDouble already initialized.", &NS_kvo_base};
inline constexpr LogMessage TooManyElements{217, L"\xE000" L"Too many elements.", &NS_kvo_base};
inline constexpr LogMessage MultiDoubleNotInitialized{218, L"\xE000" L"MultiDouble not initialized.", &NS_kvo_base};
inline constexpr LogMessage CanOnlyConvertMultiValuesWith1DimensionAndSize1{219, L"Can only convert multi values with 1 dimension and size 1.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAMultiDouble{220, L"\xE000" L"Value does not contain a multi double.", &NS_kvo_base};
inline constexpr LogMessage CanNotTranslateModification{7, L"\xE000" L"Can not translate modification.", &NS_kvo_base};
inline constexpr LogMessage ThreadCancellation{8, L"\xE000" L"Thread Cancellation.", &NS_kvo_base};
inline constexpr LogMessage Unknown{104, L"\xE000" L"Unknown.", &NS_kvo_base};
inline constexpr LogMessage FunctorAlreadyInList{130, L"\xE000" L"Functor already in list.", &NS_kvo_base};
inline constexpr LogMessage ExceptionInThread{198, L"\xE000" L"Exception in thread.", &NS_kvo_base};
// Binary values, decoders and text reading.
inline constexpr LogMessage EndOfFileReached{15, L"End of file reached.", &NS_kvo_base};
inline constexpr LogMessage UnexpectedEndOfStream{125, L"\xE000" L"Unexpected end of stream.", &NS_kvo_base};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_FunctorBase{"CLS_FunctorBase", &NS_kvo_base};
inline constexpr LogName CLS_SmartBaseNonTemplate{"CLS_SmartBaseNonTemplate", &NS_kvo_base};
inline constexpr LogName CLS_SmartBodyBase{"CLS_SmartBodyBase", &NS_kvo_base};
inline constexpr LogName CLS_WeakPurePointerBase{"CLS_WeakPurePointerBase", &NS_kvo_base};
inline constexpr LogName CLS_Ascii7BitEncoder{"CLS_Ascii7BitEncoder", &NS_kvo_base};
inline constexpr LogName CLS_CharacterEncoderBase{"CLS_CharacterEncoderBase", &NS_kvo_base};
inline constexpr LogName CLS_FileStream{"CLS_FileStream", &NS_kvo_base};
inline constexpr LogName CLS_MemoryStream{"CLS_MemoryStream", &NS_kvo_base};
inline constexpr LogName CLS_Utf8Converter{"CLS_Utf8Converter", &NS_kvo_base};
inline constexpr LogName CLS_FixedUnitDefinition{"CLS_FixedUnitDefinition", &NS_kvo_base};
inline constexpr LogName CLS_Quantity{"CLS_Quantity", &NS_kvo_base};
inline constexpr LogName CLS_UnitManager{"CLS_UnitManager", &NS_kvo_base};
inline constexpr LogName CLS_UnitReference{"CLS_UnitReference", &NS_kvo_base};
inline constexpr LogName CLS_CustomizableChange{"CLS_CustomizableChange", &NS_kvo_base};
inline constexpr LogName CLS_EventPostThread{"CLS_EventPostThread", &NS_kvo_base};
inline constexpr LogName CLS_FunctorListBase{"CLS_FunctorListBase", &NS_kvo_base};
inline constexpr LogName CLS_Thread{"CLS_Thread", &NS_kvo_base};
inline constexpr LogName CLS_NativeBinaryEncoder{"CLS_NativeBinaryEncoder", &NS_kvo_base};
inline constexpr LogName CLS_NativeBinaryDecoder{"CLS_NativeBinaryDecoder", &NS_kvo_base};
inline constexpr LogName CLS_BinaryReader{"CLS_BinaryReader", &NS_kvo_base};
inline constexpr LogName CLS_Ascii7BitDecoder{"CLS_Ascii7BitDecoder", &NS_kvo_base};
inline constexpr LogName CLS_TextReader{"CLS_TextReader", &NS_kvo_base};
inline constexpr LogName CLS_Tokenizer{"CLS_Tokenizer", &NS_kvo_base};

// Function names.
inline constexpr LogName FNC_throwFatalExceptionForInvalidCallee{"FNC_throwFatalExceptionForInvalidCallee", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForInvalidSmartBase{"FNC_throwFatalExceptionForInvalidSmartBase", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForInvalidWeakPurePointer{"FNC_throwFatalExceptionForInvalidWeakPurePointer", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForOverflowOfReferenceCounter{"FNC_throwFatalExceptionForOverflowOfReferenceCounter", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForUnderflowOfReferenceCounter{"FNC_throwFatalExceptionForUnderflowOfReferenceCounter", &NS_kvo_base};
inline constexpr LogName FNC_convert{"FNC_convert", &NS_kvo_base};
inline constexpr LogName FNC_create{"FNC_create", &NS_kvo_base};
inline constexpr LogName FNC_get{"FNC_get", &NS_kvo_base};
inline constexpr LogName FNC_getName{"FNC_getName", &NS_kvo_base};

inline constexpr LogName FNC_addNumberOfReplacements{"FNC_addNumberOfReplacements", &NS_kvo_base};
inline constexpr LogName FNC_encode{"FNC_encode", &NS_kvo_base};
inline constexpr LogName FNC_setPosition{"FNC_setPosition", &NS_kvo_base};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo_base};
inline constexpr LogName FNC_close{"FNC_close", &NS_kvo_base};
inline constexpr LogName FNC_flush{"FNC_flush", &NS_kvo_base};
inline constexpr LogName FNC_getPosition{"FNC_getPosition", &NS_kvo_base};
inline constexpr LogName FNC_getSize{"FNC_getSize", &NS_kvo_base};
inline constexpr LogName FNC_open{"FNC_open", &NS_kvo_base};
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_base};
inline constexpr LogName FNC_truncate{"FNC_truncate", &NS_kvo_base};
inline constexpr LogName FNC_checkRemaining{"FNC_checkRemaining", &NS_kvo_base};
inline constexpr LogName FNC_decode{"FNC_decode", &NS_kvo_base};
inline constexpr LogName FNC_readLine{"FNC_readLine", &NS_kvo_base};
inline constexpr LogName FNC_next{"FNC_next", &NS_kvo_base};
// Class names of the values.
inline constexpr LogName CLS_ValueConverter{"CLS_ValueConverter", &NS_kvo_base};
inline constexpr LogName CLS_ValueType{"CLS_ValueType", &NS_kvo_base};
inline constexpr LogName CLS_ValueEnum{"CLS_ValueEnum", &NS_kvo_base};
inline constexpr LogName CLS_Nil{"CLS_Nil", &NS_kvo_base};
inline constexpr LogName CLS_Bool{"CLS_Bool", &NS_kvo_base};
inline constexpr LogName CLS_Char{"CLS_Char", &NS_kvo_base};
inline constexpr LogName CLS_UChar{"CLS_UChar", &NS_kvo_base};
inline constexpr LogName CLS_WChar{"CLS_WChar", &NS_kvo_base};
inline constexpr LogName CLS_Short{"CLS_Short", &NS_kvo_base};
inline constexpr LogName CLS_Long{"CLS_Long", &NS_kvo_base};
inline constexpr LogName CLS_ULong{"CLS_ULong", &NS_kvo_base};
inline constexpr LogName CLS_Float{"CLS_Float", &NS_kvo_base};
inline constexpr LogName CLS_Int{"CLS_Int", &NS_kvo_base};
inline constexpr LogName CLS_UInt{"CLS_UInt", &NS_kvo_base};
inline constexpr LogName CLS_Double{"CLS_Double", &NS_kvo_base};
inline constexpr LogName CLS_MultiDouble{"CLS_MultiDouble", &NS_kvo_base};
inline constexpr LogName CLS_MultiDoubleValue{"CLS_MultiDoubleValue", &NS_kvo_base};

// Function names of the values.
inline constexpr LogName FNC_toBool{"FNC_toBool", &NS_kvo_base};
inline constexpr LogName FNC_toChar{"FNC_toChar", &NS_kvo_base};
inline constexpr LogName FNC_toUChar{"FNC_toUChar", &NS_kvo_base};
inline constexpr LogName FNC_toWChar{"FNC_toWChar", &NS_kvo_base};
inline constexpr LogName FNC_toShort{"FNC_toShort", &NS_kvo_base};
inline constexpr LogName FNC_toULong{"FNC_toULong", &NS_kvo_base};
inline constexpr LogName FNC_toInt{"FNC_toInt", &NS_kvo_base};
inline constexpr LogName FNC_toUInt{"FNC_toUInt", &NS_kvo_base};
inline constexpr LogName FNC_toLong{"FNC_toLong", &NS_kvo_base};
inline constexpr LogName FNC_toDouble{"FNC_toDouble", &NS_kvo_base};
inline constexpr LogName FNC_toFloat{"FNC_toFloat", &NS_kvo_base};
inline constexpr LogName FNC_fromBool{"FNC_fromBool", &NS_kvo_base};
inline constexpr LogName FNC_fromChar{"FNC_fromChar", &NS_kvo_base};
inline constexpr LogName FNC_fromUChar{"FNC_fromUChar", &NS_kvo_base};
inline constexpr LogName FNC_fromWChar{"FNC_fromWChar", &NS_kvo_base};
inline constexpr LogName FNC_fromShort{"FNC_fromShort", &NS_kvo_base};
inline constexpr LogName FNC_fromULong{"FNC_fromULong", &NS_kvo_base};
inline constexpr LogName FNC_fromInt{"FNC_fromInt", &NS_kvo_base};
inline constexpr LogName FNC_fromUInt{"FNC_fromUInt", &NS_kvo_base};
inline constexpr LogName FNC_fromLong{"FNC_fromLong", &NS_kvo_base};
inline constexpr LogName FNC_fromDouble{"FNC_fromDouble", &NS_kvo_base};
inline constexpr LogName FNC_fromFloat{"FNC_fromFloat", &NS_kvo_base};
inline constexpr LogName FNC_fromString{"FNC_fromString", &NS_kvo_base};
inline constexpr LogName FNC_fromWString{"FNC_fromWString", &NS_kvo_base};
inline constexpr LogName FNC_toArray{"FNC_toArray", &NS_kvo_base};
inline constexpr LogName FNC_fromArray{"FNC_fromArray", &NS_kvo_base};
inline constexpr LogName FNC_getStorable{"FNC_getStorable", &NS_kvo_base};
inline constexpr LogName FNC_setStorable{"FNC_setStorable", &NS_kvo_base};
inline constexpr LogName FNC_getReference{"FNC_getReference", &NS_kvo_base};
inline constexpr LogName FNC_getMultiDouble{"FNC_getMultiDouble", &NS_kvo_base};
inline constexpr LogName FNC_setQuantityId{"FNC_setQuantityId", &NS_kvo_base};
inline constexpr LogName FNC_clone{"FNC_clone", &NS_kvo_base};
inline constexpr LogName FNC_getType{"FNC_getType", &NS_kvo_base};
inline constexpr LogName FNC_getTypeName{"FNC_getTypeName", &NS_kvo_base};
inline constexpr LogName FNC_initMultiDouble{"FNC_initMultiDouble", &NS_kvo_base};
inline constexpr LogName FNC_checkRank{"FNC_checkRank", &NS_kvo_base};
inline constexpr LogName FNC_getLinearIndex{"FNC_getLinearIndex", &NS_kvo_base};

// Function names of the value converter.
inline constexpr LogName FNC_boolToChar{"FNC_boolToChar", &NS_kvo_base};
inline constexpr LogName FNC_boolToDouble{"FNC_boolToDouble", &NS_kvo_base};
inline constexpr LogName FNC_boolToFloat{"FNC_boolToFloat", &NS_kvo_base};
inline constexpr LogName FNC_boolToInt{"FNC_boolToInt", &NS_kvo_base};
inline constexpr LogName FNC_boolToLong{"FNC_boolToLong", &NS_kvo_base};
inline constexpr LogName FNC_boolToShort{"FNC_boolToShort", &NS_kvo_base};
inline constexpr LogName FNC_boolToUChar{"FNC_boolToUChar", &NS_kvo_base};
inline constexpr LogName FNC_boolToUInt{"FNC_boolToUInt", &NS_kvo_base};
inline constexpr LogName FNC_boolToULong{"FNC_boolToULong", &NS_kvo_base};
inline constexpr LogName FNC_boolToWChar{"FNC_boolToWChar", &NS_kvo_base};
inline constexpr LogName FNC_charToBool{"FNC_charToBool", &NS_kvo_base};
inline constexpr LogName FNC_charToDouble{"FNC_charToDouble", &NS_kvo_base};
inline constexpr LogName FNC_charToFloat{"FNC_charToFloat", &NS_kvo_base};
inline constexpr LogName FNC_charToInt{"FNC_charToInt", &NS_kvo_base};
inline constexpr LogName FNC_charToLong{"FNC_charToLong", &NS_kvo_base};
inline constexpr LogName FNC_charToShort{"FNC_charToShort", &NS_kvo_base};
inline constexpr LogName FNC_charToUChar{"FNC_charToUChar", &NS_kvo_base};
inline constexpr LogName FNC_charToUInt{"FNC_charToUInt", &NS_kvo_base};
inline constexpr LogName FNC_charToULong{"FNC_charToULong", &NS_kvo_base};
inline constexpr LogName FNC_charToWChar{"FNC_charToWChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToBool{"FNC_doubleToBool", &NS_kvo_base};
inline constexpr LogName FNC_doubleToChar{"FNC_doubleToChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToFloat{"FNC_doubleToFloat", &NS_kvo_base};
inline constexpr LogName FNC_doubleToInt{"FNC_doubleToInt", &NS_kvo_base};
inline constexpr LogName FNC_doubleToLong{"FNC_doubleToLong", &NS_kvo_base};
inline constexpr LogName FNC_doubleToShort{"FNC_doubleToShort", &NS_kvo_base};
inline constexpr LogName FNC_doubleToUChar{"FNC_doubleToUChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToUInt{"FNC_doubleToUInt", &NS_kvo_base};
inline constexpr LogName FNC_doubleToULong{"FNC_doubleToULong", &NS_kvo_base};
inline constexpr LogName FNC_doubleToWChar{"FNC_doubleToWChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToBool{"FNC_floatToBool", &NS_kvo_base};
inline constexpr LogName FNC_floatToChar{"FNC_floatToChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToDouble{"FNC_floatToDouble", &NS_kvo_base};
inline constexpr LogName FNC_floatToInt{"FNC_floatToInt", &NS_kvo_base};
inline constexpr LogName FNC_floatToLong{"FNC_floatToLong", &NS_kvo_base};
inline constexpr LogName FNC_floatToShort{"FNC_floatToShort", &NS_kvo_base};
inline constexpr LogName FNC_floatToUChar{"FNC_floatToUChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToUInt{"FNC_floatToUInt", &NS_kvo_base};
inline constexpr LogName FNC_floatToULong{"FNC_floatToULong", &NS_kvo_base};
inline constexpr LogName FNC_floatToWChar{"FNC_floatToWChar", &NS_kvo_base};
inline constexpr LogName FNC_int64ToInt32{"FNC_int64ToInt32", &NS_kvo_base};
inline constexpr LogName FNC_int64ToUInt32{"FNC_int64ToUInt32", &NS_kvo_base};
inline constexpr LogName FNC_intToBool{"FNC_intToBool", &NS_kvo_base};
inline constexpr LogName FNC_intToChar{"FNC_intToChar", &NS_kvo_base};
inline constexpr LogName FNC_intToDouble{"FNC_intToDouble", &NS_kvo_base};
inline constexpr LogName FNC_intToFloat{"FNC_intToFloat", &NS_kvo_base};
inline constexpr LogName FNC_intToLong{"FNC_intToLong", &NS_kvo_base};
inline constexpr LogName FNC_intToShort{"FNC_intToShort", &NS_kvo_base};
inline constexpr LogName FNC_intToUChar{"FNC_intToUChar", &NS_kvo_base};
inline constexpr LogName FNC_intToUInt{"FNC_intToUInt", &NS_kvo_base};
inline constexpr LogName FNC_intToULong{"FNC_intToULong", &NS_kvo_base};
inline constexpr LogName FNC_intToWChar{"FNC_intToWChar", &NS_kvo_base};
inline constexpr LogName FNC_longToBool{"FNC_longToBool", &NS_kvo_base};
inline constexpr LogName FNC_longToChar{"FNC_longToChar", &NS_kvo_base};
inline constexpr LogName FNC_longToDouble{"FNC_longToDouble", &NS_kvo_base};
inline constexpr LogName FNC_longToFloat{"FNC_longToFloat", &NS_kvo_base};
inline constexpr LogName FNC_longToInt{"FNC_longToInt", &NS_kvo_base};
inline constexpr LogName FNC_longToShort{"FNC_longToShort", &NS_kvo_base};
inline constexpr LogName FNC_longToUChar{"FNC_longToUChar", &NS_kvo_base};
inline constexpr LogName FNC_longToUInt{"FNC_longToUInt", &NS_kvo_base};
inline constexpr LogName FNC_longToULong{"FNC_longToULong", &NS_kvo_base};
inline constexpr LogName FNC_longToWChar{"FNC_longToWChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToBool{"FNC_shortToBool", &NS_kvo_base};
inline constexpr LogName FNC_shortToChar{"FNC_shortToChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToDouble{"FNC_shortToDouble", &NS_kvo_base};
inline constexpr LogName FNC_shortToFloat{"FNC_shortToFloat", &NS_kvo_base};
inline constexpr LogName FNC_shortToInt{"FNC_shortToInt", &NS_kvo_base};
inline constexpr LogName FNC_shortToLong{"FNC_shortToLong", &NS_kvo_base};
inline constexpr LogName FNC_shortToUChar{"FNC_shortToUChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToUInt{"FNC_shortToUInt", &NS_kvo_base};
inline constexpr LogName FNC_shortToULong{"FNC_shortToULong", &NS_kvo_base};
inline constexpr LogName FNC_shortToWChar{"FNC_shortToWChar", &NS_kvo_base};
inline constexpr LogName FNC_ucharToBool{"FNC_ucharToBool", &NS_kvo_base};
inline constexpr LogName FNC_ucharToChar{"FNC_ucharToChar", &NS_kvo_base};
inline constexpr LogName FNC_ucharToDouble{"FNC_ucharToDouble", &NS_kvo_base};
inline constexpr LogName FNC_ucharToFloat{"FNC_ucharToFloat", &NS_kvo_base};
inline constexpr LogName FNC_ucharToInt{"FNC_ucharToInt", &NS_kvo_base};
inline constexpr LogName FNC_ucharToLong{"FNC_ucharToLong", &NS_kvo_base};
inline constexpr LogName FNC_ucharToShort{"FNC_ucharToShort", &NS_kvo_base};
inline constexpr LogName FNC_ucharToUInt{"FNC_ucharToUInt", &NS_kvo_base};
inline constexpr LogName FNC_ucharToULong{"FNC_ucharToULong", &NS_kvo_base};
inline constexpr LogName FNC_ucharToWChar{"FNC_ucharToWChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToBool{"FNC_uintToBool", &NS_kvo_base};
inline constexpr LogName FNC_uintToChar{"FNC_uintToChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToDouble{"FNC_uintToDouble", &NS_kvo_base};
inline constexpr LogName FNC_uintToFloat{"FNC_uintToFloat", &NS_kvo_base};
inline constexpr LogName FNC_uintToInt{"FNC_uintToInt", &NS_kvo_base};
inline constexpr LogName FNC_uintToLong{"FNC_uintToLong", &NS_kvo_base};
inline constexpr LogName FNC_uintToShort{"FNC_uintToShort", &NS_kvo_base};
inline constexpr LogName FNC_uintToUChar{"FNC_uintToUChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToULong{"FNC_uintToULong", &NS_kvo_base};
inline constexpr LogName FNC_uintToWChar{"FNC_uintToWChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToBool{"FNC_ulongToBool", &NS_kvo_base};
inline constexpr LogName FNC_ulongToChar{"FNC_ulongToChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToDouble{"FNC_ulongToDouble", &NS_kvo_base};
inline constexpr LogName FNC_ulongToFloat{"FNC_ulongToFloat", &NS_kvo_base};
inline constexpr LogName FNC_ulongToInt{"FNC_ulongToInt", &NS_kvo_base};
inline constexpr LogName FNC_ulongToLong{"FNC_ulongToLong", &NS_kvo_base};
inline constexpr LogName FNC_ulongToShort{"FNC_ulongToShort", &NS_kvo_base};
inline constexpr LogName FNC_ulongToUChar{"FNC_ulongToUChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToUInt{"FNC_ulongToUInt", &NS_kvo_base};
inline constexpr LogName FNC_ulongToWChar{"FNC_ulongToWChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToBool{"FNC_wcharToBool", &NS_kvo_base};
inline constexpr LogName FNC_wcharToChar{"FNC_wcharToChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToDouble{"FNC_wcharToDouble", &NS_kvo_base};
inline constexpr LogName FNC_wcharToFloat{"FNC_wcharToFloat", &NS_kvo_base};
inline constexpr LogName FNC_wcharToInt{"FNC_wcharToInt", &NS_kvo_base};
inline constexpr LogName FNC_wcharToLong{"FNC_wcharToLong", &NS_kvo_base};
inline constexpr LogName FNC_wcharToShort{"FNC_wcharToShort", &NS_kvo_base};
inline constexpr LogName FNC_wcharToUChar{"FNC_wcharToUChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToUInt{"FNC_wcharToUInt", &NS_kvo_base};
inline constexpr LogName FNC_wcharToULong{"FNC_wcharToULong", &NS_kvo_base};

inline constexpr LogName FNC_run{"FNC_run", &NS_kvo_base};
inline constexpr LogName FNC_serviceCancellation{"FNC_serviceCancellation", &NS_kvo_base};
inline constexpr LogName FNC_threadFunction{"FNC_threadFunction", &NS_kvo_base};
inline constexpr LogName FNC_throwExceptionForDuplicateFunctor{"FNC_throwExceptionForDuplicateFunctor", &NS_kvo_base};
inline constexpr LogName FNC_translateModification{"FNC_translateModification", &NS_kvo_base};
} // namespace kvo::base
