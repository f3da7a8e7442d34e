// kvo/ui/qt/widgettreedump.h
#pragma once

class QObject;
class QWidget;

namespace kvo::ui::qt {

// The menu that offered a dump entry; each keeps its own last dump file.
enum class WidgetTreeDumpMenu { ContextMenu, Qt3ContextMenu };

// What a dump entry of a context menu does when chosen: asks for a DOT file (the dialog's parent
// is the menu or its owner) and saves the object tree around the widget there.
void saveWidgetTreeDump(QObject* widget, QWidget* dialogParent, WidgetTreeDumpMenu menu);

} // namespace kvo::ui::qt
