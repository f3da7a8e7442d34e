#include "kvo/ui/qt/widgettreedump.h"

namespace kvo::ui::qt {

void saveWidgetTreeDump(QObject*, QWidget*, WidgetTreeDumpMenu)
{
    // The DOT writer and its save dialog are not part of this build yet: a chosen dump entry
    // does nothing.
}

} // namespace kvo::ui::qt
