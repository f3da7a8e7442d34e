// kvo/ui/qt/widgettreedump.h
#pragma once

class QObject;
class QWidget;

namespace kvo::base {
class TextWriter;
}

namespace kvo::ui::qt {

// The menu that offered a dump entry; each keeps its own last dump file.
enum class WidgetTreeDumpMenu { ContextMenu, Qt3ContextMenu };

// What a dump entry of a context menu does when chosen: asks for a DOT file (the dialog's parent
// is the menu or its owner; an existing file is replaced without asking) and saves the object
// tree around the widget there. A failure to write leaves the part written so far and reaches
// the caller.
void saveWidgetTreeDump(QObject* widget, QWidget* dialogParent, WidgetTreeDumpMenu menu);

// Writes the Graphviz DOT graph of the object: node "w", with its parent chain ("p1", "p2", ...
// upwards) and its subtree ("c1", "c2", ... depth first); other objects than widgets are dotted
// and left out without withNonWidgets. Framework classes are drawn black, others grey. Lines end
// with CR LF.
void dumpWidgetTreeToDot(kvo::base::TextWriter& writer, QObject* widget, bool withParents, bool withSubtree,
                         bool withNonWidgets);

} // namespace kvo::ui::qt
