/*
 * Calls the menu slots along a widget chain and handles the developer entries that dump a widget
 * tree. walkWidgetChain ties each entry to its widget through an index held by the mapper, and
 * dumpWidgetAt turns the index back into the widget. startChosenDump then defers the dump to the
 * event loop, where dumpWidgetOfEntry logs whatever it throws.
 */
#include "kvo/ui/qt/actions/contextmenuwalk.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "kvo/base/permissions/metapermission.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/actions/signalmapper.h"
#include "kvo/ui/qt/uiqtpermissions.h"

namespace kvo::ui::qt {

namespace {

// The slot's single parameter is a reference to the menu class, qualified or not.
bool takesMenu(const QMetaMethod& method, const QByteArray& menuReference)
{
    if (method.parameterCount() != 1)
        return false;
    const QByteArray type = method.parameterTypes().at(0);
    // With "ContextMenu&" sought, "ContextMenu&" and "kvo::ui::qt::ContextMenu&" match, but
    // "Qt3ContextMenu&" does not, because the "::" is part of the suffix.
    return type == menuReference || type.endsWith("::" + menuReference);
}

} // namespace

bool invokeMenuSlot(QObject& receiver, const char* slotName, const char* menuClassName, void* menu)
{
    const QMetaObject* meta = receiver.metaObject();
    const QByteArray menuReference = QByteArray(menuClassName) + '&';
    // From the most derived class down, so that the class's own declaration is taken.
    for (int index = meta->methodCount() - 1; index >= 0; --index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() != QMetaMethod::Slot || method.name() != slotName ||
            !takesMenu(method, menuReference))
            continue;
        // The first element is the place for a return value, null to discard it; the second is the
        // address of the argument. The generated code casts that address to the slot's parameter
        // type unchecked, so menu must point to an object of exactly the class named by
        // menuClassName.
        void* arguments[] = {nullptr, menu};
        receiver.qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
        return true;
    }
    return false;
}

QString dumpEntryText(const QObject& object)
{
    QString text = QString::fromLatin1(object.metaObject()->className());
    if (!object.objectName().isEmpty())
        text += ", \"" + object.objectName() + "\"";
    return text;
}

void walkWidgetChain(QObject* start, const DumpEntries& dump, const char* slotName, const char* menuClassName,
                     void* menu)
{
    for (QObject* object = start; object; object = object->parent()) {
        QWidget* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        if (dump.menu) {
            Action* entry = new Action(dump.entryParent);
            entry->QAction::setText(dumpEntryText(*widget));
            dump.menu->addAction(entry);
            QObject::connect(entry, &QAction::triggered, dump.mapper, qOverload<>(&QSignalMapper::map));
            // The size before the append is the index the widget is about to get: the first entry
            // maps to 0, the second to 1. Mapping after the append would be off by one.
            dump.mapper->setMapping(entry, dump.widgets->size());
            dump.widgets->append(widget);
        }
        // An exception of the slot ends the walk here, with the entries added so far left in
        // place.
        invokeMenuSlot(*widget, slotName, menuClassName, menu);
    }
}

QWidget* dumpWidgetAt(const DumpWidgets& widgets, int index)
{
    return index < 0 || index >= widgets.size() ? nullptr : widgets.at(index).data();
}

QList<QWidget*> plainDumpWidgets(const DumpWidgets& widgets)
{
    QList<QWidget*> plain;
    for (const QPointer<QWidget>& widget : widgets)
        plain.append(widget.data());
    return plain;
}

void dumpWidgetOfEntry(QWidget* widget, QWidget* dialogParent, WidgetTreeDumpMenu menu,
                       const kvo::LogLocation& location)
{
    if (!widget)
        return;
    try {
        saveWidgetTreeDump(widget, dialogParent, menu);
    } catch (...) {
        logCurrentException(location);
    }
}

void startChosenDump(QPointer<QWidget>& chosen, WidgetTreeDumpMenu menu, const kvo::LogLocation& location)
{
    QWidget* widget = chosen.data();
    // Cleared before the dump is scheduled, so that one choice starts one dump.
    chosen.clear();
    if (!widget)
        return;
    // The widget is also the timer's context object: Qt drops the call when the widget is
    // destroyed first, which keeps the captured plain pointer valid whenever the lambda runs.
    QTimer::singleShot(0, widget,
                       [widget, menu, location]() { dumpWidgetOfEntry(widget, widget, menu, location); });
}

bool isDumpToDotPermitted()
{
    return kvo::isPermitted(getUiQtPermission(UiQtPermission::DumpToDotView));
}

} // namespace kvo::ui::qt
