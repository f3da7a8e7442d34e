// kvo/ui/base/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::ui::base {

// The catalogue of the user-interface base. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_ui_base{160, "NS_kvo_ui_base"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

inline constexpr LogMessage UnableToMakeACustomizableView{
    3, L"\xE000" L"Unable to make a CustomizableView for Customizable with UID [%1|UID].", &NS_kvo_ui_base};
inline constexpr LogMessage CustomizableViewFactoryNotRegistered{
    4, L"\xE000" L"CustomizableViewFactory with namespace ID [%1|NamespaceId] has not been registered.",
    &NS_kvo_ui_base};
inline constexpr LogMessage CustomizableViewFactoryAlreadyRegistered{
    5, L"\xE000" L"CustomizableViewFactory with namespace ID [%1|NamespaceId] has already been registered.",
    &NS_kvo_ui_base};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_GlobalCustomizableViewFactory{"CLS_GlobalCustomizableViewFactory", &NS_kvo_ui_base};

// Function names.
inline constexpr LogName FNC_make{"FNC_make", &NS_kvo_ui_base};
inline constexpr LogName FNC_registerFactory{"FNC_registerFactory", &NS_kvo_ui_base};

} // namespace kvo::ui::base
