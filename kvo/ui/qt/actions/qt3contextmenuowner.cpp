/*
 * Runs the Qt 3 style context menu, with the owner as the object that the widgets' slots receive.
 * Callers fill the popup menu and let extendContextMenu walk the widget chain before exec shows
 * it. A dump entry comes back through the mapper to dotDump, which notes the widget; exec starts
 * the dump after the menu's loop.
 */
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"

#include "kvo/base/logs/storablelogitem.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/actions/contextmenuwalk.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/actions/signalmapper.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

// The popup menu has no Qt parent, so the auto pointer alone holds it; the mapper is a child of
// the owner.
Qt3ContextMenuOwner::Qt3ContextMenuOwner()
    : QWidget(nullptr), m_popupMenu(new Qt3PopupMenu(nullptr, nullptr)), m_mapper(new SignalMapper(this))
{
    setObjectName("Qt3ContextMenuOwner");
    connect(m_mapper, &QSignalMapper::mappedInt, this, &Qt3ContextMenuOwner::dotDump);
}

Qt3ContextMenuOwner::~Qt3ContextMenuOwner() = default;

Qt3PopupMenu& Qt3ContextMenuOwner::getPopupMenu() const
{
    return *m_popupMenu;
}

void Qt3ContextMenuOwner::extendContextMenu(QWidget* start)
{
    Qt3PopupMenu* dumpMenu = nullptr;
    if (isDumpToDotPermitted()) {
        m_dumpWidgets.clear();
        // A child of the owner, which frees it also when a widget's slot throws during the walk.
        dumpMenu = new Qt3PopupMenu(this, nullptr);
    }
    walkWidgetChain(start, {dumpMenu, this, m_mapper, &m_dumpWidgets}, "extendContextMenu", "Qt3ContextMenuOwner",
                    this);
    if (dumpMenu && !m_dumpWidgets.isEmpty())
        m_popupMenu->insertItem(toQString(kvo::translate(kvo::base::addDevPrefix(L"Dump to Dot (Qt3)"))), dumpMenu);
    else
        delete dumpMenu;
}

int Qt3ContextMenuOwner::exec(const QPoint& position, int index)
{
    if (m_popupMenu->actions().isEmpty())
        return -1;
    int chosen = -1;
    {
        const GuardedRollback<Qt3ContextMenuOwner, bool> executing(this, &Qt3ContextMenuOwner::m_executing, true);
        chosen = m_popupMenu->exec(position, index);
        // The owner may have been deleted while the menu ran; then no member may be read and the
        // choice is given up.
        if (!executing.isAlive())
            return -1;
    }
    startChosenDump(m_chosenDump, WidgetTreeDumpMenu::Qt3ContextMenu, KVO_HERE(FNC_dotDump, CLS_Qt3ContextMenuOwner));
    return chosen;
}

void Qt3ContextMenuOwner::addSeparator()
{
    // A separator is an action too and takes a position: after one item and a separator, the next
    // item inserted without an id gets 2.
    if (!m_popupMenu->actions().isEmpty())
        m_popupMenu->addSeparator();
}

QList<QWidget*> Qt3ContextMenuOwner::getDumpWidgets() const
{
    return plainDumpWidgets(m_dumpWidgets);
}

void Qt3ContextMenuOwner::dotDump(int index)
{
    // A widget that went while the menu ran is skipped.
    m_chosenDump = dumpWidgetAt(m_dumpWidgets, index);
    // Outside exec nobody would pick the choice up later, so the dump is scheduled here.
    if (!m_executing)
        startChosenDump(m_chosenDump, WidgetTreeDumpMenu::Qt3ContextMenu,
                        KVO_HERE(FNC_dotDump, CLS_Qt3ContextMenuOwner));
}

} // namespace kvo::ui::qt
