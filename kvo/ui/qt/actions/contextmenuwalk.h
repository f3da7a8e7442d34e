// kvo/ui/qt/actions/contextmenuwalk.h
#pragma once

#include <QList>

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

// Where a walk puts its dump entries: one entry per widget in the sub-menu (none without one),
// each a child of entryParent mapped to the widget's index in widgets.
struct DumpEntries
{
    QMenu* menu;
    QObject* entryParent;
    SignalMapper* mapper;
    QList<QWidget*>* widgets;
};

// The walk from start through its parents to the top: every widget gets its dump entry, then its
// slot slotName(<menuClassName>&), if it has one, is called with the menu. Objects that are no
// widgets are passed over.
void walkWidgetChain(QObject* start, const DumpEntries& dump, const char* slotName, const char* menuClassName,
                     void* menu);

// What a chosen dump entry does: the widget at the index (none when out of range) is dumped;
// a failure is logged at the location, since the entry's slot runs inside Qt's menu loop.
void dumpWidgetOfEntry(const QList<QWidget*>& widgets, int index, QWidget* dialogParent, WidgetTreeDumpMenu menu,
                       const kvo::LogLocation& location);

// Whether the user may dump widget trees to DOT ("DumpToDotView").
bool isDumpToDotPermitted();

} // namespace kvo::ui::qt
