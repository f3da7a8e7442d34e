/*
 * Builds a context menu from the clicked widget and its ancestors, runs it, and starts a chosen
 * tree dump once it has closed. exec collects the entries, settles which are visible and then
 * enters the menu's loop. A dump entry triggered there reaches onDumpToDot through the mapper, by
 * its index in m_dumpWidgets. m_executing tells that slot to leave the start of the dump to exec.
 */
#include "kvo/ui/qt/actions/contextmenu.h"

#include <QContextMenuEvent>

#include "kvo/base/logs/storablelogitem.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/actions/contextmenuwalk.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/signalmapper.h"

namespace kvo::ui::qt {

ContextMenu::ContextMenu(QWidget* parent) : Menu(parent), m_mapper(new SignalMapper(this))
{
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ContextMenu::onDumpToDot);
}

ContextMenu::~ContextMenu() = default;

QAction* ContextMenu::exec(const QPoint& position, QAction* at)
{
    populate();
    bool anyVisible = false;
    bool anyEnabled = false;
    updateActionStates(anyVisible, anyEnabled);
    if (!anyVisible)
        return nullptr;
    QAction* chosen = nullptr;
    {
        // The menu can be deleted inside its own loop, so isAlive() is asked before any member is
        // read again.
        const GuardedRollback<ContextMenu, bool> executing(this, &ContextMenu::m_executing, true);
        chosen = QMenu::exec(position, at);
        if (!executing.isAlive())
            return nullptr;
    }
    startChosenDump(m_chosenDump, WidgetTreeDumpMenu::ContextMenu, KVO_HERE(FNC_onDumpToDot, CLS_ContextMenu));
    return chosen;
}

QList<QWidget*> ContextMenu::getDumpWidgets() const
{
    return plainDumpWidgets(m_dumpWidgets);
}

void ContextMenu::populate()
{
    const bool permitted = isDumpToDotPermitted();
    Menu* dumpMenu = nullptr;
    if (permitted) {
        // New entries take the list's size as their index, so the list has to start empty.
        m_dumpWidgets.clear();
        dumpMenu = new Menu(kvo::translate(kvo::base::addDevPrefix(L"Dump to Dot")), this);
    }
    walkWidgetChain(parent(), {dumpMenu, this, m_mapper, &m_dumpWidgets}, "populateContextMenu", "ContextMenu", this);
    // addMenu takes no ownership; the sub-menu belongs to this menu as its child, and an unused
    // one is deleted at once.
    if (dumpMenu && !m_dumpWidgets.isEmpty())
        addMenu(dumpMenu);
    else
        delete dumpMenu;
}

void ContextMenu::execForEvent(QWidget* widget, QContextMenuEvent* event, const kvo::LogLocation& location)
{
    event->accept();
    // The widget may be deleted while the menu runs, and the menu with it.
    ModalRun<ContextMenu> menu(new ContextMenu(widget));
    try {
        menu.exec(event->globalPos());
    } catch (...) {
        logCurrentException(location);
    }
}

// Replaces the update in Menu, since exec has already set the states before showing.
void ContextMenu::onAboutToShow()
{
}

void ContextMenu::onDumpToDot(int index)
{
    m_chosenDump = dumpWidgetAt(m_dumpWidgets, index);
    if (!m_executing)
        startChosenDump(m_chosenDump, WidgetTreeDumpMenu::ContextMenu, KVO_HERE(FNC_onDumpToDot, CLS_ContextMenu));
}

} // namespace kvo::ui::qt
