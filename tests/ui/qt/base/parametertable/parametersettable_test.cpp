/*
 * Drives ParameterSetTable with whole sets and checks the rows it builds, the row it makes
 * current, how rows follow removal and expansion, and what it remembers when sets are switched. A
 * test builds a set with the support helpers, gives it to a table directly or through a provider,
 * and reads back rows, spans, current row and stored values. Some of the table's work runs later
 * from the event loop, so asserts placed before processEventsUntil describe the state before that
 * work and those after it the result. The two providers stand between table and set, to count
 * requests or to fail on demand. Tests that open an editor resize and show the table first.
 */
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "kvo/base/array/array.h"
#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/multilevelset.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/base/smartbody.h"
#include "kvo/os/windowspath.h"
#include "kvo/iid.h"
#include "kvo/ui/base/parametersetprovider.h"
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/parametersettablewhatsthis.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/widgets/lineedit.h"
#include "kvo/ui/qt/textconversion.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/parametertable/parametertablesupport.h"
#include "tests/ui/qt/modalsteps.h"

using namespace kvo::base;
using kvo::ui::qt::base::ParameterLabelItem;
using kvo::ui::qt::base::ParameterSetTable;
using namespace kvo::ui::test;

namespace {

// Holds no table of its own: the helpers are static and take the table as an argument, so one test
// can drive several tables side by side.
class ParameterSetTableTest : public ::testing::Test
{
protected:
    // The identifiers of the rows in order, nested ones after a dot per level.
    static std::vector<std::wstring> rows(ParameterSetTable& table)
    {
        std::vector<std::wstring> result;
        for (int row = 0; row < table.numRows(); ++row) {
            ParameterLabelItem* label = table.labelItemAt(row);
            // Level 1 gives no dot, level 2 one and level 3 two, so z inside d inside c reads
            // "..z". The max keeps a level of 0 from becoming -1, which would turn into a huge
            // count as size_t.
            result.push_back(std::wstring(size_t(std::max(label->getLevel() - 1, 0)), L'.')
                             + label->getParameter(true)->getIdentifier());
        }
        return result;
    }

    // Looks at the rows present now, so a parameter under a collapsed container counts as absent
    // and gives -1. The first match wins without regard to level, so identifiers have to be unique
    // across the nested sets of a test.
    static int rowOf(ParameterSetTable& table, const std::wstring& identifier)
    {
        for (int row = 0; row < table.numRows(); ++row)
            if (table.parameterAt(row)->getIdentifier() == identifier)
                return row;
        return -1;
    }

    // Opens the editor of the row's value; null when no text editor opened.
    static kvo::ui::qt::CompositeEdit* openEditor(ParameterSetTable& table, int row)
    {
        table.edit(table.model()->index(row, table.getValueColumn()));
        // The cast also gives null for an open editor of another kind, such as a combo box.
        return dynamic_cast<kvo::ui::qt::CompositeEdit*>(table.cellEditor());
    }

    // Opens the editor of the row's value and leaves "edited" in it, modified; false when no
    // text editor opened.
    static bool typeEdited(ParameterSetTable& table, int row)
    {
        table.selectRow(row);
        auto* editor = openEditor(table, row);
        if (!editor)
            return false;
        editor->setText(L"edited");
        // A QLineEdit clears its modified flag when a program sets its text, so the flag is raised
        // afterwards to make the text count as typed.
        editor->getLineEdit()->setModified(true);
        return true;
    }

    // The identifier has to be on a visible row, because the index from rowOf goes unchecked to
    // labelItemAt and changeExpansion.
    static void collapse(ParameterSetTable& table, const std::wstring& identifier)
    {
        const int row = rowOf(table, identifier);
        table.changeExpansion(row, ParameterSetTable::Collapse, false, table.labelItemAt(row));
    }

    // Needs a visible row as collapse does: a nested container can be opened here only while its
    // parent is open.
    static void expand(ParameterSetTable& table, const std::wstring& identifier)
    {
        const int row = rowOf(table, identifier);
        table.changeExpansion(row, ParameterSetTable::Expand, false, table.labelItemAt(row));
    }

    // A set with a container "c" of two texts and the text "a".
    static SmartItem<TestParameterSet> containerSet(const std::wstring& identifier)
    {
        // Shows as four rows with c open (c, .x, .y, a) and as two with c collapsed (c, a); the
        // tests tell the states apart by these numbers. The outer identifier is a parameter
        // because the table remembers expansion by set identifier, so S1 and S2 are remembered
        // apart though their contents are alike.
        return makeSet(identifier, {makeContainer(L"c", makeSet(L"inner", {makeString(L"x", L"1"), makeString(L"y", L"2")})),
                                    makeString(L"a", L"A")});
    }

    kvo::test::TempDir m_dir;
};

// Counts the requests of the table.
class CountingProvider : public SmartBodyTmpl<kvo::os::Mutex>, public kvo::ui::base::ParameterSetProvider
{
public:
    explicit CountingProvider(SmartItem<TestParameterSet> set) : m_set(std::move(set)) {}

    // Ignores the options and answers the same set object at each request, so a difference in the
    // view after a rebuild comes from the table and not from new data.
    SmartItem<ParameterSet> getParameterSet(const ParameterOptions&) override
    {
        ++requests;
        return m_set;
    }

    // Stands at 1 once setParameterSetProvider has fetched the set and goes to 2 when a rebuild
    // has run, which is how the tests tell a postponed rebuild from one done at once.
    int requests = 0;

private:
    SmartItem<TestParameterSet> m_set;
};

// Answers its set once, then fails as code outside the framework does.
class FailingProvider : public SmartBodyTmpl<kvo::os::Mutex>, public kvo::ui::base::ParameterSetProvider
{
public:
    explicit FailingProvider(SmartItem<TestParameterSet> set) : m_set(std::move(set)) {}

    SmartItem<ParameterSet> getParameterSet(const ParameterOptions&) override
    {
        // A plain standard exception is thrown, so a handler that knows just the framework's own
        // exception type would let it through.
        if (failing)
            throw std::runtime_error("provider failed");
        return m_set;
    }

    // Nothing in the class raises this flag: the set is answered any number of times until the
    // test sets it, which has to come after the first showing.
    bool failing = false;

private:
    SmartItem<TestParameterSet> m_set;
};

} // namespace

// ---- Showing a set

TEST_F(ParameterSetTableTest, SetWithoutVisibleParametersGivesNoRows)
{
    const auto set = makeSet(L"S", {makeHidden(L"h")});
    TestTable table;
    table.setParameterSet(set.get(), true);
    EXPECT_EQ(table.numRows(), 0);
    EXPECT_EQ(table.getCurrentRow(), -1);
    // Without rows there is no current row, and the empty path matches just that state. With rows,
    // as in the second set, the same call must fail.
    EXPECT_TRUE(table.setCurrentPath(WStringPath()));

    const auto shown = makeSet(L"T", {makeString(L"a", L"A")});
    table.setParameterSet(shown.get(), true);
    EXPECT_FALSE(table.setCurrentPath(WStringPath())) << "the empty path is no row of a table with rows";
}

TEST_F(ParameterSetTableTest, FirstRowThatIsNoSeparatorBecomesCurrent)
{
    const auto set = makeSet(L"S", {makeSeparator(L"line", L""), makeSeparator(L"title", L"Title"),
                                    makeString(L"a", L"A", true, L"about a"), makeString(L"b", L"B")});
    TestTable table;
    std::wstring description;
    std::wstring path;
    // Both signals are expected from within setParameterSet, so the connections have to exist
    // before the set is shown.
    QObject::connect(&table, &ParameterSetTable::showDescription, [&](std::wstring text) { description = text; });
    QObject::connect(&table, &ParameterSetTable::currentPathChanged,
                     [&](WStringPath internalPath, WStringPath) { path = internalPath.toWString(); });
    table.setParameterSet(set.get(), true);
    // Rows 0 and 1 are separators, one without and one with a title, so row 2 is the first that
    // can be current. The description and path signalled are then those of a.
    EXPECT_EQ(table.getCurrentRow(), 2);
    EXPECT_EQ(table.currentColumn(), table.getValueColumn());
    EXPECT_EQ(description, L"about a");
    EXPECT_EQ(path, L"a");
}

TEST_F(ParameterSetTableTest, SeparatorRowsSpanBothColumns)
{
    const auto set = makeSet(L"S", {makeSeparator(L"line", L""), makeSeparator(L"title", L"Title"), makeString(L"a", L"A")});
    TestTable table;
    table.setParameterSet(set.get(), true);
    // The separator without a title is a thin row of height 7, the one with a title has height 20.
    // Both take two columns and have no value item.
    const struct {
        int row;
        int height;
    } cases[] = {{0, 7}, {1, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.rowHeight(c.row), c.height) << c.row;
        EXPECT_EQ(table.columnSpan(c.row, 0), 2) << c.row;
        EXPECT_EQ(table.isSeparatorRow(c.row), 1) << c.row;
        EXPECT_EQ(table.valueItemAt(c.row), nullptr) << c.row;
    }
    // The answer has three values: 1 for a separator, 0 for a parameter row, and 2 for an index
    // outside the table, here row 3 of a table with rows 0 to 2.
    EXPECT_EQ(table.isSeparatorRow(2), 0);
    EXPECT_EQ(table.isSeparatorRow(3), 2);
}

TEST_F(ParameterSetTableTest, RightToLeftLayoutPutsTheValuesFirst)
{
    // The layout direction belongs to the whole application, so a destructor puts it back, even
    // when a failed ASSERT leaves the test early. Declared before the table, it is destroyed after
    // it, and the table lives entirely under the right-to-left setting.
    struct Direction
    {
        Direction() { QApplication::setLayoutDirection(Qt::RightToLeft); }
        ~Direction() { QApplication::setLayoutDirection(Qt::LeftToRight); }
    } direction;
    TestTable table;
    // Columns and headers are already swapped before a set is shown, so the direction has to be
    // set before the table is constructed.
    EXPECT_EQ(table.getValueColumn(), 0);
    EXPECT_EQ(table.getLabelColumn(), 1);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text().toStdString(), "Value");
    EXPECT_EQ(table.horizontalHeaderItem(1)->text().toStdString(), "Parameter");

    const auto set = makeSet(L"S", {makeSeparator(L"title", L"Title"), makeString(L"a", L"A")});
    table.setParameterSet(set.get(), true);
    // Separator test and value lookup must both work with swapped columns: row 0 is the title, and
    // the value of a in row 1 sits in column 0.
    EXPECT_EQ(table.isSeparatorRow(0), 1);
    ASSERT_NE(table.valueItemAt(1), nullptr);
    EXPECT_EQ(table.valueItemAt(1)->column(), 0);
}

TEST_F(ParameterSetTableTest, RemovingAParameterRemovesItsRowAndKeepsACurrentRow)
{
    // With c removed from row 2 only rows 0 and 1 remain, so the current row falls back to 1. With
    // a removed at row 0, b moves up and row 0 stays current; with b removed at row 1, c moves up
    // and row 1 stays current.
    const struct {
        unsigned removed;
        int current;
        std::vector<std::wstring> left;
    } cases[] = {
        {2, 1, {L"a", L"b"}},
        {0, 0, {L"b", L"c"}},
        {1, 1, {L"a", L"c"}},
    };
    for (const auto& c : cases) {
        const auto set = makeSet(L"S", {makeString(L"a", L"A"), makeString(L"b", L"B"), makeString(L"c", L"C")});
        TestTable table;
        table.setParameterSet(set.get(), true);
        table.selectRow(int(c.removed));
        set->removeAt(c.removed);
        // The row goes when the event loop runs, not necessarily inside removeAt, so the test
        // waits for the count to reach 2.
        ASSERT_TRUE(processEventsUntil([&] { return table.numRows() == 2; })) << c.removed;
        EXPECT_EQ(rows(table), c.left) << c.removed;
        EXPECT_EQ(table.getCurrentRow(), c.current) << c.removed;
        // The table's own current row and the one Qt keeps must agree, or keys and painting would
        // work on different rows.
        EXPECT_EQ(table.currentRow(), c.current) << c.removed;
    }
}

TEST_F(ParameterSetTableTest, RemovingAnExpandedRowAboveTheEditorEndsTheEditOnItsOwnRow)
{
    const auto set = containerSet(L"S");
    TestTable table;
    table.resize(300, 200);
    table.show();
    table.setParameterSet(set.get(), true);
    ASSERT_EQ(rows(table), (std::vector<std::wstring>{L"c", L".x", L".y", L"a"}));
    ASSERT_TRUE(typeEdited(table, 3));

    // Takes away c with its visible children x and y, so a moves from row 3 to row 0 while its
    // editor is open. The edit has to end on a itself, not on whatever the old index 3 names by
    // then.
    set->removeAt(0);
    ASSERT_TRUE(processEventsUntil([&] { return table.numRows() == 1; }));
    // The open edit is written rather than dropped: the stored value and the moved cell both hold
    // the new text.
    EXPECT_EQ(set->getValues()->getString(L"a"), "edited");
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(table.cellEditor(), nullptr) << "no editor is left behind for a row that moved";
    EXPECT_EQ(table.valueItemAt(0)->text().toStdString(), "edited");
}

TEST_F(ParameterSetTableTest, ExpansionFromTheMenuEndsAnOpenEditFirst)
{
    // The menu opens also when the press before it could not end the edit. Rows come and go
    // above the editor or under it.
    const struct {
        int edited;
        const wchar_t* identifier;
        std::vector<std::wstring> after;
    } cases[] = {
        {3, L"a", {L"c", L"a"}},
        {1, L"x", {L"c", L"a"}},
    };
    // Editing a in row 3 covers a row that survives the collapse but moves to row 1. Editing x in
    // row 1 covers a row that disappears with its editor, so its text has to be stored before the
    // rows go.
    for (const auto& c : cases) {
        const auto set = containerSet(L"S");
        TestTable table;
        table.resize(300, 200);
        table.show();
        table.setParameterSet(set.get(), true);
        ASSERT_EQ(rows(table), (std::vector<std::wstring>{L"c", L".x", L".y", L"a"}));
        ASSERT_TRUE(typeEdited(table, c.edited));

        table.toggleFromContextMenu(0);
        // The editor of a removed row is deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rows(table), c.after) << c.edited;
        EXPECT_FALSE(table.isEditing()) << c.edited;
        EXPECT_EQ(table.cellEditor(), nullptr) << c.edited;
        // The value of x is kept in the nested array of c and that of a in the outer one, so the
        // place to look depends on the edited row.
        const SmartItem<Array> values = c.edited == 1 ? set->getValues()->getArray(L"c") : set->getValues();
        EXPECT_EQ(values->getString(c.identifier), "edited") << c.edited;

        // Opens c again, which brings back the four rows. No edit is open by then, and finishEdit
        // answers true when there is nothing to finish.
        table.toggleFromContextMenu(0);
        EXPECT_EQ(rows(table).size(), 4u) << c.edited;
        EXPECT_TRUE(table.finishEdit(true)) << c.edited;
    }
}

TEST_F(ParameterSetTableTest, RequestRebuildsLaterRestoringTheView)
{
    // With c open this makes 32 rows, with c collapsed 31, far more than fit into a table 160
    // high, so there is something to scroll.
    std::vector<ParameterItem> parameters{makeContainer(L"c", makeSet(L"inner", {makeString(L"x", L"1")}))};
    for (int i = 0; i < 30; ++i)
        parameters.push_back(makeString(L"s" + std::to_wstring(i), L"text"));
    const auto set = makeSet(L"S", parameters);
    SmartItem<CountingProvider> provider(new CountingProvider(set));
    TestTable table;
    table.resize(300, 160);
    table.show();
    table.setParameterSetProvider(provider.get(), ParameterOptions(true, true));
    ASSERT_EQ(provider->requests, 1);
    ASSERT_EQ(rows(table).at(1), L".x");
    // Changes the three things a rebuild must restore: the expansion, the current row and the
    // scroll position. The scroll bar comes last, because selecting a row may scroll it into view.
    collapse(table, L"c");
    table.selectRow(20);
    table.verticalScrollBar()->setValue(40);
    ASSERT_EQ(table.verticalScrollBar()->value(), 40);

    // Announces that the set should be asked for again. The table only takes note here and asks
    // its provider later from the event loop.
    set->getValues()->sendChange(ArrayChange::Request, kvo::Iid::null());
    EXPECT_EQ(provider->requests, 1) << "not at once";
    ASSERT_TRUE(processEventsUntil([&] { return provider->requests == 2; }));
    // Goes on waiting after the rebuild so that a second request, if one were pending, would show
    // in the count.
    processEventsFor(300);
    EXPECT_EQ(provider->requests, 2);
    EXPECT_EQ(table.numRows(), 31) << "c stays collapsed";
    EXPECT_EQ(table.getCurrentRow(), 20);
    EXPECT_EQ(table.verticalScrollBar()->value(), 40);
}

TEST_F(ParameterSetTableTest, RequestThatFailsOutsideTheFrameworkLeavesTheRowsAndNeverReachesQt)
{
    const auto set = makeSet(L"S", {makeString(L"a", L"A"), makeString(L"b", L"B")});
    SmartItem<FailingProvider> provider(new FailingProvider(set));
    TestTable table;
    table.setParameterSetProvider(provider.get(), ParameterOptions(true, true));
    ASSERT_EQ(table.numRows(), 2);
    // Raised after the first showing, so there are rows and a set that the failing request could
    // damage.
    provider->failing = true;
    // The slot a timer runs: what it throws would unwind through Qt's event loop.
    EXPECT_NO_THROW(QMetaObject::invokeMethod(&table, "provideParameterSetRequest", Qt::DirectConnection));
    EXPECT_EQ(table.numRows(), 2);
    // Compares the object and not just its contents: after the failed request the table still
    // holds the set it showed before.
    EXPECT_EQ(table.getParameterSet().get(), set.get());
}

TEST_F(ParameterSetTableTest, RequestWhileTheEditedValueIsQuestionedWaitsForTheAnswer)
{
    const auto set = makeSet(L"S", {makeDouble(L"d", 1.5)});  // the range ends at 1e9
    SmartItem<CountingProvider> provider(new CountingProvider(set));
    TestTable table;
    table.resize(300, 200);
    table.show();
    table.setParameterSetProvider(provider.get(), ParameterOptions(true, true));
    ASSERT_EQ(provider->requests, 1);
    auto* editor = openEditor(table, 0);
    ASSERT_NE(editor, nullptr);
    // 5e12 lies beyond the end of the range, so finishing the edit has to ask the user about the
    // value.
    editor->setText(L"5e12");
    editor->getLineEdit()->setModified(true);

    // The question stays open well past the request's delay, then is answered with its default.
    set->getValues()->sendChange(ArrayChange::Request, kvo::Iid::null());
    // Measures how long the box has been open. It is invalid while no box is seen, and the first
    // tick that finds one starts it.
    QElapsedTimer open;
    QTimer answer;
    // Runs every 10 ms inside the box's own event loop, since finishEdit does not return while the
    // question is open. The box is closed after 400 ms, or as soon as a second request is seen, so
    // that a rebuild at the wrong time ends in a failed check and not in a hang.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            open.invalidate();
            return;
        }
        if (!open.isValid())
            open.start();
        if (open.elapsed() > 400 || provider->requests > 1)
            box->close();
    });
    answer.start(10);
    // The argument false lets the table ask. Closing the box counts as its default answer, which
    // gives up the new text, so the edit ends and the call answers true.
    EXPECT_TRUE(table.finishEdit(false));
    answer.stop();
    EXPECT_EQ(provider->requests, 1) << "no rebuild under the open question";

    // The request put off during the question is not lost: it runs once control is back in the
    // event loop, and the stored value is still 1.5.
    ASSERT_TRUE(processEventsUntil([&] { return provider->requests == 2; }));
    EXPECT_EQ(table.numRows(), 1);
    EXPECT_FALSE(table.isEditing());
    EXPECT_DOUBLE_EQ(set->getValues()->getDouble(L"d"), 1.5);
}

TEST_F(ParameterSetTableTest, RequestWhileABrowseDialogIsOpenWaitsForIt)
{
    const ParameterItem file(new WindowsFileParameter(L"f", L"f", true, true, L"", L"", L"", 2, 0, L"Pick",
                                                      FileFilter(L"Text", L"*.txt"), 0, false, false, false, true,
                                                      kvo::os::WindowsPath(L"C:\\a.txt")));
    const auto set = makeSet(L"S", {file});
    SmartItem<CountingProvider> provider(new CountingProvider(set));
    TestTable table;
    table.resize(300, 200);
    table.show();
    table.setParameterSetProvider(provider.get(), ParameterOptions(true, true));
    ASSERT_EQ(provider->requests, 1);
    auto* editor = openEditor(table, 0);
    ASSERT_NE(editor, nullptr);
    // The start value -1 can't be mistaken for a count, so a step that never ran fails the check
    // below.
    int requestsWhileOpen = -1;
    // Runs while the dialog is open, inside the click further down. The steps must exist before
    // that click, because it returns only after the dialog has closed.
    ModalSteps steps({[&](QWidget* modal) {
        set->getValues()->sendChange(ArrayChange::Request, kvo::Iid::null());
        processEventsFor(400);
        requestsWhileOpen = provider->requests;
        EXPECT_TRUE(table.isEditing());
        closeModal(modal);
    }});
    editor->getBrowseButton()->click();
    EXPECT_EQ(steps.done(), 1u);
    EXPECT_EQ(requestsWhileOpen, 1) << "no rebuild under the open dialog";
    ASSERT_TRUE(processEventsUntil([&] { return provider->requests == 2; }));
    // The postponed rebuild replaces the rows, so the edit that was open under the dialog ends
    // with it.
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(table.numRows(), 1);
}

TEST_F(ParameterSetTableTest, BurstOfValueChangesRefreshesOnce)
{
    const auto set = makeSet(L"S", {makeString(L"a", L"A")});
    TestTable table;
    table.setParameterSet(set.get(), true);
    Array& values = *set->getValues();
    // Writes 21 values in a row without returning to the event loop. No refresh may happen inside
    // these writes, and the single one that follows has to show the last of them, "value 20".
    for (int i = 0; i <= 20; ++i)
        values.setWString(L"a", L"value " + std::to_wstring(i), kvo::Iid::null());
    EXPECT_EQ(table.refreshCount, 0);
    ASSERT_TRUE(processEventsUntil([&] { return table.refreshCount > 0; }));
    // Waits on after the first refresh, so that a second one would be counted.
    processEventsFor(400);
    EXPECT_EQ(table.refreshCount, 1);
    EXPECT_EQ(table.valueItemAt(0)->text().toStdString(), "value 20");
}

TEST_F(ParameterSetTableTest, CurrentPathOpensTheRowsOnTheWay)
{
    const auto set = makeSet(L"S", {makeContainer(L"c", makeSet(L"inner", {makeContainer(L"d", makeSet(L"deep", {makeString(L"z", L"Z")}))})),
                                    makeString(L"a", L"A")});
    TestTable table;
    table.setParameterSet(set.get(), true);
    // Level 1 opens by default and level 2 does not, so d is visible but z is not yet a row.
    ASSERT_EQ(rows(table), (std::vector<std::wstring>{L"c", L".d", L"a"}));
    WStringPath path;
    path.append(L"c");
    path.append(L"d");
    path.append(L"z");
    // The path leads to a row that does not exist so far: d is opened on the way, which puts z at
    // row 2 and moves a to row 3.
    EXPECT_TRUE(table.setCurrentPath(path));
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"c", L".d", L"..z", L"a"}));
    EXPECT_EQ(table.getCurrentRow(), 2);
    WStringPath missing;
    missing.append(L"nowhere");
    EXPECT_FALSE(table.setCurrentPath(missing));
}

// ---- Expansion memory

TEST_F(ParameterSetTableTest, CollapsedRowIsCollapsedWhenItsSetReturns)
{
    const auto first = containerSet(L"S1");
    const auto second = containerSet(L"S2");
    TestTable table;
    table.setParameterSet(first.get(), true);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"c", L".x", L".y", L"a"})) << "level 1 opens by default";
    collapse(table, L"c");
    // The second set has another identifier, so the collapsed c of the first does not affect it
    // and it opens with its default four rows.
    table.setParameterSet(second.get(), true);
    EXPECT_EQ(table.numRows(), 4);
    table.setParameterSet(first.get(), true);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"c", L"a"}));
}

TEST_F(ParameterSetTableTest, RowOpenedBelowACollapsedParentIsRemembered)
{
    const auto deep = [] {
        // A is at level 1, B at level 2 and x at level 3, so by default A is open and B is closed.
        return makeSet(L"S1", {makeContainer(L"A", makeSet(L"a", {makeContainer(L"B", makeSet(L"b", {makeString(L"x", L"1")}))}))});
    };
    const auto first = deep();
    const auto other = containerSet(L"S2");
    TestTable table;
    table.setParameterSet(first.get(), true);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"A", L".B"}));
    expand(table, L"B");
    table.setParameterSet(other.get(), true);
    table.setParameterSet(first.get(), true);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"A", L".B", L"..x"}));

    // Takes the row of B off the table while B is still marked as open. The memory has to keep
    // that mark although the row can't be seen when the set is left.
    collapse(table, L"A");
    table.setParameterSet(other.get(), true);
    const ParameterSetTable::ExpansionState* state = table.getExpansionState(L"S1");
    ASSERT_NE(state, nullptr);
    // Levels are counted from 1 in the memory: A at level 1 is gone from it since it was
    // collapsed, B at level 2 is kept.
    EXPECT_FALSE(state->contains(1, L"A"));
    EXPECT_TRUE(state->contains(2, L"B"));
    table.setParameterSet(first.get(), true);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"A"}));
}

TEST_F(ParameterSetTableTest, TwoTablesRememberApart)
{
    const auto first = containerSet(L"S1");
    const auto second = containerSet(L"S2");
    TestTable collapsing;
    TestTable keeping;
    for (TestTable* table : {&collapsing, &keeping})
        table->setParameterSet(first.get(), true);
    // Both tables show the same set objects, so a memory shared between tables would make the
    // second one come back collapsed too, with 2 rows and not 4.
    collapse(collapsing, L"c");
    for (TestTable* table : {&collapsing, &keeping}) {
        table->setParameterSet(second.get(), true);
        table->setParameterSet(first.get(), true);
    }
    EXPECT_EQ(collapsing.numRows(), 2);
    EXPECT_EQ(keeping.numRows(), 4);
}

TEST_F(ParameterSetTableTest, MemoryDropsTheLeastRecentlyUsedSetBeyondItsCapacity)
{
    // Pins the capacity from both sides. After 108 other sets the collapse of S1 is still known
    // and it returns with 2 rows; after 109 it has been dropped and S1 opens by default with 4. A
    // change of the capacity moves both numbers.
    const struct {
        int others;
        int rowsOnReturn;
    } cases[] = {{108, 2}, {109, 4}};
    for (const auto& c : cases) {
        const auto first = containerSet(L"S1");
        TestTable table;
        table.setParameterSet(first.get(), true);
        collapse(table, L"c");
        for (int i = 0; i < c.others; ++i) {
            // Each set gets an identifier of its own, since sets of the same identifier would
            // share one entry and never fill the memory.
            const auto other = makeSet(L"other" + std::to_wstring(i), {makeString(L"a", L"A")});
            table.setParameterSet(other.get(), false);
        }
        table.setParameterSet(first.get(), true);
        EXPECT_EQ(table.numRows(), c.rowsOnReturn) << c.others << " other sets";
    }
}

// ---- What's this

TEST_F(ParameterSetTableTest, WhatsThisIsTheBoldNameAndTheDescription)
{
    const auto set = makeSet(L"S", {makeString(L"plain", L"A"), makeString(L"told", L"B", true, L"Described")});
    TestTable table;
    table.resize(300, 200);
    table.setParameterSet(set.get(), true);
    kvo::ui::qt::base::ParameterSetTableWhatsThis whatsThis(&table);
    // Gives a point in the middle of the first column's cell, in the viewport coordinates that
    // getText is called with.
    const auto at = [&](int row) { return table.visualRect(table.model()->index(row, 0)).center(); };
    EXPECT_EQ(whatsThis.getText(at(0)), L"<font size=+1><b>plain</b></font><br><br>");
    EXPECT_EQ(whatsThis.getText(at(1)), L"<font size=+1><b>told</b></font><br><br>Described");
    // Two rows do not reach down to y = 190 in this table, so the point is on no row and the text
    // is empty.
    EXPECT_EQ(whatsThis.getText(QPoint(5, 190)), L"");
}
