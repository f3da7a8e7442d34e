// kvo/ui/qt/base/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::ui::qt::base {

// The catalogue of the settings and log views. Append new entries; keep msg::byNumber's table
// complete.
inline constexpr LogNamespace NS_kvo_ui_qt_base{35, "NS_kvo_ui_qt_base"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// Being inline, the constant is one object with one address in the whole program, however many
// sources include the header. That matters because byNumber's table refers to the messages by
// pointer.
inline constexpr LogMessage CanNotPasteAsReference{2, L"Can not paste as reference.", &NS_kvo_ui_qt_base};
// The only one of the four texts with a parameter, %1; a change of wording has to keep the
// bracketed part intact.
inline constexpr LogMessage ValidationError{10, L"Validation error: [%1|Validation message].", &NS_kvo_ui_qt_base};
// A number is not a position: 2, 10, 13 and 14 are in use, and this entry, number 13, sits at
// index 2 of byNumber's table.
inline constexpr LogMessage CouldNotCreateTheDataPanel{13, L"Could not create the data panel.", &NS_kvo_ui_qt_base};
inline constexpr LogMessage UnableToDetermineText{14, L"Unable to determine text.", &NS_kvo_ui_qt_base};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_GlobalLogDataPanelProvider{"CLS_GlobalLogDataPanelProvider", &NS_kvo_ui_qt_base};
// The string repeats the identifier, prefix included, and the compiler does not compare the two,
// so a rename has to change both.
inline constexpr LogName CLS_LogSequenceTreeModel{"CLS_LogSequenceTreeModel", &NS_kvo_ui_qt_base};
// Unlike a message, a name has no number, so a new one needs no entry in byNumber's table.
inline constexpr LogName CLS_LogSequenceActionController{"CLS_LogSequenceActionController", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_LogSequenceTreeView{"CLS_LogSequenceTreeView", &NS_kvo_ui_qt_base};
// Stands in the KVO_HERE locations of both LogViewDialog slots, where the function name beside it
// tells them apart.
inline constexpr LogName CLS_LogViewDialog{"CLS_LogViewDialog", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_LogMessageBox{"CLS_LogMessageBox", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_ParameterSetTable{"CLS_ParameterSetTable", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_ParameterSetTableWhatsThis{"CLS_ParameterSetTableWhatsThis", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_ParameterSetWidget{"CLS_ParameterSetWidget", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_ParameterValueClipboardHandler{"CLS_ParameterValueClipboardHandler", &NS_kvo_ui_qt_base};
// Parameter-set table editing.
inline constexpr LogName CLS_ParameterItemComboBox{"CLS_ParameterItemComboBox", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_LinkParentWidget{"CLS_LinkParentWidget", &NS_kvo_ui_qt_base};
inline constexpr LogName CLS_CollectionParameterItem{"CLS_CollectionParameterItem", &NS_kvo_ui_qt_base};

// Function names.
inline constexpr LogName FNC_getLogDataPanel{"FNC_getLogDataPanel", &NS_kvo_ui_qt_base};
// A function name carries no class. The location supplies it, as in KVO_HERE(FNC_onSaveLog,
// CLS_LogViewDialog), so one entry can serve functions of the same name in several classes.
inline constexpr LogName FNC_update{"FNC_update", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_doubleClicked{"FNC_doubleClicked", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_performAction{"FNC_performAction", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_updateColumnVisibility{"FNC_updateColumnVisibility", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_onUpdateFinished{"FNC_onUpdateFinished", &NS_kvo_ui_qt_base};
// LogViewDialog logs with this name when something other than a kvo::Exception escapes the save; a
// kvo::Exception is shown in a message box instead.
inline constexpr LogName FNC_onSaveLog{"FNC_onSaveLog", &NS_kvo_ui_qt_base};
// Marks an exception caught while the data button was being switched to the action of another
// page.
inline constexpr LogName FNC_onOtherLogActivated{"FNC_onOtherLogActivated", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_onShowDetails{"FNC_onShowDetails", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_customEvent{"FNC_customEvent", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_clipboardOperation{"FNC_clipboardOperation", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_contentsDropEvent{"FNC_contentsDropEvent", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_dragObject{"FNC_dragObject", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_provideParameterSetRequest{"FNC_provideParameterSetRequest", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_updateValues{"FNC_updateValues", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_onCurrentChanged{"FNC_onCurrentChanged", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_toggleItemExpansion{"FNC_toggleItemExpansion", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_changeUnit{"FNC_changeUnit", &NS_kvo_ui_qt_base};
// A destructor's own name begins with a tilde, which a C++ identifier cannot contain, so the word
// is spelled out.
inline constexpr LogName FNC_destructor{"FNC_destructor", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_showDetails{"FNC_showDetails", &NS_kvo_ui_qt_base};
// Names the function; the text for the user is the separate message msg::CanNotPasteAsReference.
inline constexpr LogName FNC_pasteAsReference{"FNC_pasteAsReference", &NS_kvo_ui_qt_base};
// Parameter-set table editing.
inline constexpr LogName FNC_languageChange{"FNC_languageChange", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_determineText{"FNC_determineText", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_processEditValue{"FNC_processEditValue", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_closeEditor{"FNC_closeEditor", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_edit{"FNC_edit", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_beginEdit{"FNC_beginEdit", &NS_kvo_ui_qt_base};
// ParameterSetTable has two endEdit overloads, and this name alone does not tell which of them a
// location means.
inline constexpr LogName FNC_endEdit{"FNC_endEdit", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_setReadOnly{"FNC_setReadOnly", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_eventFilter{"FNC_eventFilter", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_keyPressEvent{"FNC_keyPressEvent", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_contentsMousePressEvent{"FNC_contentsMousePressEvent", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_contentsMouseDoubleClickEvent{"FNC_contentsMouseDoubleClickEvent", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_showLinkProperties{"FNC_showLinkProperties", &NS_kvo_ui_qt_base};
inline constexpr LogName FNC_onBreadcrumbPathChanged{"FNC_onBreadcrumbPathChanged", &NS_kvo_ui_qt_base};

} // namespace kvo::ui::qt::base
