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
} // namespace kvo::base
