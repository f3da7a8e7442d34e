/*
 * Checks the row heights of the item delegate, the grid it paints and the tooltips it shows for
 * cut-off text. Heights and painting are tested by calling the delegate directly with a style
 * option made from a widget. Tooltips go through a tree view that is really shown, since they
 * start from an event sent to its viewport.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/itemviews/itemdelegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

using kvo::ui::qt::ItemDelegate;

namespace {

QStyleOptionViewItem optionFor(const QWidget& widget)
{
    QStyleOptionViewItem option;
    option.initFrom(&widget);
    // The font member belongs to the view item option and is not set by initFrom, so it is copied
    // here to match the metrics.
    option.font = widget.font();
    option.fontMetrics = widget.fontMetrics();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    option.decorationAlignment = Qt::AlignLeft | Qt::AlignTop;
    return option;
}

// Hides any tooltip and waits until it is gone.
void hideToolTip()
{
    QToolTip::hideText();
    // Hiding can take effect with a delay, so events are processed until the tooltip is gone. The
    // limit on the rounds keeps a tooltip that stays from blocking the test run.
    for (int round = 0; round < 100000 && QToolTip::isVisible(); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // A failed assertion leaves only this helper; the calling test is marked as failed but goes
    // on.
    ASSERT_FALSE(QToolTip::isVisible());
}

} // namespace

TEST(ItemDelegate, RowsAreAtLeast22PixelsHigh)
{
    EXPECT_EQ(ItemDelegate::getMinimumRowHeight(), 22);
    QWidget widget;
    QStandardItemModel model;
    // The first item has no text that could give it height, so its column tests the minimum alone.
    model.appendRow({new QStandardItem(), new QStandardItem("text")});
    for (int rowMode : {0, 1}) {
        ItemDelegate delegate(true, true, rowMode, nullptr);
        for (int column : {0, 1})
            EXPECT_GE(delegate.sizeHint(optionFor(widget), model.index(0, column)).height(), 22)
                << rowMode << " " << column;
    }
}

TEST(ItemDelegate, RowMode1LeavesRoomBelowTopAlignedText)
{
    QWidget widget;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("first line\nsecond line\nthird line"));
    ItemDelegate plain(false, false, 0, nullptr);
    ItemDelegate topAligned(false, false, 1, nullptr);
    const int plainHeight = plain.sizeHint(optionFor(widget), model.index(0, 0)).height();
    // The text must be higher than the minimum of 22, or the minimum could hide part of the 7
    // pixels compared below.
    EXPECT_GT(plainHeight, 22);
    EXPECT_EQ(topAligned.sizeHint(optionFor(widget), model.index(0, 0)).height(), plainHeight + 7);
}

TEST(ItemDelegate, PaintsTheCellWithAndWithoutGrid)
{
    QWidget widget;
    QStandardItemModel model;
    auto* parent = new QStandardItem("parent");
    parent->appendRow(new QStandardItem("child"));
    model.appendRow(parent);
    QImage image(100, 40, QImage::Format_ARGB32);
    for (bool grid : {false, true}) {
        image.fill(Qt::white);
        ItemDelegate delegate(grid, false, 1, nullptr);
        QStyleOptionViewItem option = optionFor(widget);
        // Starting at x 30 leaves room for the grid line at 29 and for the branch area, which is
        // probed at 15.
        option.rect = QRect(30, 10, 60, 22);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0, model.index(0, 0)));
        painter.end();
        // The grid's left line lies one pixel left of the cell, so that neighbours share it.
        EXPECT_EQ(image.pixelColor(29, 20) != QColor(Qt::white), grid) << grid;
        // The first child closes the grid under the branch indentation.
        EXPECT_EQ(image.pixelColor(15, 10) != QColor(Qt::white), grid) << grid;
    }
}

TEST(ItemDelegate, CutOffTextShowsAsTooltipUnlessTheCellHasItsOwn)
{
    QStandardItemModel model;
    const QString longText = "a text far too long for the narrow column that shows it";
    auto* own = new QStandardItem(longText);
    own->setToolTip("own tooltip");
    model.appendRow(new QStandardItem("x"));
    model.appendRow(new QStandardItem(longText));
    model.appendRow(own);
    QTreeView view;
    view.setItemDelegate(new ItemDelegate(true, true, 0, &view));
    view.setModel(&model);
    view.setColumnWidth(0, 60);
    view.resize(200, 200);
    view.show();
    hideToolTip();

    // Sends the event directly, without waiting for the mouse to rest. The position is needed in
    // viewport and in global coordinates.
    const auto requestToolTip = [&view](int row) {
        const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
    };
    requestToolTip(0);
    EXPECT_FALSE(QToolTip::isVisible()) << "a fitting text";
    requestToolTip(1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longText);
    requestToolTip(2);
    EXPECT_EQ(QToolTip::text(), QString("own tooltip"));

    // Without the option the cut-off text shows nothing.
    view.setItemDelegate(new ItemDelegate(true, false, 0, &view));
    // The tooltip of row 2 may still be showing and would spoil the last check.
    hideToolTip();
    requestToolTip(1);
    EXPECT_FALSE(QToolTip::isVisible());
    hideToolTip();
}
