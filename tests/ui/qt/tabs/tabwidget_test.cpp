/*
 * Drives a tab widget through its slots, signals and saved state: closing, stepping, a veto on
 * selection, restoring the current page and handing read-only on to the pages. Table-driven tests
 * build a fresh Tabs for each case, so no tabs or recorded signals carry over. Inside Tabs the
 * order matters: the pages are added first and the recorders connected afterwards, so `heard`
 * holds just what the action under test emits. The recorded lists are compared whole, so the order
 * of the signals and the absence of further ones count too.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/tabs/tabbar.h"
#include "kvo/ui/qt/tabs/tabwidget.h"
#include "kvo/ui/readonly.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using kvo::ui::qt::TabWidget;

namespace {

// A page with a read-only switch.
class ReadOnlyPage : public QWidget, public kvo::ui::ReadOnly
{
};

// A tab widget with n plain pages "0", "1", ... and a record of its availability heard.
struct Tabs
{
    explicit Tabs(int n)
    {
        for (int i = 0; i < n; ++i)
            widget.addTab(new QWidget, std::to_wstring(i));
        QObject::connect(&widget, &TabWidget::closeFileAvailable, [this](bool s) { heard.emplace_back("close", s); });
        QObject::connect(&widget, &TabWidget::showNextTabAvailable, [this](bool s) { heard.emplace_back("next", s); });
        QObject::connect(&widget, &TabWidget::showPreviousTabAvailable,
                         [this](bool s) { heard.emplace_back("previous", s); });
    }

    TabWidget widget{nullptr};
    std::vector<std::pair<std::string, bool>> heard;
};

using Signals = std::vector<std::pair<std::string, bool>>;

} // namespace

TEST(TabWidget, ClosingTheCurrentTabTellsWhatIsStillAvailable)
{
    // Closing one of two tabs leaves one that can still be closed but nowhere to step, so "close"
    // is true and both directions are false. Closing the last one turns all three false and hides
    // the widget. From three or four tabs at least two remain and no signal is expected. Without
    // tabs the close does nothing, not even hide the widget.
    const struct
    {
        int tabs;
        Signals expected;
        bool hidden;
    } cases[] = {
        {0, {}, false},
        {1, {{"close", false}, {"next", false}, {"previous", false}}, true},
        {2, {{"close", true}, {"next", false}, {"previous", false}}, false},
        {3, {}, false},
        {4, {}, false},
    };
    for (const auto& c : cases) {
        Tabs tabs(c.tabs);
        // A top-level widget that was never shown already counts as hidden, so without this the
        // hidden column would prove nothing.
        tabs.widget.show();
        // QPointer turns null when its object is destroyed, which lets the check below tell a page
        // taken out from a page deleted.
        QPointer<QWidget> page = tabs.widget.currentWidget();
        tabs.widget.onCloseTab();
        EXPECT_EQ(tabs.heard, c.expected) << c.tabs << " tabs";
        EXPECT_EQ(tabs.widget.count(), c.tabs > 0 ? c.tabs - 1 : 0) << c.tabs << " tabs";
        EXPECT_EQ(tabs.widget.isHidden(), c.hidden) << c.tabs << " tabs";
        if (c.tabs > 0) {
            ASSERT_FALSE(page.isNull()) << "the closed page is not deleted";
            EXPECT_EQ(tabs.widget.indexOf(page), -1);
        }
    }
}

TEST(TabWidget, StepsForwardAndBackWithWrapping)
{
    // The step is taken modulo the three tabs: from 2, next gives (2 + 1) % 3 = 0, and from 0 the
    // step back gives 2.
    const struct
    {
        int from;
        bool next;
        int to;
    } cases[] = {
        {0, true, 1}, {1, true, 2}, {2, true, 0}, {0, false, 2}, {2, false, 1}, {1, false, 0},
    };
    for (const auto& c : cases) {
        Tabs tabs(3);
        // Choosing the starting page must add nothing to `heard`, because the comparison below
        // expects the single entry of the step.
        tabs.widget.setCurrentIndex(c.from);
        if (c.next)
            tabs.widget.onShowNextTab();
        else
            tabs.widget.onShowPreviousTab();
        EXPECT_EQ(tabs.widget.currentIndex(), c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(tabs.heard, (Signals{{c.next ? "next" : "previous", true}}));
    }
}

TEST(TabWidget, StepsNowhereWithFewerThanTwoTabs)
{
    for (int n : {0, 1}) {
        Tabs tabs(n);
        tabs.widget.onShowNextTab();
        tabs.widget.onShowPreviousTab();
        // QTabWidget answers -1 when it is empty and 0 for its only page, so n - 1 fits both
        // rounds.
        EXPECT_EQ(tabs.widget.currentIndex(), n - 1);
        EXPECT_TRUE(tabs.heard.empty()) << n;
    }
}

TEST(TabWidget, VetoFromTheTabBarKeepsTheCurrentTab)
{
    Tabs tabs(3);
    ASSERT_NE(dynamic_cast<kvo::ui::qt::TabBar*>(tabs.widget.tabBar()), nullptr);
    std::vector<int> asked;
    // The handler answers through the reference. It is asked about the tab to be entered, here 1,
    // while 0 is still current.
    QObject::connect(&tabs.widget, &TabWidget::vetoSelected, [&asked](int id, bool& allow) {
        asked.push_back(id);
        allow = false;
    });
    tabs.widget.onShowNextTab();
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(tabs.widget.currentIndex(), 0);
}

TEST(TabWidget, StoredCurrentPageIsRestoredOnlyWhenItNamesATab)
{
    // Tab 1 is selected before each restore, so an expected 1 means that the stored value was
    // ignored: 3 is just past the last index, 5 further out and -1 below the first. The stored 0
    // shows that the first page is not mistaken for a missing value.
    const struct
    {
        int stored;
        int expected;
    } cases[] = {{2, 2}, {0, 0}, {5, 1}, {3, 1}, {-1, 1}};
    for (const auto& c : cases) {
        Tabs tabs(3);
        tabs.widget.setCurrentIndex(1);
        kvo::base::SmartItem<kvo::base::Array> state(new kvo::base::Array);
        state->addInt(L"currentPage", c.stored, kvo::Iid::none());
        tabs.widget.fromArray(*state, true);
        EXPECT_EQ(tabs.widget.currentIndex(), c.expected) << c.stored;
    }

    Tabs tabs(3);
    tabs.widget.setCurrentIndex(2);
    kvo::base::SmartItem<kvo::base::Array> saved = tabs.widget.toArray();
    EXPECT_EQ(saved->getInt(L"currentPage"), 2);
    // Moving away from the saved page makes the restore visible; the empty array must leave this 0
    // alone before `saved` brings back 2.
    tabs.widget.setCurrentIndex(0);
    tabs.widget.fromArray(*kvo::base::SmartItem<kvo::base::Array>(new kvo::base::Array), true);
    EXPECT_EQ(tabs.widget.currentIndex(), 0) << "no stored page";
    tabs.widget.fromArray(*saved, true);
    EXPECT_EQ(tabs.widget.currentIndex(), 2);
}

TEST(TabWidget, ReadOnlyStateReachesThePagesThatHaveASwitch)
{
    TabWidget widget(nullptr);
    auto* first = new ReadOnlyPage;
    auto* second = new ReadOnlyPage;
    widget.addTab(first, L"a");
    // The plain page stands between the two others, so the second switch is reached only if a page
    // without one is passed over.
    widget.addTab(new QWidget, L"plain");
    widget.addTab(second, QIcon(), L"b");
    // The third round shows that the state can be switched on again after it was off.
    for (bool state : {true, false, true}) {
        widget.setReadOnly(state);
        EXPECT_EQ(widget.isReadOnly(), state);
        EXPECT_EQ(first->isReadOnly(), state);
        EXPECT_EQ(second->isReadOnly(), state);
    }
}

TEST(TabWidget, LooksAndAnswersAsTheFrameworkTabWidget)
{
    TabWidget widget(nullptr);
    EXPECT_EQ(widget.styleSheet().toStdString(), "QTabBar QToolButton { background: palette(button); }");
    EXPECT_EQ(widget.getUid(), 0xA000Fu);
    EXPECT_TRUE(widget.isSubclassOf(0xA000F));
    EXPECT_EQ(widget.getClassName(), L"TabWidget");
    EXPECT_EQ(widget.addTab(new QWidget, L"x"), 0);
    EXPECT_EQ(widget.addTab(new QWidget, L"y"), 1);
    EXPECT_EQ(widget.tabText(1).toStdString(), "y");
    widget.setWindowTitle(std::wstring(L"Title"));
    EXPECT_EQ(widget.windowTitle().toStdString(), "Title");

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
    // Qt creates events already accepted, so the flag has to be cleared before it can show that
    // the widget took the event.
    event.ignore();
    QApplication::sendEvent(&widget, &event);
    EXPECT_TRUE(event.isAccepted()) << "the context menu goes no further";
}
