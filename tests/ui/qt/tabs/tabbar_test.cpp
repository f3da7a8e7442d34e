/*
 * Checks that a listener can refuse a change of the current tab through a bool passed by
 * reference. The listener is asked before the change, and a refused one leaves both the index and
 * the currentChanged count untouched.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/tabs/tabbar.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::ui::qt::TabBar;

TEST(TabBar, ListenersMayVetoAChangeOfTheCurrentTab)
{
    TabBar bar(nullptr);
    for (const char* text : {"one", "two", "three"})
        bar.addTab(text);
    EXPECT_EQ(bar.iconSize(), QSize(20, 20));
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);

    std::vector<int> asked;
    bool veto = false;
    QObject::connect(&bar, &TabBar::vetoSelected, [&](int id, bool& allow) {
        asked.push_back(id);
        if (veto)
            allow = false;
    });
    int changed = 0;
    QObject::connect(&bar, &QTabBar::currentChanged, [&changed]() { ++changed; });

    // Tab 0 became current when it was added, so this is no change and nobody is asked.
    bar.setCurrentIndex(0);
    EXPECT_TRUE(asked.empty()) << "the current tab";
    EXPECT_EQ(changed, 0);

    veto = true;
    bar.setCurrentIndex(2);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(bar.currentIndex(), 0);
    EXPECT_EQ(changed, 0);

    veto = false;
    bar.setCurrentIndex(1);
    EXPECT_EQ(asked, (std::vector<int>{2, 1}));
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(changed, 1);
}
