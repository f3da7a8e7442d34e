/*
 * Checks which context menu entries a parameter table offers for a row, what they do to the values
 * and the clipboard, and how drags, drops, paste slots and availability signals behave. Entry
 * texts are read through contextMenuTexts, while the tests that need a running menu send a context
 * menu event, register a callback with whenPopupShows and then run the event loop, where the menu
 * opens. The clipboard object is shared between tests, so those that write to it start from a
 * known text and empty it at the end. Dragged data travels beside the mime payload and lasts only
 * as long as the drag object.
 */
#include "tests/ui/qt/base/parametertable/parametertabletestsupport.h"
#include "tests/ui/qt/base/parametertable/parametertablesupport.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QMouseEvent>
#include <QContextMenuEvent>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/base/parametertable/transferabledatadrag.h"
#include "kvo/ui/qt/compat/q3storeddrag.h"
#include "kvo/ui/qt/actions/clipboard.h"
#include "kvo/ui/qt/actions/standardactions.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/uitestsupport.h"

using namespace kvo::base;
using namespace kvo::ui::test;

namespace {

// Reads the text from a freshly created action, so the expected entries follow the standard
// actions instead of being spelled out in the tests.
std::string standardText(int id)
{
    // The action is created with this local object as its parent; the text is copied into a
    // std::string before the parent goes out of scope.
    QObject parent;
    return kvo::ui::qt::createStandardAction(id, &parent, false, false)->text().toStdString();
}

// Replaces the value of identifier with a reference to target, a dot-separated path looked up in
// the same array. The array is passed to the reference by address, so it has to outlive it.
void linkTo(Array& values, const std::wstring& identifier, const std::wstring& target)
{
    const TypeInfo type(ValueTypeCode::String, int16_t{0});
    values.setReference(values.getIndex(identifier), ArrayElementReference(type, WStringPath(target, L"."), &values, 1),
                        kvo::Iid::none());
    // Asks the new reference for its item right away. The result is dropped, so a target that
    // could not be found is not reported here.
    values.getValue(identifier)->getReference().getItemNoThrow();
}

class ParameterSetTableMenuTest : public ::testing::Test
{
protected:
    kvo::test::TempDir m_dir;
};

} // namespace

TEST_F(ParameterSetTableMenuTest, ReadOnlyParameterOffersOnlyCopyBesidesReferenceAndExpansion)
{
    using kvo::ui::qt::StandardActionId;
    const std::string copy = standardText(StandardActionId::Copy);
    const auto set = makeSet(L"S", {makeString(L"plain", L"A", false), makeString(L"linked", L"B", false),
                                    makeString(L"ref", L"C", false),
                                    makeContainer(L"c", makeSet(L"inner", {makeString(L"x", L"1")})),
                                    makeString(L"editable", L"D")});
    // The link has to exist before the set is given to the table, as the menus are then read
    // without a further update.
    linkTo(*set->getValues(), L"ref", L"linked");
    TestTable table;
    table.setParameterSet(set.get(), false);
    // Five parameters give six rows because the container is expanded: c is row 3, its child x is
    // row 4 and the editable string is row 5. The row numbers in the cases below rest on this.
    ASSERT_EQ(table.numRows(), 6);
    const struct {
        int row;
        std::vector<std::string> entries;
    } cases[] = {
        {0, {copy}},
        {1, {copy, "&Reference Properties..."}},
        {2, {copy}},
        {3, {standardText(StandardActionId::Cut), copy, standardText(StandardActionId::PasteDefault), "Paste &Special",
             standardText(StandardActionId::Delete), "|", "Coll&apse"}},
        {5, {standardText(StandardActionId::Cut), copy, standardText(StandardActionId::PasteDefault), "Paste &Special",
             standardText(StandardActionId::Delete)}},
    };
    // A mismatch is reported with its row and does not stop the loop, so one run shows the result
    // for the other rows too.
    for (const auto& c : cases)
        EXPECT_EQ(table.contextMenuTexts(c.row), c.entries) << "row " << c.row;

    // Only the last entry of the container's menu depends on its state: it offered to collapse
    // while row 4 was visible, and must offer to expand once the row is collapsed.
    table.changeExpansion(3, kvo::ui::qt::base::ParameterSetTable::Collapse, false, nullptr);
    EXPECT_EQ(table.contextMenuTexts(3).back(), "Exp&and");
}

TEST_F(ParameterSetTableMenuTest, SeparatorRowAndRowOutsideTheTableHaveNoMenu)
{
    TestTable table;
    const auto set = makeSet(L"S", {makeSeparator(L"line", L""), makeString(L"a", L"A")});
    table.setParameterSet(set.get(), true);
    EXPECT_TRUE(table.contextMenuTexts(0).empty()) << "a separator row has no menu";
    // The set has two rows, 0 and 1, so row 7 lies past the end and must give an empty list, not
    // an error.
    EXPECT_TRUE(table.contextMenuTexts(7).empty());
}

// Three conditions have to hold together: behaviour 2, not editable and not a password. The cases
// start from the one that drags and change one condition at a time; for example 2, true, false
// differs only in being editable and gives no drag.
TEST_F(ParameterSetTableMenuTest, OnlyAValueWhoseCopyIsAReferenceStartsADrag)
{
    const struct {
        int behaviour;
        bool editable;
        bool password;
        bool drags;
    } cases[] = {
        {1, true, false, false},
        {1, false, false, false},
        {2, false, false, true},
        {2, true, false, false},
        {2, false, true, false},
    };
    for (const auto& c : cases) {
        const ParameterItem parameter = makeString(L"s", L"text", c.editable, L"", c.password);
        parameter->setTransferableDataBehavior(c.behaviour, false, kvo::Iid::none());
        const auto set = makeSet(L"S", {parameter});
        TestTable table;
        table.setParameterSet(set.get(), true);
        // dragObject takes no row, so the parameter under test must be the current one; with a
        // single parameter that is row 0.
        ASSERT_EQ(table.getCurrentRow(), 0);
        // The caller owns the returned drag. A null result is the regular answer for a value that
        // cannot be dragged.
        std::unique_ptr<kvo::ui::qt::Q3StoredDrag> drag(table.dragObject());
        EXPECT_EQ(drag != nullptr, c.drags) << c.behaviour << c.editable << c.password;
        if (!drag)
            continue;
        EXPECT_EQ(drag->format().toStdString(), "x-kremb/transferable");
        // The payload is empty on purpose: the mime format only marks the kind of drag, and the
        // data itself is fetched through getCurrentDragData.
        EXPECT_TRUE(drag->encodedData().isEmpty());
        ASSERT_NE(kvo::ui::qt::base::TransferableDataDrag::getCurrentDragData(), nullptr);
        // Destroying the drag must also withdraw the current drag data, or a later drop could pick
        // up data from a drag that has ended.
        drag.reset();
        EXPECT_EQ(kvo::ui::qt::base::TransferableDataDrag::getCurrentDragData(), nullptr);
    }
}

// Rows 0, 1 and 2 hold a, b and t, and the menu is opened on b. The values differ so that a wrong
// row shows up: Copy on row 1 puts "2" on the clipboard, while acting on row 0 would give "1".
TEST_F(ParameterSetTableMenuTest, MenuEntriesActOnTheRowTheMenuWasOpenedOn)
{
    using kvo::ui::qt::StandardActionId;
    const struct {
        int entry;
        bool linked;           // b refers to t, and the texts' transferable data behaviour is 5
        bool special;          // in the "Paste &Special" sub-menu
        std::wstring b;        // the value of b afterwards; empty: b no longer refers to t
        std::wstring clipboard;   // empty: anything but "9"
    } cases[] = {
        {StandardActionId::PasteDefault, false, false, L"9", L"9"},
        {StandardActionId::PasteAsValue, false, true, L"9", L"9"},
        {StandardActionId::Copy, false, false, L"2", L"2"},
        // Cut and delete take a reference only.
        {StandardActionId::Cut, true, false, L"", L""},
        {StandardActionId::Delete, true, false, L"", L"9"},
    };
    kvo::ui::qt::ClipboardData& clipboard = kvo::ui::qt::ClipboardData::getInstance();
    for (const auto& c : cases) {
        const std::string name = standardText(c.entry);
        SCOPED_TRACE(name);
        ParameterTableWindow w;
        for (const auto& [identifier, text] : {std::pair{L"a", L"1"}, std::pair{L"b", L"2"}, std::pair{L"t", L"T"}}) {
            auto* parameter = w.add(new WStringParameter(identifier, identifier, true, true, L"", L"", L"", text, 100,
                                                         false, 0, SmartItem<Array>()));
            parameter->setTransferableDataBehavior(c.linked ? 5 : 1, false, kvo::Iid::none());
        }
        w.show();
        if (c.linked)
            linkTo(w.values(), L"b", L"t");
        auto& table = w.table();
        // The current row changes while the table has no keyboard focus, as from the breadcrumbs.
        table.clearFocus();
        ASSERT_EQ(table.getCurrentRow(), 0);
        // Makes b current through its path, moving from row 0 to row 1, and the asserts around it
        // confirm that this happens without the table gaining focus.
        ASSERT_TRUE(table.setCurrentPath(WStringPath(L"b", L".")));
        ASSERT_FALSE(table.hasFocus());
        ASSERT_EQ(table.getCurrentRow(), 1);
        // Set just before the menu opens, so "9" is both the text to paste and the mark that tells
        // whether an entry changed the clipboard. Delete must leave it, Cut must replace it.
        clipboard.setText(L"9");

        const QRect cell = table.visualRect(table.model()->index(1, table.getValueColumn()));
        const QPoint at = cell.center();
        // Press, release and context menu event are sent by hand to the viewport, whose
        // coordinates visualRect uses. sendEvent delivers them synchronously, so the table has
        // handled them before the callback is registered.
        QMouseEvent press(QEvent::MouseButtonPress, at, table.viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, table.viewport()->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &release);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(table.viewport(), &event);
        // The menu starts from the event loop, after this.
        bool triggered = false;
        // Must be registered before the event loop runs, since the menu would otherwise open with
        // nobody to trigger an entry or close it.
        whenPopupShows([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_NE(menu, nullptr);
            QMenu* holder = menu;
            if (c.special) {
                for (QAction* action : menu->actions())
                    if (action->menu() && action->text() == QStringLiteral("Paste &Special"))
                        holder = action->menu();
            }
            // Only an enabled entry with the right text counts. A missing or disabled one leaves
            // triggered false, which fails the assert after the event loop; an ASSERT in this
            // lambda would leave only the lambda, not the test.
            for (QAction* action : holder->actions()) {
                if (action->text().toStdString() == name && action->isEnabled()) {
                    action->trigger();
                    triggered = true;
                    break;
                }
            }
            menu->close();
        });
        processEventsFor(20);
        ASSERT_TRUE(triggered);
        // Yields "(none)" for a missing value and for any type but WString, so a value that is
        // still a reference cannot pass for text.
        const auto textOf = [&w](const wchar_t* identifier) {
            const ValueType* value = w.values().getValue(identifier);
            return value && value->getType() == ValueTypeCode::WString ? value->toWString() : std::wstring(L"(none)");
        };
        // The neighbouring row must keep its "1" whichever entry ran.
        EXPECT_EQ(textOf(L"a"), L"1");
        // For Cut and Delete it only matters that the reference is gone; what b holds instead is
        // left open.
        if (c.b.empty())
            EXPECT_NE(w.values().getValue(L"b")->getType(), ValueTypeCode::Reference);
        else
            EXPECT_EQ(textOf(L"b"), c.b);
        if (c.clipboard.empty())
            EXPECT_NE(clipboard.getText(), L"9");
        else
            EXPECT_EQ(clipboard.getText(), c.clipboard);
    }
    clipboard.clear();
}

TEST_F(ParameterSetTableMenuTest, ATableDeletedWhileItsMenuRunsIsNotTouchedAfterwards)
{
    auto window = std::make_unique<ParameterTableWindow>();
    window->addText(L"a", L"1");
    window->show();
    auto& table = window->table();
    // QPointer becomes null when the widget is destroyed, so it can be asked after the table is
    // gone, unlike the reference above.
    QPointer<QWidget> gone(&table);
    const QPoint at = table.visualRect(table.model()->index(0, table.getValueColumn())).center();
    bool shown = false;
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &event);
    whenPopupShows([&shown, &window](QWidget* popup) {
        // Recorded separately because the window is destroyed even if the callback gets no popup;
        // the check on gone alone would then pass without a menu having been open.
        shown = popup != nullptr;
        // Destroys the window and its table from within the menu's own event processing, so
        // whatever the table does after the menu returns would run on a deleted object.
        window.reset();
        if (popup)
            popup->close();
    });
    processEventsFor(20);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gone.isNull());
}

// ---- Clipboard slots

TEST_F(ParameterSetTableMenuTest, PasteSlotWritesAcceptedTextAndKeepsTheValueOtherwise)
{
    const auto set = makeSet(L"S", {makeDouble(L"d", 1.5)});  // the range ends at 1e9
    TestTable table;
    table.setParameterSet(set.get(), true);
    Array& values = *set->getValues();
    kvo::ui::qt::ClipboardData& clipboard = kvo::ui::qt::ClipboardData::getInstance();

    clipboard.setText(L"5e12");
    // Both slots must reject 5e12, which lies above 1e9, by leaving 1.5 in place. They must not
    // throw either, because Qt does not support exceptions passing through its signal and slot
    // dispatch.
    EXPECT_NO_THROW(table.pasteAsValue());
    EXPECT_NO_THROW(table.pasteDefault());
    EXPECT_DOUBLE_EQ(values.getDouble(L"d"), 1.5);

    clipboard.setText(L"2.25");
    table.pasteAsValue();
    EXPECT_DOUBLE_EQ(values.getDouble(L"d"), 2.25);
    clipboard.setText(L"");
}

TEST_F(ParameterSetTableMenuTest, EveryAvailabilitySignalIsSentOnceAfterAReset)
{
    const auto set = makeSet(L"S", {makeString(L"s", L"A")});
    TestTable table;
    table.setParameterSet(set.get(), true);
    std::map<std::string, int> sent;
    // Builds a slot that counts calls under the given name and ignores the availability value, so
    // the test checks how often a signal is sent and not what it says.
    const auto count = [&](const char* name) { return [&sent, name](bool) { ++sent[name]; }; };
    // Connected only after the set is in place, so signals sent by setParameterSet are not
    // counted.
    QObject::connect(&table, &TestTable::cutAvailable, count("cut"));
    QObject::connect(&table, &TestTable::copyAvailable, count("copy"));
    QObject::connect(&table, &TestTable::pasteDefaultAvailable, count("pasteDefault"));
    QObject::connect(&table, &TestTable::pasteAsValueAvailable, count("pasteAsValue"));
    QObject::connect(&table, &TestTable::pasteAsReferenceAvailable, count("pasteAsReference"));
    QObject::connect(&table, &TestTable::deleteAvailable, count("delete"));
    table.updateActionAvailability();
    const std::map<std::string, int> once{{"cut", 1},          {"copy", 1},   {"pasteDefault", 1},
                                          {"pasteAsValue", 1}, {"delete", 1}, {"pasteAsReference", 1}};
    EXPECT_EQ(sent, once);
    // The clipboard and the current row are as before, so a second update must stay silent and
    // every count must remain 1.
    table.updateClipboardAvailability();
    EXPECT_EQ(sent, once) << "nothing changed";
}

TEST_F(ParameterSetTableMenuTest, DroppedReferenceIsPastedIntoTheRowUnderTheCursor)
{
    const ParameterItem source = makeDouble(L"source", 1.0, false);
    source->setTransferableDataBehavior(2, false, kvo::Iid::none());
    const ParameterItem target = makeDouble(L"target", 2.0);
    target->setTransferableDataBehavior(3, false, kvo::Iid::none());
    const auto set = makeSet(L"S", {source, target});
    TestTable table;
    table.resize(300, 200);
    table.show();
    table.setParameterSet(set.get(), true);
    ASSERT_EQ(table.getCurrentRow(), 0);
    // Kept until the end of the test: the drops below carry an empty payload, and the data they
    // paste is available only while this drag exists.
    const std::unique_ptr<kvo::ui::qt::Q3StoredDrag> drag(table.dragObject());
    ASSERT_NE(drag, nullptr);

    // Calls the drop handler directly with a position at the centre of the row's value cell, and
    // returns whether the handler accepted the event. The table is sized and shown first so that
    // the cells have a real position.
    const auto dropOn = [&](int row) {
        QMimeData mime;
        mime.setData(QStringLiteral("x-kremb/transferable"), QByteArray());
        const QPoint at = table.visualRect(table.model()->index(row, table.getValueColumn())).center();
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        table.contentsDropEvent(&drop);
        return drop.isAccepted();
    };
    // The refused drops come first, since the accepted one turns the target into a reference. Row
    // 0 is refused for its parameter, and row 1 only while the whole table is read-only.
    EXPECT_FALSE(dropOn(0)) << "a parameter that is not editable takes no drop";
    EXPECT_EQ(set->getValues()->getType(0u), ValueTypeCode::Double);
    table.setReadOnly(true);
    EXPECT_FALSE(dropOn(1)) << "a read-only table takes no drop";
    table.setReadOnly(false);
    EXPECT_TRUE(dropOn(1));
    EXPECT_EQ(set->getValues()->getType(1u), ValueTypeCode::Reference);
    // The drop also moves the current row from the source, row 0, to the row it was dropped on.
    EXPECT_EQ(table.getCurrentRow(), 1);
}
