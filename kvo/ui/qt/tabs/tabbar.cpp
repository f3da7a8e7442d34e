/*
 * Puts a veto signal in front of QTabBar's change of the current tab.
 */
#include "kvo/ui/qt/tabs/tabbar.h"

#include "kvo/ui/qt/images/imageprovider.h"

namespace kvo::ui::qt {

TabBar::TabBar(QWidget* parent) : QTabBar(parent)
{
    setIconSize(ImageProvider::getSize(0, true));
    setFocusPolicy(Qt::NoFocus);
}

TabBar::~TabBar() = default;

void TabBar::setCurrentIndex(int index)
{
    // Choosing the current tab again asks nobody.
    if (index == currentIndex())
        return;
    bool allow = true;
    // Direct receivers have run when emit returns, so allow then holds their answer.
    emit vetoSelected(index, allow);
    if (allow)
        QTabBar::setCurrentIndex(index);
}

} // namespace kvo::ui::qt
