// kvo/ui/qt/tabs/tabbar.h
#pragma once

#include <QTabBar>

namespace kvo::ui::qt {

// A tab bar whose listeners may veto a change of the current tab made through setCurrentIndex;
// changes that Qt makes itself (a click on a tab) are not asked about.
class TabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TabBar(QWidget* parent);
    ~TabBar() override;

signals:
    // A receiver, connected directly, sets allow to false to keep the current tab.
    void vetoSelected(int id, bool& allow);

public slots:
    virtual void setCurrentIndex(int index);
};

} // namespace kvo::ui::qt
