/*
 * Fills a single grid cell, first with one plain widget and from the second addWidget on with a
 * TabWidget. Whether m_tabWidget is null tells the two states apart, and the lookup, read-only and
 * storage methods branch on it. The first widget's icon and label are kept until makeTabWidget
 * needs them for its tab.
 */
#include "kvo/ui/qt/tabs/tablocationwidget.h"

#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/tabs/tabwidget.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

TabLocationWidget::TabLocationWidget(bool tabsOnTop, QWidget* parent, Qt::WindowFlags flags)
    : Frame(parent, flags), m_gridLayout(new GridLayout(this)), m_tabsOnTop(tabsOnTop)
{
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);
}

TabLocationWidget::~TabLocationWidget() = default;

uint32_t TabLocationWidget::getUid() const
{
    return Uid::TabLocationWidget;
}

bool TabLocationWidget::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TabLocationWidget;
}

std::wstring TabLocationWidget::getClassName() const
{
    return L"TabLocationWidget";
}

void TabLocationWidget::addWidget(QWidget* widget, const QIcon& icon, const std::wstring& label)
{
    if (!widget)
        return;
    if (m_widgetCount == 0) {
        m_singleWidget = widget;
        if (widget->parentWidget() != this)
            widget->setParent(this);
        widget->move(0, 0);
        m_gridLayout->addWidget(widget, 0, 0);
        // Qt hides a widget when its parent changes, so it has to be shown explicitly.
        widget->show();
        m_singleIcon = icon;
        m_singleLabel = label;
        emit currentChanged(widget);
    } else {
        if (!m_tabWidget)
            makeTabWidget();
        m_tabWidget->addTab(widget, icon, label);
    }
    // Counts additions and is not lowered when a tab closes. After three additions and one closed
    // tab, getWidget(2) passes the range check and gets null from the tab widget.
    ++m_widgetCount;
}

void TabLocationWidget::makeTabWidget()
{
    // The widget leaves the grid first, since the tab widget takes over its cell and then the
    // widget itself as a page.
    m_gridLayout->removeWidget(m_singleWidget);
    m_tabWidget = new TabWidget(this);
    m_tabWidget->setTabPosition(m_tabsOnTop ? QTabWidget::North : QTabWidget::South);
    m_gridLayout->addWidget(m_tabWidget, 0, 0);
    m_tabWidget->addTab(m_singleWidget, m_singleIcon, m_singleLabel);
    m_singleWidget = nullptr;
    m_tabWidget->show();
    // Connected only after the first page is in, so that page is not announced a second time;
    // addWidget announced it when it arrived.
    connect(m_tabWidget, &QTabWidget::currentChanged, this,
            [this](int index) { onCurrentChanged(m_tabWidget->widget(index)); });
    m_singleIcon = QIcon();
    m_singleLabel.clear();
}

QWidget* TabLocationWidget::getWidget(int index) const
{
    if (index < 0 || index >= m_widgetCount)
        return nullptr;
    if (!m_tabWidget)
        return m_singleWidget;
    return m_tabWidget->widget(index);
}

void TabLocationWidget::setReadOnly(bool readOnly)
{
    // An added widget need not have a read-only switch, hence the cast. Before anything is added
    // the cast of null yields null, and only the flag below is set.
    if (m_tabWidget)
        m_tabWidget->setReadOnly(readOnly);
    else if (auto* single = dynamic_cast<ReadOnlyBase*>(m_singleWidget))
        single->setReadOnly(readOnly);
    ReadOnly::setReadOnly(readOnly);
}

bool TabLocationWidget::isReadOnly() const
{
    return ReadOnly::isReadOnly();
}

void TabLocationWidget::fillArray(kvo::base::Array& array)
{
    if (m_tabWidget)
        m_tabWidget->fillArray(array);
}

void TabLocationWidget::fromArray(const kvo::base::Array& array, bool notify)
{
    // State that arrives before the tab widget exists is not kept for later, so restoring belongs
    // after the widgets are added.
    if (m_tabWidget)
        m_tabWidget->fromArray(array, notify);
}

void TabLocationWidget::onCurrentChanged(QWidget* widget)
{
    emit currentChanged(widget);
}

} // namespace kvo::ui::qt
