/*
 * Drives the log tree views through a running Qt event loop and checks their rows, current row,
 * columns and widths. A typical test fills a history or summary, hands it to a view with
 * setLogSequence, which reads it before returning, then adds further items and calls
 * waitForUpdate, because later additions show only once events are processed. Changes of rights
 * also arrive through events, so those tests wait for a column to appear or hide. The rights
 * belong to the fixture and are in force before a test body builds its view.
 */
#include "tests/ui/qt/base/logviews/logtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "kvo/base/logs/logsequence.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"
#include "kvo/ui/qt/base/logviews/logsequencetreemodel.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/textconversion.h"

using kvo::base::LogHistory;
using kvo::base::SmartItem;
using kvo::ui::qt::base::LogHistoryTreeView;
using kvo::ui::qt::base::LogHistoryTreeViewWithBugWorkaround;
using kvo::ui::qt::base::LogSequenceTreeModel;
using kvo::ui::qt::base::LogSequenceTreeView;
using kvo::ui::test::LogPermissions;
using kvo::ui::test::makeItem;
using kvo::ui::test::waitForUpdate;
namespace LogColumn = kvo::ui::qt::base::LogColumn;

namespace {

class LogTreeViewTest : public ::testing::Test
{
protected:
    static void add(LogHistory& history, const kvo::LogItemBase& item) { history.addItem(item, kvo::Iid::null()); }

    // Gives the concrete model, whose getCopyCount and item are not part of the QAbstractItemModel
    // that view.model() returns.
    static LogSequenceTreeModel& modelOf(LogSequenceTreeView& view) { return view.getLogController().getModel(); }

    // The visible header texts, in column order.
    static std::vector<std::string> visibleHeaders(LogSequenceTreeView& view)
    {
        // A visible column without header text still adds an empty string, so the data marker
        // appears as "" in the expected lists.
        std::vector<std::string> headers;
        const QAbstractItemModel* model = view.model();
        for (int column = 0; column < model->columnCount(); ++column)
            if (!view.isColumnHidden(column))
                headers.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
        return headers;
    }

    // Built before the test body and destroyed after it, so the rights outlast the views declared
    // there. Each test gets a new fixture, so a granted details right does not carry over to the
    // next.
    LogPermissions m_permissions{false};
};

// Counts the model's finished updates.
struct UpdateCounter
{
    // The connection has no receiver object and its lambda holds this pointer, so the counter must
    // stay alive and at its address while updates can finish. Updates that finished before its
    // construction are not counted.
    explicit UpdateCounter(LogSequenceTreeView& view)
    {
        QObject::connect(&view.getLogController(), &kvo::ui::qt::base::LogSequenceActionController::updateFinished,
                         [this] { ++count; });
    }
    int count = 0;
};

} // namespace

TEST_F(LogTreeViewTest, ABurstOfChangesCostsOneUpdate)
{
    LogHistoryTreeView view(nullptr);
    // Connected before setLogSequence, whose update finishes inside the call and would otherwise
    // be missed.
    UpdateCounter counter(view);
    SmartItem<LogHistory> history(new LogHistory(10));
    view.setLogSequence(history);
    EXPECT_EQ(counter.count, 1);   // read at once

    // No events are processed between these two additions, so both fall into the same update.
    add(*history, makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error));
    add(*history, makeItem(kvo::ui::test::Retried, kvo::LogType::Warning));
    waitForUpdate(view);
    EXPECT_EQ(view.model()->rowCount(), 2);

    add(*history, makeItem(kvo::ui::test::Unreadable, kvo::LogType::Error));
    waitForUpdate(view);
    EXPECT_EQ(view.model()->rowCount(), 3);
    // One update for setLogSequence, one for the pair and one for the third item make 3; an update
    // per item would give 4.
    EXPECT_EQ(counter.count, 3);
}

TEST_F(LogTreeViewTest, ARepeatedItemKeepsItsRowAndShowsItsCount)
{
    LogSequenceTreeView view(nullptr);
    // Positions follow this list, so Description is column 0 and Count is column 1 in the checks
    // below.
    view.setColumns({LogColumn::Description, LogColumn::Count});
    SmartItem<LogHistory> summary(new kvo::base::LogSummary(10));
    const kvo::LogItem item = makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error);
    add(*summary, item);
    view.setLogSequence(summary);
    auto& model = static_cast<QStandardItemModel&>(*view.model());
    ASSERT_EQ(model.rowCount(), 1);
    // Kept to tell an updated row from a rebuilt one: a replaced row would bring a new item
    // object, and a selection on the old one would be lost.
    QStandardItem* row = model.item(0, 0);
    EXPECT_EQ(model.item(0, 1)->text(), "1");

    add(*summary, item);
    add(*summary, item);
    waitForUpdate(view);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.item(0, 0), row);
    EXPECT_EQ(model.item(0, 1)->text(), "3");
}

TEST_F(LogTreeViewTest, ADroppedItemLosesItsRowAndItsCopy)
{
    LogHistoryTreeView view(nullptr);
    // Room for two items only, so the third addition below pushes out the oldest.
    SmartItem<LogHistory> history(new LogHistory(2));
    add(*history, makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error));
    add(*history, makeItem(kvo::ui::test::Retried, kvo::LogType::Error));
    view.setLogSequence(history);
    LogSequenceTreeModel& model = modelOf(view);
    // The history view's positions are Time 0, Type 1, data marker 2, Number 3 and Description 4.
    const int description = 4;
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.item(0, description)->text(), "The disk is full.");
    EXPECT_EQ(model.getCopyCount(), 2u);

    // DiskFull leaves, Retried moves from row 1 to row 0 and Unreadable takes row 1. The copy
    // count must stay at 2; a 3 would mean that the dropped item's copy was kept.
    add(*history, makeItem(kvo::ui::test::Unreadable, kvo::LogType::Error));
    waitForUpdate(view);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.item(0, description)->text(), "The copy was retried.");
    EXPECT_EQ(model.item(1, description)->text(), "The file cannot be read.");
    EXPECT_EQ(model.getCopyCount(), 2u);
}

TEST_F(LogTreeViewTest, ANullSequenceRemovesEveryRowAndStillFinishes)
{
    LogHistoryTreeView view(nullptr);
    SmartItem<LogHistory> history(new LogHistory(10));
    add(*history, makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error));
    view.setLogSequence(history);
    ASSERT_EQ(view.model()->rowCount(), 1);

    // Created after the first read, so the single update it counts is the one for the null
    // sequence, finished before setLogSequence returns.
    UpdateCounter counter(view);
    view.setLogSequence(SmartItem<kvo::base::LogSequence>());
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(modelOf(view).getCopyCount(), 0u);
    EXPECT_TRUE(view.getTitle().empty());

    // Changes of the former sequence reach the view no more.
    add(*history, makeItem(kvo::ui::test::Retried, kvo::LogType::Error));
    // waitForUpdate would fail here, since it expects an update and none may come; one pass over
    // the pending events is enough to deliver a stray one.
    QApplication::processEvents();
    EXPECT_EQ(view.model()->rowCount(), 0);
}

TEST_F(LogTreeViewTest, AnItemWithTwoCausesShowsExpandedWithTwoChildRows)
{
    LogHistoryTreeView view(nullptr);
    SmartItem<LogHistory> history(new LogHistory(10));
    // The item is DiskFull, caused by Retried, caused by Unreadable. The chain is shown flat: both
    // causes are direct children of the row, the nearest cause first.
    add(*history, kvo::ui::test::makeItemWithCauses(2));
    view.setLogSequence(history);
    const QModelIndex row = view.model()->index(0, 0);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(view.model()->rowCount(row), 2);
    EXPECT_TRUE(view.isExpanded(row));
    EXPECT_EQ(view.model()->index(0, 4, row).data().toString(), "The copy was retried.");
    EXPECT_EQ(view.model()->index(1, 4, row).data().toString(), "The file cannot be read.");
}

TEST_F(LogTreeViewTest, TheNewestItemBecomesCurrentOnlyFromTheEndOrFromNowhere)
{
    const struct
    {
        const char* name;
        int currentBefore;   // -1: none
        int currentAfter;
    } cases[] = {{"none", -1, 2}, {"last row", 1, 2}, {"first row", 0, 0}};
    // A new view and history for each case keep the current row of one from affecting the next.
    for (const auto& c : cases) {
        LogHistoryTreeView view(nullptr);
        SmartItem<LogHistory> history(new LogHistory(10));
        add(*history, makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error));
        add(*history, makeItem(kvo::ui::test::Retried, kvo::LogType::Error));
        view.setLogSequence(history);
        // Set explicitly, whatever row the first read left current; an invalid index means no
        // current row. With rows 0 and 1 present, the new item lands in row 2, which becomes
        // current from row 1 or from none, while a reader on row 0 stays there.
        view.setCurrentIndex(c.currentBefore < 0 ? QModelIndex() : view.model()->index(c.currentBefore, 0));
        add(*history, makeItem(kvo::ui::test::Unreadable, kvo::LogType::Error));
        waitForUpdate(view);
        EXPECT_EQ(view.currentIndex().row(), c.currentAfter) << c.name;
    }

    // The first item of an empty log becomes current after the first update.
    LogHistoryTreeView view(nullptr);
    SmartItem<LogHistory> history(new LogHistory(10));
    view.setLogSequence(history);
    add(*history, makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error));
    waitForUpdate(view);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(LogTreeViewTest, DeveloperColumnsFollowTheDetailsRight)
{
    LogHistoryTreeView view(nullptr);
    const QAbstractItemModel* model = view.model();
    EXPECT_EQ(visibleHeaders(view), (std::vector<std::string>{"Time", "Type", "", "Number", "Description"}));

    m_permissions.grantDetails(true);
    // Column 5 is the first developer column. A wait that runs out is not reported here but shows
    // up in the header check below.
    kvo::ui::test::processEventsUntil([&view] { return !view.isColumnHidden(5); });
    // The same model must remain: the right hides or shows columns and does not replace the model.
    EXPECT_EQ(view.model(), model);
    EXPECT_EQ(visibleHeaders(view),
              (std::vector<std::string>{"Time", "Type", "", "Number", "Description", "(dev) Function", "(dev) Class",
                                        "(dev) Namespace", "(dev) Company", "(dev) Comment", "(dev) File",
                                        "(dev) Line"}));

    m_permissions.grantDetails(false);
    kvo::ui::test::processEventsUntil([&view] { return view.isColumnHidden(5); });
    EXPECT_EQ(visibleHeaders(view).size(), 5u);
}

TEST_F(LogTreeViewTest, AHistoryViewNeverShowsTheCountAndItsWorkaroundAsksForNoRoom)
{
    // Granted before the view is built, because Qt reports width 0 for a hidden column and the
    // width checks below cover all twelve.
    m_permissions.grantDetails(true);
    LogHistoryTreeViewWithBugWorkaround view(nullptr);
    const QAbstractItemModel* model = view.model();
    ASSERT_EQ(model->columnCount(), 12);
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_NE(model->headerData(column, Qt::Horizontal).toString(), "Count");
    EXPECT_EQ(view.sizeHint(), QSize(0, 0));
    SmartItem<LogHistory> history(new LogHistory(10));
    add(*history, kvo::ui::test::makeItemWithCauses(2));
    view.setLogSequence(history);
    EXPECT_EQ(view.sizeHint(), QSize(0, 0));
    // The data marker's header shows the paperclip and no text.
    EXPECT_FALSE(model->headerData(2, Qt::Horizontal, Qt::DecorationRole).isNull());
    // The table's widths, widened where the header's text, a message number or the time of a
    // cause needs more.
    const QFontMetrics metrics(view.font());
    EXPECT_GE(view.columnWidth(0), 140);
    // A cause sits one level deeper in column 0, so its time needs the indentation in addition to
    // the text.
    EXPECT_GT(view.columnWidth(0), metrics.horizontalAdvance("00/00/00 00:00:00") + view.indentation());
    EXPECT_GE(view.columnWidth(3), 60);
    EXPECT_GT(view.columnWidth(3), metrics.horizontalAdvance("0000.0000"));
    // An exact width: a header needing 80 leaves 430, one needing 450 gives 450.
    EXPECT_EQ(view.columnWidth(4), std::max(430, view.header()->sectionSizeHint(4)));
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_GE(view.columnWidth(column), view.header()->sectionSizeHint(column)) << column;
}

TEST_F(LogTreeViewTest, EveryColumnTakesItsWidthFromTheTableEvenBelowQtsMinimum)
{
    m_permissions.grantDetails(true);
    // Indexed by column id, 0 to 12. Passing the ids to setColumns in the same order makes
    // position and id equal, so columnWidth(id) reads the matching entry.
    const int widths[] = {140, 88, 430, 175, 175, 175, 90, 175, 65, 175, 50, 60, 27};
    LogSequenceTreeView view(nullptr);
    std::vector<int> ids;
    for (int id = 0; id < int(std::size(widths)); ++id)
        ids.push_back(id);
    view.setColumns(ids);
    // Wider only where the header's text, a message number (11) or a cause's time (0) needs it.
    for (int id = 0; id < int(std::size(widths)); ++id) {
        // For id 1 with width 88, a header needing 70 demands exactly 88, and one needing 95
        // accepts 95 or more.
        if (id == 0 || id == 11 || view.header()->sectionSizeHint(id) > widths[id])
            EXPECT_GE(view.columnWidth(id), std::max(widths[id], view.header()->sectionSizeHint(id))) << "column " << id;
        else
            EXPECT_EQ(view.columnWidth(id), widths[id]) << "column " << id;
    }
    // Stricter than the loop, which would accept a wider column if its header asked for more than
    // 27.
    EXPECT_EQ(view.columnWidth(12), 27);
    // The history view's data marker stands at position 2.
    LogHistoryTreeView history(nullptr);
    // Shows that widths go by id and not by position: the entry at index 2 is 430, yet the marker
    // at position 2 keeps its 27.
    EXPECT_EQ(history.columnWidth(2), 27);
}
