// kvo/ui/qt/tabs/tabwidget.h
#pragma once

#include <QTabWidget>

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

class TabBar;

// A tab widget with the framework's tab bar, whose listeners may veto a change of tab; it keeps
// the current page under "currentPage", passes its read-only state to its pages and offers slots
// to close the current tab and to step through the tabs.
class TabWidget : public QTabWidget, public Identifiable, public kvo::base::ArraySupport, public ReadOnly,
                  public NonCopyable
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent);
    ~TabWidget() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    using QTabWidget::addTab;
    // Appends a tab and answers its index.
    int addTab(QWidget* page, const std::wstring& label);
    int addTab(QWidget* page, const QIcon& icon, const std::wstring& label);

    // The flag, then every page that has a read-only switch.
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override;

    // "currentPage": the current index.
    void fillArray(kvo::base::Array& array) override;
    // A stored index that names no tab is ignored.
    void fromArray(const kvo::base::Array& array, bool notify) override;

signals:
    // Relayed from the tab bar: a receiver connected directly sets allow to false to keep the tab.
    void vetoSelected(int id, bool& allow);
    void closeFileAvailable(bool state);
    void showNextTabAvailable(bool state);
    void showPreviousTabAvailable(bool state);

public slots:
    // Removes the current tab; its page is not deleted.
    void onCloseTab();
    // The next tab, the last wrapping to the first.
    void onShowNextTab();
    // The previous tab, the first wrapping to the last.
    void onShowPreviousTab();
    void setWindowTitle(const std::wstring& title);

protected:
    // Kept here: a context menu of the tab widget's parents does not open over the tabs.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Through the framework tab bar, so its listeners may veto the change.
    void selectTab(int index);

    TabBar* m_tabBar;
};

} // namespace kvo::ui::qt
