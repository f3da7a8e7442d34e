/*
 * Builds a FinalPage from an empty install script and checks its widgets without showing it. A
 * helper flattens the labels of the title band and of the page's own layout into one list, so the
 * test can address them by index. The layout items are then checked by position, which ties the
 * test to their exact order.
 */
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/finalpage.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/label.h"

#include <QLayout>

#include <gtest/gtest.h>

using kvo::app::installer::FinalPage;

namespace {

// The labels of the page in the order of its content layout and of the title band.
std::vector<QLabel*> labelsInOrder(QWidget& page)
{
    std::vector<QLabel*> labels;
    auto* band = page.findChild<kvo::ui::qt::Frame*>("titleFrame");
    if (band)
        for (int i = 0; i < band->layout()->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(band->layout()->itemAt(i)->widget()))
                labels.push_back(label);
    // Stretches have no widget, and the band and separator are no labels, so the casts skip them.
    // Of the five items only the message at index 3 is added, after the band's two labels.
    for (int i = 0; i < page.layout()->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(page.layout()->itemAt(i)->widget()))
            labels.push_back(label);
    return labels;
}

} // namespace

TEST(FinalPage, ShowsTheHeadAndTheCentredMessage)
{
    FinalPage page(new kvo::app::install::InstallScript, nullptr);
    auto* band = page.findChild<kvo::ui::qt::Frame*>("titleFrame");
    ASSERT_NE(band, nullptr);
    // findChild searches all descendants, so direct parentage needs its own check.
    EXPECT_EQ(band->parentWidget(), &page);
    EXPECT_EQ(band->frameStyle(), 22);
    // Qt style sheets spell the namespace separator :: as --, and #titleFrame matches the object
    // name used in the lookup above.
    EXPECT_EQ(band->styleSheet().toStdString(),
              "kvo--ui--qt--Frame#titleFrame {background: qlineargradient(x1:0, y1:0, x2:1, y2:0,stop:0 rgb(0, 63, "
              "0),stop:1 white);}");
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(band->layout()->contentsMargins(), QMargins(8, 8, 8, 8));

    const std::vector<QLabel*> labels = labelsInOrder(page);
    ASSERT_EQ(labels.size(), 3u);
    QLabel* title = labels[0];
    EXPECT_EQ(title->text().toStdString(), "Installation has finished");
    EXPECT_TRUE(title->font().bold() || title->styleSheet().contains("bold"));
    EXPECT_EQ(title->minimumHeight(), 50);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(title->palette().color(group, title->foregroundRole()), QColor(255, 255, 255));
    // A label without a pixmap would give width 0 here.
    EXPECT_EQ(labels[1]->pixmap(Qt::ReturnByValue).width(), 32);
    EXPECT_EQ(labels[2]->text().toStdString(), "Installation completed");
    EXPECT_EQ(labels[2]->alignment(), Qt::AlignCenter);

    // Head, separator, stretch, message, stretch: the message sits in the middle.
    QLayout* content = page.layout();
    ASSERT_EQ(content->count(), 5);
    EXPECT_EQ(content->itemAt(0)->widget(), band);
    auto* separator = qobject_cast<QFrame*>(content->itemAt(1)->widget());
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->frameShape(), QFrame::HLine);
    EXPECT_EQ(separator->frameShadow(), QFrame::Sunken);
    EXPECT_NE(content->itemAt(2)->spacerItem(), nullptr);
    EXPECT_NE(content->itemAt(4)->spacerItem(), nullptr);
}
