/*
 * Drives a parameter table window through its combo and container cells and checks both what the
 * cell shows and what ends up in the value array. The combo tests share one path: openCombo puts a
 * row into edit mode and waits for the drop-down, chooseRow or pressEscape ends the edit through
 * an event sent to the list, and the test then reads values and cell text back. Parameters are
 * added before the window is shown, so the row exists when the first cell is looked at. The
 * container tests build their parameter with containerOf and look at inline display, font flags
 * and the prompt.
 */
#include "tests/ui/qt/base/parametertable/parametertabletestsupport.h"

#include <gtest/gtest.h>

#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/base/parameters/pluralpsetparameter.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritem.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h"
#include "kvo/ui/qt/base/parametertable/containerparameteritem.h"
#include "kvo/ui/qt/base/parametertable/pluralpsetparameteritem.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritem.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "tests/base/collections/collectiontestsupport.h"

using kvo::base::Array;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;
using kvo::ui::qt::base::ParameterItemComboBox;
using kvo::ui::test::ParameterTableWindow;
using kvo::ui::test::processEventsUntil;
using kvo::ui::test::sendKey;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Counts the changes of an Array.
struct ChangeCounter
{
    int count = 0;
    // The argument is ignored, as the tests only ask whether a notification came. Registering and
    // removing the listener both need the same object and method pointer.
    void onChange(kvo::base::ArrayChange&) { ++count; }
};

// Opens the combo editor of the row and waits for its list.
ParameterItemComboBox* openCombo(ParameterTableWindow& w, int row)
{
    auto& table = w.table();
    table.setCurrentCell(row, table.getValueColumn());
    table.edit(table.model()->index(row, table.getValueColumn()));
    // The cast gives null both when no editor was opened and when the row uses another kind of
    // editor. Together with a list that does not appear, this leaves callers a single null to
    // assert on.
    auto* editor = dynamic_cast<ParameterItemComboBox*>(table.cellEditor());
    if (!editor || !processEventsUntil([&] { return editor->getListBox()->isVisible(); }))
        return nullptr;
    return editor;
}

// Takes the entry at the given row and waits for the table to stop editing. Separators count as
// rows: in placeholder, separator, None, All the entry All is row 3. The outcome of the wait is
// not returned, and callers get a new editor from openCombo for the next choice.
void chooseRow(ParameterTableWindow& w, ParameterItemComboBox& editor, int row)
{
    editor.getListBox()->setCurrentRow(row);
    // Qt sends a ShortcutOverride ahead of the key press itself. It is the sole event sent here,
    // so the helper depends on the list acting on it.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor.getListBox(), &shortcut);
    processEventsUntil([&] { return !w.table().isEditing(); });
}

// Leaves the list's current row where the caller put it, so that a test can move to another entry
// first and show that moving alone is no choice.
void pressEscape(ParameterTableWindow& w, ParameterItemComboBox& editor)
{
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor.getListBox(), &shortcut);
    processEventsUntil([&] { return !w.table().isEditing(); });
}

// A window with the single row "tool" at index 0, whose value starts as nil. Each test gets a new
// fixture and so starts from the unset state.
class CollectionCellTest : public ::testing::Test
{
protected:
    // The order of the calls fixes the rows the tests choose by number: special values come in the
    // order they are added, then the elements in theirs. The nil value is in place before show(),
    // so the cell starts out unset.
    void SetUp() override
    {
        m_collection->addElement(L"first", kvo::test::makeElement(1), none);
        m_collection->addElement(L"second", kvo::test::makeElement(2), none);
        SmartItem<Array> specials(new Array);
        // The identifier is the text of the entry and the integer is what gets stored, so choosing
        // "All" writes -1.
        specials->addInt(L"None", 0, none);
        specials->addInt(L"All", -1, none);
        auto* parameter = m_w.add(new kvo::base::CollectionParameter(L"tool", L"Tool", true, true, L"", L"", L"",
                                                                     m_collection.get(), specials, L"Please select..."));
        // Behaviour 5 puts the placeholder and a separator at the head of the list, which makes
        // "None" row 2. With behaviour 1 the list would start with "None" at row 0, and the row
        // numbers in the tests would no longer fit.
        parameter->setTransferableDataBehavior(5, false, none);
        m_w.values().addNil(L"tool", none);
        m_w.show();
    }

    std::wstring cellText() const
    {
        return kvo::ui::qt::toWString(m_w.table().text(0, m_w.table().getValueColumn()));
    }
    // Null when the value item of row 0 has another type. It is looked up on each call, so no test
    // keeps a pointer from before an edit.
    kvo::ui::qt::base::CollectionParameterItem* item() const
    {
        return dynamic_cast<kvo::ui::qt::base::CollectionParameterItem*>(m_w.table().valueItemAt(0));
    }

    // Declared before m_w and therefore destroyed after it, so the collection is still held while
    // the window and the parameter built from its bare pointer go away.
    SmartItem<kvo::base::Collection> m_collection = kvo::test::makeCollection(false, L"Tool ");
    ParameterTableWindow m_w;
};

} // namespace

// There is no value to format, so the cell falls back to the text handed to the parameter. The
// prompt flag is checked as well because the text alone could not tell a prompt from a real value
// that reads the same.
TEST_F(CollectionCellTest, AnUnsetValueShowsThePlaceholderAsAPrompt)
{
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(cellText(), L"Please select...");
    EXPECT_TRUE(item()->isPromptShown());
    EXPECT_GT(item()->getRightMargin(), 0);   // the combo arrow
}

// Takes the three kinds of entry in turn in one window, so each choice starts from the value the
// previous one left. Going back to row 0 at the end shows that a set value can be unset again.
TEST_F(CollectionCellTest, ThePlaceholderStoresNilASpecialValueACopyAndAnElementAReference)
{
    // Entries: placeholder, |, None, All, |, first, second.
    ParameterItemComboBox* editor = openCombo(m_w, 0);
    ASSERT_NE(editor, nullptr);
    chooseRow(m_w, *editor, 3);
    EXPECT_FALSE(m_w.table().isEditing());
    EXPECT_EQ(m_w.values().getType(L"tool"), kvo::base::ValueTypeCode::Int);
    EXPECT_EQ(m_w.values().getInt(L"tool"), -1);
    EXPECT_EQ(cellText(), L"All");
    EXPECT_FALSE(item()->isPromptShown());

    editor = openCombo(m_w, 0);
    ASSERT_NE(editor, nullptr);
    chooseRow(m_w, *editor, 6);
    EXPECT_EQ(m_w.values().getType(L"tool"), kvo::base::ValueTypeCode::Reference);
    int state = 0;
    int index = -1;
    // Resolving turns the stored reference back into a kind and an index within that kind. Kind 3
    // is an element, and index 1 is "second", counted from zero among the elements alone, although
    // its list row is 6.
    kvo::Cast::dynamicReferenceCast<kvo::base::CollectionParameter>(*m_w.set().getParameter(L"tool"))
        .resolveValue(m_w.values(), state, index);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(cellText(), L"No name available.second");

    editor = openCombo(m_w, 0);
    ASSERT_NE(editor, nullptr);
    chooseRow(m_w, *editor, 0);
    EXPECT_EQ(m_w.values().getType(L"tool"), kvo::base::ValueTypeCode::Nil);
    EXPECT_EQ(cellText(), L"Please select...");
}

// Covers two ways to close the list without a write: Escape after moving away, and taking the
// entry the list opened with. The change counter is needed because the type check at the end could
// not tell nil written over nil from no write.
TEST_F(CollectionCellTest, EscapeAndTheOpeningEntryWriteNothing)
{
    ChangeCounter changes;
    m_w.values().addListener(&changes, &ChangeCounter::onChange);
    ParameterItemComboBox* editor = openCombo(m_w, 0);
    ASSERT_NE(editor, nullptr);
    // Row 3 is "All" and would store -1 if it were taken.
    editor->getListBox()->setCurrentRow(3);
    pressEscape(m_w, *editor);
    EXPECT_FALSE(m_w.table().isEditing());
    editor = openCombo(m_w, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getComboBox()->currentItem(), 0);   // the placeholder: the value is unset
    chooseRow(m_w, *editor, 0);
    EXPECT_FALSE(m_w.table().isEditing());
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(m_w.values().getType(L"tool"), kvo::base::ValueTypeCode::Nil);
    // The counter is a local while the window belongs to the fixture and is destroyed later, so
    // the listener has to be removed before the function ends.
    m_w.values().removeListener(&changes, &ChangeCounter::onChange);
}

namespace {

// A collection whose text of a special value cannot be told.
class UntellableCollection : public kvo::base::CollectionParameter
{
public:
    using CollectionParameter::CollectionParameter;
    // Throws whatever the value is. The location in the exception names CLS_LinkParentWidget while
    // the test expects CLS_CollectionParameterItem in the log, so the entry must get its class
    // from the place that logs, not from the exception.
    std::wstring editValueToWString(Array&, unsigned) const override
    {
        throw kvo::makeException(kvo::ui::qt::base::msg::UnableToDetermineText,
                                 KVO_HERE(kvo::ui::qt::base::FNC_determineText, kvo::ui::qt::base::CLS_LinkParentWidget));
    }
};

// Keeps the log items written while it lives; the log owns its handler.
class KeptLog
{
public:
    KeptLog() { kvo::Log::setLogHandler(new Handler(items)); }
    // Runs before the member items is destroyed. The handler holds a reference to that vector, so
    // leaving it installed would let later log entries go into a dead object.
    ~KeptLog() { kvo::Log::setLogHandler(nullptr); }
    // A copy would have a vector of its own that the handler does not fill, and its destructor
    // would take the handler out while the first object still needs it.
    KeptLog(const KeptLog&) = delete;
    KeptLog& operator=(const KeptLog&) = delete;

    std::vector<kvo::LogItem> items;

private:
    class Handler : public kvo::LogHandler
    {
    public:
        explicit Handler(std::vector<kvo::LogItem>& items) : m_items(items) {}
        void handle(const kvo::LogItemBase& item) override
        {
            // Only full LogItem objects are kept; other kinds of LogItemBase are passed over.
            // Storing a copy lets the test examine the entry after handle() has returned.
            if (const auto* kept = dynamic_cast<const kvo::LogItem*>(&item))
                m_items.push_back(*kept);
        }

    private:
        std::vector<kvo::LogItem>& m_items;
    };
};

} // namespace

// The value 0 belongs to the special value "None", so the cell asks the collection for a text and
// meets the exception. It must not escape from the table: the cell stays empty and the failure
// goes to the log.
TEST(CollectionCell, AnUntellableValueIsLoggedWhereItAlwaysWasAndLeavesTheCellEmpty)
{
    SmartItem<kvo::base::Collection> collection = kvo::test::makeCollection(false, L"Tool ");
    SmartItem<Array> specials(new Array);
    specials->addInt(L"None", 0, none);
    // Installed before the window is built and kept beyond its end, so a failure from the first
    // text lookup is caught and can be read once the window is gone.
    KeptLog log;
    {
        ParameterTableWindow w;
        w.add(new UntellableCollection(L"tool", L"Tool", true, true, L"", L"", L"", collection.get(), specials,
                                       L"Please select..."));
        w.values().addInt(L"tool", 0, none);
        w.show();
        EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QString());
    }
    ASSERT_FALSE(log.items.empty());
    // The table may ask for the text more than once, so just the first entry is examined and the
    // number of entries is left open.
    const kvo::LogItem& item = log.items.front();
    EXPECT_EQ(item.getMessage()->number, 14);
    EXPECT_EQ(item.getMessage()->ns->id, 35);
    EXPECT_EQ(item.getType(), int(kvo::LogType::Error));
    EXPECT_EQ(item.getImportance(), 50);
    // File, line, function and class are compared with fixed literals. They describe the logged
    // location and not the throwing one, so moving the log call in the item or changing its
    // location data makes this test fail.
    EXPECT_EQ(std::string(item.getFile()), "kvo/ui/qt/base/parametertable/collectionparameteritem");
    EXPECT_EQ(item.getLine(), 153);
    EXPECT_EQ(std::string(item.getFunction()->name), "FNC_determineText");
    EXPECT_EQ(std::string(item.getClass()->name), "CLS_CollectionParameterItem");
}

// The array maps shown texts to stored ones. The test sets no value itself, yet the cell reads
// "Low" because the parameter is built with "l", the value of that entry; taking row 1 then stores
// "h" and shows "High".
TEST(ValueListCell, ChoosingAnEntryWritesItsValue)
{
    ParameterTableWindow w;
    SmartItem<Array> list(new Array);
    list->addWString(L"Low", L"l", none);
    list->addWString(L"High", L"h", none);
    w.add(new kvo::base::WStringParameter(L"level", L"Level", true, true, L"", L"", L"", L"l", 100, false, 0, list));
    w.show();
    auto* item = dynamic_cast<kvo::ui::qt::base::ValueListParameterItem*>(w.table().valueItemAt(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("Low"));
    ParameterItemComboBox* editor = openCombo(w, 0);
    ASSERT_NE(editor, nullptr);
    chooseRow(w, *editor, 1);
    EXPECT_EQ(w.values().getWString(L"level"), L"h");
    EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("High"));
}

// The parameter and the value array each have their own current index, and both must move when an
// entry is taken. The cell text follows as the name of the current subset.
TEST(PluralPSetCell, SwitchingTheSubsetShowsItsNameAndMovesTheValuesToIt)
{
    ParameterTableWindow w;
    SmartItem<Array> subSets(new Array);
    // Each subset gets one parameter with an identifier of its own, in_one or in_two, so the two
    // sets cannot be mistaken for each other.
    for (const wchar_t* name : {L"one", L"two"}) {
        SmartItem<ParameterSet> set(new ParameterSet);
        set->setIdentifier(name, true, none);
        set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
                              std::wstring(L"in_") + name, std::wstring(L"in_") + name, true, true, L"", L"", L"",
                              L"v", 100, false, 0, SmartItem<Array>())),
                          none);
        subSets->addStorable(SmartItem<kvo::base::Storable>(set.get()), none);
    }
    auto* plural = w.add(new kvo::base::PluralPSetParameter(L"mode", L"Mode", true, true, L"", L"", L"", subSets));
    SmartItem<Array> held(new Array);
    // Mirrors the subsets by name and order, so index 1 means "two" in the parameter as well as in
    // the values.
    for (const wchar_t* name : {L"one", L"two"}) {
        SmartItem<Array> subValues(new Array);
        subValues->addWString(std::wstring(L"in_") + name, L"v", none);
        held->addArray(name, subValues, none);
    }
    // Makes "one" current before the window is shown, so that the later switch to index 1 is a
    // real change.
    held->setCurrent(0u, none);
    w.values().addArray(L"mode", held, none);
    w.show();
    auto& table = w.table();
    ASSERT_NE(dynamic_cast<kvo::ui::qt::base::PluralPSetParameterItem*>(table.valueItemAt(0)), nullptr);
    EXPECT_EQ(table.text(0, table.getValueColumn()), QStringLiteral("one"));

    ParameterItemComboBox* editor = openCombo(w, 0);
    ASSERT_NE(editor, nullptr);
    chooseRow(w, *editor, 1);
    EXPECT_EQ(plural->getCurrentSubSetIndex(), 1);
    // The array handed to the window is still the one it works on, so the switch can be read
    // through this handle.
    EXPECT_EQ(held->getIndex(), 1u);
    EXPECT_EQ(table.text(0, table.getValueColumn()), QStringLiteral("two"));
    // The rows below follow the table's rebuild of the row; the plural parameter of this system
    // attaches no set of its own, so there are none to show.
    EXPECT_EQ(table.numRows(), 1);
}

namespace {

// A container whose summary is the nested parameter "name" alone.
kvo::base::PSetParameter* containerOf(SmartItem<ParameterSet> set)
{
    set->setIdentifier(L"nested", true, none);
    SmartItem<kvo::base::SummaryFormat> format(new kvo::base::SummaryFormat);
    // Only "name" goes into the summary, even if the set has more parameters, as in the font test.
    // That leaves the collapsed cell with exactly one parameter to stand for.
    format->addParameter(L"name", 0);
    return new kvo::base::PSetParameter(L"box", L"Box", true, true, L"", L"", L"", set, kvo::base::TypeInfoList(),
                                        format);
}

SmartItem<ParameterSet> nameSet()
{
    SmartItem<ParameterSet> set(new ParameterSet);
    set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
                          L"name", L"Name", true, true, L"", L"", L"", L"n", 100, false, 0, SmartItem<Array>())),
                      none);
    return set;
}

} // namespace

// While the row is collapsed the item passes display and editing on to the nested "name".
// getParameter(false) gives the parameter the cell currently stands for, getParameter(true) the
// container itself, and once the row is expanded the first call gives the container too.
TEST(ContainerCell, ASingleNamedParameterIsShownAndEditedInlineUntilExpanded)
{
    ParameterTableWindow w;
    w.add(containerOf(nameSet()));
    SmartItem<Array> nested(new Array);
    nested->addWString(L"name", L"Anna", none);
    w.values().addArray(L"box", nested, none);
    // Level 0 keeps the container collapsed when the window appears; the inline display exists in
    // that state only.
    w.table().setExpansionLevel(0);
    w.show();
    auto& table = w.table();
    auto* item = dynamic_cast<kvo::ui::qt::base::ContainerParameterItem*>(table.valueItemAt(0));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getDisplayDelegate(), nullptr);
    EXPECT_EQ(item->getDisplayDelegate()->text(), QStringLiteral("Anna"));
    EXPECT_EQ(item->getParameter(false)->getIdentifier(), L"name");
    EXPECT_EQ(item->getParameter(true)->getIdentifier(), L"box");

    // The typed letter replaces the whole text: "Anna" becomes "B" and not "AnnaB". Return then
    // writes it into the nested array, which the test still holds.
    auto* editor = w.typeInto(0, L'B');
    ASSERT_NE(editor, nullptr);
    w.keyToEditor(Qt::Key_Return);
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(nested->getWString(L"name"), L"B");
    EXPECT_EQ(item->getDisplayDelegate()->text(), QStringLiteral("B"));

    // Home and then Right expand the row from the keyboard. The row count is asserted, since the
    // checks that follow make sense for an expanded container only.
    sendKey(&table, Qt::Key_Home);
    sendKey(&table, Qt::Key_Right);
    ASSERT_GT(table.numRows(), 1);
    EXPECT_FALSE(item->isCollapsed());
    EXPECT_EQ(item->getParameter(false)->getIdentifier(), L"box");
    // With the nested parameter now in a row of its own, the container's cell must no longer open
    // an editor.
    table.setCurrentCell(0, table.getValueColumn());
    table.edit(table.model()->index(0, table.getValueColumn()));
    EXPECT_EQ(table.cellEditor(), nullptr);
    EXPECT_FALSE(table.isEditing());
}

TEST(ContainerCell, FontFlagsFollowTheClipboardRulesOfTheCollapsedCell)
{
    // Behaviour 1 lets a value be pasted over the object: the plain flags (the container is
    // editable). Behaviour 4 does not: bold marks the summary's one parameter when it edits in
    // place, underline that parameter's own reference.
    struct Case
    {
        int behaviour;
        // Applies to "name" alone; "other" is editable in every case.
        bool nameEditable;
        bool nestedReference;   // else a plain text
        // Set on the value "name". With a reference there, 4 gives underline and 0 gives bold
        // instead.
        int nestedFlags;
        bool underline;
        bool bold;
    };
    // The second and third rows differ only in whether "name" is editable, and bold follows that.
    // The last two differ only in the flags, which move the mark from underline to bold. The first
    // is bold although "name" is not editable, because behaviour 1 goes by the container.
    const Case cases[] = {
        {1, false, false, 4, false, true},
        {4, false, false, 4, false, false},
        {4, true, false, 4, false, true},
        {4, true, true, 4, true, false},
        {4, true, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "behaviour " << c.behaviour << ", editable " << c.nameEditable
                                        << ", reference " << c.nestedReference
                                        << ", flags " << c.nestedFlags);
        ParameterTableWindow w;
        SmartItem<ParameterSet> set(new ParameterSet);
        for (const wchar_t* identifier : {L"name", L"other"})
            set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
                                  identifier, identifier, c.nameEditable || identifier != std::wstring(L"name"), true,
                                  L"", L"", L"", L"n", 100, false, 0, SmartItem<Array>())),
                              none);
        kvo::base::PSetParameter* container = w.add(containerOf(set));
        container->setTransferableDataBehavior(c.behaviour, false, none);
        SmartItem<Array> nested(new Array);
        nested->addWString(L"name", L"Anna", none);
        nested->addWString(L"other", L"Otto", none);
        if (c.nestedReference) {
            const kvo::base::TypeInfo type(kvo::base::ValueTypeCode::String, int16_t{0});
            // Points at the sibling value "other" in the same array, so the reference has a real
            // target.
            kvo::base::ArrayElementReference reference(type, kvo::base::WStringPath(L"other", L"."), nested.get(), 1);
            nested->setReference(nested->getIndex(L"name"), reference, none);
        }
        // Done after the reference is set, so that the flags land on the value "name" finally has.
        nested->setFlags(nested->getIndex(L"name"), c.nestedFlags, none);
        w.values().addArray(L"box", nested, none);
        w.table().setExpansionLevel(0);
        w.show();
        auto* item = dynamic_cast<kvo::ui::qt::base::ContainerParameterItem*>(w.table().valueItemAt(0));
        ASSERT_NE(item, nullptr);
        bool underline = false;
        bool bold = false;
        // Both flags are returned through the arguments. They start as false, so a call that
        // leaves them alone reads as plain.
        item->getFontFlags(underline, bold);
        EXPECT_EQ(underline, c.underline);
        EXPECT_EQ(bold, c.bold);
    }
}

// Nil in place of the nested array means there is no object to summarise. containerOf passes no
// prompt text, so the expected words come from the item itself.
TEST(ContainerCell, AnUnsetObjectShowsThePromptInThePromptStyle)
{
    ParameterTableWindow w;
    w.add(containerOf(nameSet()));
    w.values().addNil(L"box", none);
    w.show();
    auto* item = dynamic_cast<kvo::ui::qt::base::ContainerParameterItem*>(w.table().valueItemAt(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Please specify..."));
    EXPECT_TRUE(item->isPromptShown());
}
