/*
 * Checks a container that shows a single widget directly and switches to a tab widget once a
 * second one is added. The first widget then moves into a tab, and the same tab widget stays in
 * use for later additions. Index lookup works the same way in both forms. The tests also follow
 * the signal for the current widget, the passing on of the read-only state, and the saved state,
 * which has content only when there are tabs.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/tabs/tablocationwidget.h"
#include "kvo/ui/qt/tabs/tabwidget.h"
#include "kvo/ui/readonly.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

using kvo::ui::qt::TabLocationWidget;

namespace {

// Both a widget and a holder of the read-only state, so that a test can see whether the container
// passes the state on.
class ReadOnlyPage : public QWidget, public kvo::ui::ReadOnly
{
};

// A location that records what it announces as current.
struct Location
{
    // Connects before a widget is added, so the announcement of the first one is recorded too.
    explicit Location(bool tabsOnTop) : widget(tabsOnTop, nullptr)
    {
        QObject::connect(&widget, &TabLocationWidget::currentChanged, [this](QWidget* w) { current.push_back(w); });
    }

    TabLocationWidget widget;
    std::vector<QWidget*> current;
};

} // namespace

TEST(TabLocationWidget, OneWidgetIsShownPlainlyWithoutTabs)
{
    Location location(true);
    QWidget other;
    auto* first = new QWidget(&other);   // moves over from another parent
    location.widget.addWidget(first, QIcon(), L"First");

    EXPECT_EQ(location.widget.getWidget(0), first);
    EXPECT_EQ(location.widget.getWidget(1), nullptr);
    EXPECT_EQ(location.widget.getWidget(-1), nullptr);
    EXPECT_EQ(first->parentWidget(), &location.widget);
    EXPECT_EQ(location.widget.getTabWidget(), nullptr);
    // Searches the children as well: a single widget must not sit in a tab widget whose bar is
    // merely hidden.
    EXPECT_EQ(location.widget.findChild<QTabBar*>(), nullptr);
    EXPECT_EQ(location.current, std::vector<QWidget*>{first});
    EXPECT_EQ(location.widget.getUid(), 0xA0016u);
    EXPECT_EQ(location.widget.getClassName(), L"TabLocationWidget");
}

TEST(TabLocationWidget, SecondWidgetMovesTheFirstIntoATab)
{
    for (bool tabsOnTop : {true, false}) {
        Location location(tabsOnTop);
        auto* first = new QWidget;
        auto* second = new QWidget;
        location.widget.addWidget(first, QIcon(), L"First");
        location.widget.addWidget(second, QIcon(), L"Second");

        kvo::ui::qt::TabWidget* tabs = location.widget.getTabWidget();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabPosition(), tabsOnTop ? QTabWidget::North : QTabWidget::South);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->widget(0), first);
        EXPECT_EQ(tabs->tabText(0).toStdString(), "First");
        EXPECT_EQ(tabs->tabText(1).toStdString(), "Second");
        EXPECT_EQ(location.widget.getWidget(0), first);
        EXPECT_EQ(location.widget.getWidget(1), second);
        EXPECT_EQ(location.widget.getWidget(2), nullptr);
        EXPECT_EQ(location.current, std::vector<QWidget*>{first}) << "adding the second changes nothing current";

        // Only a real switch announces a new current widget; adding the second one above did not.
        tabs->setCurrentIndex(1);
        EXPECT_EQ(location.current, (std::vector<QWidget*>{first, second}));

        auto* third = new QWidget;
        location.widget.addWidget(third, QIcon(), L"Third");
        EXPECT_EQ(location.widget.getWidget(2), third);
        EXPECT_EQ(location.widget.getTabWidget(), tabs) << "one tab widget for good";
    }
}

TEST(TabLocationWidget, ReadOnlyStateReachesWhatItHoldsNow)
{
    Location location(true);
    auto* first = new ReadOnlyPage;
    location.widget.addWidget(first, QIcon(), L"First");
    location.widget.setReadOnly(true);
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_TRUE(location.widget.isReadOnly());

    // The container is read-only at this point, but adding a widget does not apply that state. The
    // second page gets it only from the next setReadOnly(true), which goes to the pages held at
    // that time.
    auto* second = new ReadOnlyPage;
    location.widget.addWidget(second, QIcon(), L"Second");
    EXPECT_FALSE(second->isReadOnly()) << "widgets added later do not receive it";
    location.widget.setReadOnly(false);
    EXPECT_FALSE(first->isReadOnly());
    location.widget.setReadOnly(true);
    EXPECT_TRUE(second->isReadOnly());
    EXPECT_TRUE(location.widget.getTabWidget()->isReadOnly());
}

TEST(TabLocationWidget, StateIsTheTabWidgetsOnce)
{
    Location location(true);
    location.widget.addWidget(new QWidget, QIcon(), L"First");
    EXPECT_EQ(location.widget.toArray()->getSize(), 0u) << "nothing to keep without tabs";

    location.widget.addWidget(new QWidget, QIcon(), L"Second");
    location.widget.getTabWidget()->setCurrentIndex(1);
    kvo::base::SmartItem<kvo::base::Array> saved = location.widget.toArray();
    EXPECT_EQ(saved->getInt(L"currentPage"), 1);
    // Leaves page 1 before restoring, since otherwise the last check would pass even if fromArray
    // did nothing.
    location.widget.getTabWidget()->setCurrentIndex(0);
    location.widget.fromArray(*saved, true);
    EXPECT_EQ(location.widget.getTabWidget()->currentIndex(), 1);
}
