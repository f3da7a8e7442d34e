// kvo/os/win32/com/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::os::win32::com {

// The catalogue of COM, shell links and system information. Append new entries; keep
// msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_os_win32_com{109, "NS_kvo_os_win32_com"};

namespace msg {

inline constexpr LogMessage TheBodyOfTheComSmartPointerIsNotValid{1, L"\xE000" L"The body of the ComSmartPointer is not valid.", &NS_kvo_os_win32_com};
inline constexpr LogMessage CannotConnectToComServer{2, L"\xE000" L"Cannot connect to COM server.", &NS_kvo_os_win32_com};
inline constexpr LogMessage CannotCreateComSmartPointer{3, L"\xE000" L"Cannot create ComSmartPointer.", &NS_kvo_os_win32_com};
inline constexpr LogMessage CannotInitializeComSecurity{4, L"\xE000" L"Cannot initialize COM security.", &NS_kvo_os_win32_com};
inline constexpr LogMessage CannotSetProxy{5, L"\xE000" L"Cannot set proxy.", &NS_kvo_os_win32_com};
inline constexpr LogMessage ErrorWhileExecutingQuery{6, L"\xE000" L"Error while executing query.", &NS_kvo_os_win32_com};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_ComSmartPointerBase{"CLS_ComSmartPointerBase", &NS_kvo_os_win32_com};
inline constexpr LogName CLS_ComSystemInformation{"CLS_ComSystemInformation", &NS_kvo_os_win32_com};

// Function names.
inline constexpr LogName FNC_getSystemInformation{"FNC_getSystemInformation", &NS_kvo_os_win32_com};
inline constexpr LogName FNC_throwFatalExceptionForInvalidComSmartPointer{"FNC_throwFatalExceptionForInvalidComSmartPointer", &NS_kvo_os_win32_com};

} // namespace kvo::os::win32::com
