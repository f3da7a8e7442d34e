// kvo/ui/qt/tabs/tablocationwidget.h
#pragma once

#include <QIcon>

#include <string>

#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

class GridLayout;
class TabWidget;

// A place that shows one widget plainly and turns into a tab widget when a second one arrives;
// it never turns back, even when tabs are closed.
class TabLocationWidget : public Frame, public ReadOnly
{
    Q_OBJECT

public:
    TabLocationWidget(bool tabsOnTop, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TabLocationWidget() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The label is shown as given: callers translate it. A null widget is ignored.
    void addWidget(QWidget* widget, const QIcon& icon, const std::wstring& label);
    // Null for an index that names no added widget.
    QWidget* getWidget(int index) const;
    // Null until the second widget arrived.
    TabWidget* getTabWidget() const { return m_tabWidget; }

    // Reaches the tab widget, or the single widget when it has a read-only switch; widgets added
    // later do not receive it.
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override;

    // The tab widget's state; nothing while there is none.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

signals:
    // With the first widget when it is added, then with each new current tab page.
    void currentChanged(QWidget* widget);

private slots:
    void onCurrentChanged(QWidget* widget);

private:
    void makeTabWidget();

    TabWidget* m_tabWidget = nullptr;
    QWidget* m_singleWidget = nullptr;
    GridLayout* m_gridLayout;
    int m_widgetCount = 0;
    QIcon m_singleIcon;
    std::wstring m_singleLabel;
    bool m_tabsOnTop;
};

} // namespace kvo::ui::qt
