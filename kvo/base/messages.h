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

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_FunctorBase{"CLS_FunctorBase", &NS_kvo_base};
inline constexpr LogName CLS_SmartBaseNonTemplate{"CLS_SmartBaseNonTemplate", &NS_kvo_base};
inline constexpr LogName CLS_SmartBodyBase{"CLS_SmartBodyBase", &NS_kvo_base};
inline constexpr LogName CLS_WeakPurePointerBase{"CLS_WeakPurePointerBase", &NS_kvo_base};

// Function names.
inline constexpr LogName FNC_throwFatalExceptionForInvalidCallee{"FNC_throwFatalExceptionForInvalidCallee", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForInvalidSmartBase{"FNC_throwFatalExceptionForInvalidSmartBase", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForInvalidWeakPurePointer{"FNC_throwFatalExceptionForInvalidWeakPurePointer", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForOverflowOfReferenceCounter{"FNC_throwFatalExceptionForOverflowOfReferenceCounter", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForUnderflowOfReferenceCounter{"FNC_throwFatalExceptionForUnderflowOfReferenceCounter", &NS_kvo_base};

} // namespace kvo::base
