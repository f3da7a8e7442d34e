// kvo/ui/qt/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::ui::qt {

// The catalogue of the widget layer. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_ui_qt{10, "NS_kvo_ui_qt"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// The number identifies the message, so it must be unique within this catalogue. Numbers need not
// be consecutive: 1 is followed by 5, and 10 by 12. Each entry points to the namespace object, and
// because that object is an inline variable, the address is the same in every source file that
// includes this header.
inline constexpr LogMessage DetailPanelCouldNotBeCreated{1, L"The requested detail panel could not be created.",
                                                      &NS_kvo_ui_qt};
// The literal is split after the marker on purpose. A hex escape takes in all hex digits that
// follow it, so a text starting with a letter from A to F or a digit would otherwise become part
// of the character code. Adjacent literals are joined only after the escape has been read.
inline constexpr LogMessage UnknownUsage{5, L"\xE000" L"Unknown usage.", &NS_kvo_ui_qt};
// Differs from number 1 in the reason it gives: not found here, not created there.
inline constexpr LogMessage DetailPanelCouldNotBeFound{6, L"The requested detail panel could not be found.",
                                                    &NS_kvo_ui_qt};
// The placeholder has the argument number before the bar and a descriptive name after it. This
// text takes one argument, the image name.
inline constexpr LogMessage ImageNotFound{10, L"Image '[%1|image name]' not found.", &NS_kvo_ui_qt};
// The text tells the user that the file has been saved, so it fits only where that is true, and
// the file name has to be supplied as argument 1.
inline constexpr LogMessage ErrorInSaveDialog{
    12, L"Error in save dialog. The file is saved as '[%1|Filename]'.", &NS_kvo_ui_qt};
// The counterpart of number 12 for a failure without a known cause; it takes the same single
// argument.
inline constexpr LogMessage UnknownErrorInSaveDialog{
    13, L"Unknown error in save dialog. The file is saved as '[%1|Filename]'.", &NS_kvo_ui_qt};
// Has no U+E000 marker, so unlike the entries after it this text can be translated.
inline constexpr LogMessage InternalError{15, L"Internal error.", &NS_kvo_ui_qt};
// The "(dev)" is ordinary text and stays part of the message; only the leading marker character
// controls translation.
inline constexpr LogMessage ExceptionRestoringUserInterfaceSettings{
    16, L"\xE000" L"(dev) Exception restoring user interface settings.", &NS_kvo_ui_qt};
// Carries the marker without the "(dev)" prefix, so the two are independent of each other.
inline constexpr LogMessage TheBodyOfTheAutoQPointerIsNotValid{
    17, L"\xE000" L"The body of the AutoQPointer is not valid.", &NS_kvo_ui_qt};
// The highest number so far; the next appended message can take 19.
inline constexpr LogMessage FunctionMustBeImplementedByASubclass{
    18, L"\xE000" L"(dev) Function must be implemented by a subclass", &NS_kvo_ui_qt};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_ImageProviderBase{"CLS_ImageProviderBase", &NS_kvo_ui_qt};
// In each of these entries the string repeats the constant's own identifier, prefix included. No
// macro ties the two together, so renaming a constant means changing its string by hand as well.
inline constexpr LogName CLS_Frame{"CLS_Frame", &NS_kvo_ui_qt};
inline constexpr LogName CLS_ContextMenu{"CLS_ContextMenu", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Qt3ContextMenuOwner{"CLS_Qt3ContextMenuOwner", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Timer{"CLS_Timer", &NS_kvo_ui_qt};
// Names the base class, not AutoQPointer itself, although the text of message 17 speaks of the
// latter.
inline constexpr LogName CLS_AutoQPointerBase{"CLS_AutoQPointerBase", &NS_kvo_ui_qt};
inline constexpr LogName CLS_ClipboardNotifier{"CLS_ClipboardNotifier", &NS_kvo_ui_qt};
inline constexpr LogName CLS_ClipboardActionController{"CLS_ClipboardActionController", &NS_kvo_ui_qt};
inline constexpr LogName CLS_ActionControllerItem{"CLS_ActionControllerItem", &NS_kvo_ui_qt};
inline constexpr LogName CLS_CompositeEdit{"CLS_CompositeEdit", &NS_kvo_ui_qt};
inline constexpr LogName CLS_TextEdit{"CLS_TextEdit", &NS_kvo_ui_qt};
inline constexpr LogName CLS_LineEdit{"CLS_LineEdit", &NS_kvo_ui_qt};
inline constexpr LogName CLS_TreeView{"CLS_TreeView", &NS_kvo_ui_qt};
inline constexpr LogName CLS_StandardItemTreeView{"CLS_StandardItemTreeView", &NS_kvo_ui_qt};
inline constexpr LogName CLS_StandardItemActionController{"CLS_StandardItemActionController", &NS_kvo_ui_qt};
inline constexpr LogName CLS_ModularStandardItemActionController{"CLS_ModularStandardItemActionController",
                                                                 &NS_kvo_ui_qt};
inline constexpr LogName CLS_KvoDialog{"CLS_KvoDialog", &NS_kvo_ui_qt};
inline constexpr LogName CLS_FileDialog{"CLS_FileDialog", &NS_kvo_ui_qt};
// Easily confused with the next entry: this one is for the Qt 3 compatible base list, the next for
// the framework list derived from it.
inline constexpr LogName CLS_Q3ListView{"CLS_Q3ListView", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Qt3ListView{"CLS_Qt3ListView", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Q3ListBox{"CLS_Q3ListBox", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Qt3ComboBox{"CLS_Qt3ComboBox", &NS_kvo_ui_qt};
// CLS_Table and CLS_Q3Table are separate entries too; the prefix in the name is the only
// difference.
inline constexpr LogName CLS_Table{"CLS_Table", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Q3Table{"CLS_Q3Table", &NS_kvo_ui_qt};
inline constexpr LogName CLS_Qt3StoredDrag{"CLS_Qt3StoredDrag", &NS_kvo_ui_qt};
inline constexpr LogName CLS_GlobalDetailPanelProvider{"CLS_GlobalDetailPanelProvider", &NS_kvo_ui_qt};
inline constexpr LogName CLS_EventRouter{"CLS_EventRouter", &NS_kvo_ui_qt};
inline constexpr LogName CLS_WhatsThis{"CLS_WhatsThis", &NS_kvo_ui_qt};

// Function names.
inline constexpr LogName FNC_getWidth{"FNC_getWidth", &NS_kvo_ui_qt};
// Function names stand alone, without their class. One entry can therefore serve every class that
// has a function of that name, and the class has to be given by a CLS_ entry.
inline constexpr LogName FNC_getPixmap{"FNC_getPixmap", &NS_kvo_ui_qt};
inline constexpr LogName FNC_getIconSet{"FNC_getIconSet", &NS_kvo_ui_qt};
inline constexpr LogName FNC_loadPixmap{"FNC_loadPixmap", &NS_kvo_ui_qt};
inline constexpr LogName FNC_contextMenuEvent{"FNC_contextMenuEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_onDumpToDot{"FNC_onDumpToDot", &NS_kvo_ui_qt};
inline constexpr LogName FNC_dotDump{"FNC_dotDump", &NS_kvo_ui_qt};
inline constexpr LogName FNC_checkMainThread{"FNC_checkMainThread", &NS_kvo_ui_qt};
inline constexpr LogName FNC_throwFatalExceptionForInvalidAutoQPointer{"FNC_throwFatalExceptionForInvalidAutoQPointer",
                                                                      &NS_kvo_ui_qt};
// Matches a slot of Qt3ListView, but the entry is not bound to that class.
inline constexpr LogName FNC_clipboardDataChanged{"FNC_clipboardDataChanged", &NS_kvo_ui_qt};
inline constexpr LogName FNC_performAction{"FNC_performAction", &NS_kvo_ui_qt};
inline constexpr LogName FNC_browseButtonPressed{"FNC_browseButtonPressed", &NS_kvo_ui_qt};
inline constexpr LogName FNC_rename{"FNC_rename", &NS_kvo_ui_qt};
inline constexpr LogName FNC_onSelectionChanged{"FNC_onSelectionChanged", &NS_kvo_ui_qt};
inline constexpr LogName FNC_delayedCheckActionStatesSlot{"FNC_delayedCheckActionStatesSlot", &NS_kvo_ui_qt};
inline constexpr LogName FNC_onStandardItemSelectionModelSet{"FNC_onStandardItemSelectionModelSet", &NS_kvo_ui_qt};
inline constexpr LogName FNC_usePersistentSettings{"FNC_usePersistentSettings", &NS_kvo_ui_qt};
inline constexpr LogName FNC_hideEvent{"FNC_hideEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_customEvent{"FNC_customEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_ok{"FNC_ok", &NS_kvo_ui_qt};
inline constexpr LogName FNC_saveAsDialog{"FNC_saveAsDialog", &NS_kvo_ui_qt};
inline constexpr LogName FNC_paintCell{"FNC_paintCell", &NS_kvo_ui_qt};
inline constexpr LogName FNC_compare{"FNC_compare", &NS_kvo_ui_qt};
// This entry and the next match the two ways a rename ends in Qt3ListViewItem: accepted or
// cancelled.
inline constexpr LogName FNC_okRename{"FNC_okRename", &NS_kvo_ui_qt};
inline constexpr LogName FNC_cancelRename{"FNC_cancelRename", &NS_kvo_ui_qt};
// This entry and the three after it match members declared in Qt3ListView; renaming one of those
// members leaves the string here unchanged, since nothing checks them against each other.
inline constexpr LogName FNC_createContextMenu{"FNC_createContextMenu", &NS_kvo_ui_qt};
inline constexpr LogName FNC_onCurrentChanged{"FNC_onCurrentChanged", &NS_kvo_ui_qt};
inline constexpr LogName FNC_checkAlterableEditActions{"FNC_checkAlterableEditActions", &NS_kvo_ui_qt};
inline constexpr LogName FNC_mouseReleaseEvent{"FNC_mouseReleaseEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_tryGetDetailPanel{"FNC_tryGetDetailPanel", &NS_kvo_ui_qt};
inline constexpr LogName FNC_getDetailPanel{"FNC_getDetailPanel", &NS_kvo_ui_qt};
inline constexpr LogName FNC_eventFilter{"FNC_eventFilter", &NS_kvo_ui_qt};
inline constexpr LogName FNC_paint{"FNC_paint", &NS_kvo_ui_qt};
inline constexpr LogName FNC_activate{"FNC_activate", &NS_kvo_ui_qt};
inline constexpr LogName FNC_createEditor{"FNC_createEditor", &NS_kvo_ui_qt};
inline constexpr LogName FNC_setModelData{"FNC_setModelData", &NS_kvo_ui_qt};
inline constexpr LogName FNC_mouseEvent{"FNC_mouseEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_dragEvent{"FNC_dragEvent", &NS_kvo_ui_qt};
inline constexpr LogName FNC_startDrag{"FNC_startDrag", &NS_kvo_ui_qt};
inline constexpr LogName FNC_focusNextPrevChild{"FNC_focusNextPrevChild", &NS_kvo_ui_qt};
inline constexpr LogName FNC_directoryDialog{"FNC_directoryDialog", &NS_kvo_ui_qt};
// Unlike the messages, names have no number, so a new one needs only an identifier not yet used in
// this namespace.
inline constexpr LogName FNC_openDialog{"FNC_openDialog", &NS_kvo_ui_qt};

} // namespace kvo::ui::qt
