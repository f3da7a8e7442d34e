/*
 * Keeps the entries of sub-menus in step with what the sub-menus hold. The update runs whenever
 * the menu is about to show, unless a subclass overrides onAboutToShow.
 */
#include "kvo/ui/qt/actions/menu.h"

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

Menu::Menu(QWidget* parent) : QMenu(parent)
{
    setSeparatorsCollapsible(true);
    connect(this, &QMenu::aboutToShow, this, &Menu::onAboutToShow);
}

Menu::Menu(const std::wstring& title, QWidget* parent) : QMenu(toQString(title), parent)
{
    setSeparatorsCollapsible(true);
    connect(this, &QMenu::aboutToShow, this, &Menu::onAboutToShow);
}

Menu::~Menu() = default;

void Menu::updateActionStates(bool& anyVisible, bool& anyEnabled)
{
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        // A sub-menu is settled before its own entry is counted below. One holding a single
        // visible but disabled action stays visible, is disabled, and sets anyVisible but not
        // anyEnabled. A sub-menu of another class keeps its entry as it is.
        if (Menu* subMenu = qobject_cast<Menu*>(action->menu())) {
            bool subVisible = false;
            bool subEnabled = false;
            subMenu->updateActionStates(subVisible, subEnabled);
            action->setVisible(subVisible);
            action->setEnabled(subEnabled);
        }
        if (action->isSeparator())
            continue;
        if (action->isVisible()) {
            anyVisible = true;
            if (action->isEnabled())
                anyEnabled = true;
        }
    }
}

void Menu::onAboutToShow()
{
    bool anyVisible = false;
    bool anyEnabled = false;
    updateActionStates(anyVisible, anyEnabled);
}

} // namespace kvo::ui::qt
