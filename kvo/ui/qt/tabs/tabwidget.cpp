/*
 * Extends QTabWidget with a veto on tab changes, a stored current page, a read-only state handed
 * to the pages, and slots for closing and stepping. Stepping goes through selectTab to the TabBar,
 * which asks the vetoSelected listeners before it changes the tab; the signal is relayed here so
 * that they can connect to the tab widget.
 */
#include "kvo/ui/qt/tabs/tabwidget.h"

#include <QContextMenuEvent>

#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/tabs/tabbar.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

const wchar_t* const KeyCurrentPage = L"currentPage";

} // namespace

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent), m_tabBar(new TabBar(this))
{
    // Qt requires the tab bar to be replaced before any tab is added.
    setTabBar(m_tabBar);
    // The relayed allow refers to a local variable in TabBar::setCurrentIndex, so the receivers
    // must run before that emit returns; a queued connection could not answer.
    connect(m_tabBar, &TabBar::vetoSelected, this, &TabWidget::vetoSelected, Qt::DirectConnection);
    setStyleSheet(QStringLiteral("QTabBar QToolButton { background: palette(button); }"));
}

TabWidget::~TabWidget() = default;

uint32_t TabWidget::getUid() const
{
    return Uid::TabWidget;
}

bool TabWidget::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TabWidget;
}

std::wstring TabWidget::getClassName() const
{
    return L"TabWidget";
}

int TabWidget::addTab(QWidget* page, const std::wstring& label)
{
    // QTabWidget appends when the index is out of range, as -1 is.
    return insertTab(-1, page, toQString(label));
}

int TabWidget::addTab(QWidget* page, const QIcon& icon, const std::wstring& label)
{
    return insertTab(-1, page, icon, toQString(label));
}

void TabWidget::setReadOnly(bool readOnly)
{
    ReadOnly::setReadOnly(readOnly);
    // Pages without the switch are passed over, and a page added later is not told.
    for (int index = 0; index < count(); ++index)
        if (auto* page = dynamic_cast<ReadOnlyBase*>(widget(index)))
            page->setReadOnly(readOnly);
}

bool TabWidget::isReadOnly() const
{
    return ReadOnly::isReadOnly();
}

void TabWidget::fillArray(kvo::base::Array& array)
{
    if (array.contains(KeyCurrentPage))
        array.remove(KeyCurrentPage, kvo::Iid::none());
    // Without tabs this stores -1, which fromArray ignores.
    array.addInt(KeyCurrentPage, currentIndex(), kvo::Iid::none());
}

void TabWidget::fromArray(const kvo::base::Array& constArray, bool)
{
    // The getters take the Array's lock; the tree is not changed.
    auto& array = const_cast<kvo::base::Array&>(constArray);
    if (!array.contains(KeyCurrentPage) || array.getType(KeyCurrentPage) != kvo::base::ValueTypeCode::Int)
        return;
    const int index = array.getInt(KeyCurrentPage);
    // QTabWidget calls its bar as a plain QTabBar, whose setCurrentIndex is not virtual, so
    // restoring a page does not ask the veto listeners.
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void TabWidget::onCloseTab()
{
    const int before = count();
    if (before < 1)
        return;
    removeTab(currentIndex());
    // Availability changes only on the way from two tabs to one or from one to none. Going from 3
    // to 2 leaves closing and stepping possible, so nothing is emitted.
    if (before > 2)
        return;
    if (before == 1)
        hide();
    emit closeFileAvailable(count() > 0);
    emit showNextTabAvailable(count() > 1);
    emit showPreviousTabAvailable(count() > 1);
}

void TabWidget::onShowNextTab()
{
    if (count() < 2)
        return;
    // With 3 tabs, index 2 leads to 3 % 3 = 0.
    selectTab((currentIndex() + 1) % count());
    emit showNextTabAvailable(count() > 1);
}

void TabWidget::onShowPreviousTab()
{
    if (count() < 2)
        return;
    // Adding count() keeps the sum from going negative: with 3 tabs, index 0 leads to (0 + 3 - 1)
    // % 3 = 2.
    selectTab((currentIndex() + count() - 1) % count());
    emit showPreviousTabAvailable(count() > 1);
}

void TabWidget::setWindowTitle(const std::wstring& title)
{
    QTabWidget::setWindowTitle(toQString(title));
}

void TabWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void TabWidget::selectTab(int index)
{
    m_tabBar->setCurrentIndex(index);
}

} // namespace kvo::ui::qt
