// kvo/ui/qt/actions/contextmenuwalk.h
#pragma once

#include <QList>
#include <QPointer>

#include "kvo/ui/qt/widgettreedump.h"

class QMenu;
class QObject;
class QString;
class QWidget;

namespace kvo {
struct LogLocation;
}

namespace kvo::ui::qt {

class SignalMapper;

// Helpers of the walk along the widget chain that context menus make.

// Calls the receiver's slot slotName(<menuClassName>&) with the menu, whether the slot names the
// class with or without its namespace; false when the receiver has no such slot. The call goes
// straight to the receiver's meta-object code, so an exception of the slot reaches the caller
// without passing through Qt.
bool invokeMenuSlot(QObject& receiver, const char* slotName, const char* menuClassName, void* menu);

// The entry of an object in a dump sub-menu: its class name, then `, "<object name>"` when it has
// a name.
QString dumpEntryText(const QObject& object);

// The widgets of a dump sub-menu, in the order of its entries. They are watched: a menu without
// parent outlives them when their window is deleted while it runs.
using DumpWidgets = QList<QPointer<QWidget>>;

// Where a walk puts its dump entries: one entry per widget in the sub-menu (none without one),
// each a child of entryParent mapped to the widget's index in widgets.
struct DumpEntries
{
    QMenu* menu;
    QObject* entryParent;
    SignalMapper* mapper;
    DumpWidgets* widgets;
};

// The walk from start through its parents to the top: every widget gets its dump entry, then its
// slot slotName(<menuClassName>&), if it has one, is called with the menu. Objects that are no
// widgets are passed over.
void walkWidgetChain(QObject* start, const DumpEntries& dump, const char* slotName, const char* menuClassName,
                     void* menu);

// The widget of a dump entry; null when the index is out of range or the widget went.
QWidget* dumpWidgetAt(const DumpWidgets& widgets, int index);

// The widgets as plain pointers, null for those that went.
QList<QWidget*> plainDumpWidgets(const DumpWidgets& widgets);

// What a chosen dump entry does: the widget is dumped (nothing when it is null); a failure is
// logged at the location, since nothing may unwind into Qt.
void dumpWidgetOfEntry(QWidget* widget, QWidget* dialogParent, WidgetTreeDumpMenu menu,
                       const kvo::LogLocation& location);

// Starts the dump of the chosen widget from the event loop, with the widget as the dialog's
// parent, and clears the choice. The dialog's loop may delete the widget and the menu it was
// chosen in, so it never runs inside the menu's loop or the handler of the entry; it goes with
// the widget, when that goes first.
void startChosenDump(QPointer<QWidget>& chosen, WidgetTreeDumpMenu menu, const kvo::LogLocation& location);

// Whether the user may dump widget trees to DOT ("DumpToDotView").
bool isDumpToDotPermitted();

} // namespace kvo::ui::qt
