/*
 * Exercises the drop-down editors and the arrow helper on their own, without a table around them.
 * An editor is built from a parameter or a value list, openList shows it, and choose or pressKey
 * sends it keys; ChoiceLog collects the signals it emits, and the tests wait for one before
 * reading the selection. The helper tests find its hidden combo by object name and check where the
 * arrow lies, how long the combo lives and which pixels get painted. The moc file included at the
 * end belongs to the two Q_OBJECT style classes defined here.
 */
#include "kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h"
#include "kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/ui/qt/listboxes/listboxitems.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "kvo/ui/qt/textconversion.h"
#include "tests/base/collections/collectiontestsupport.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"

using kvo::base::Array;
using kvo::base::CollectionParameter;
using kvo::base::SmartItem;
using kvo::ui::qt::base::CollectionParameterItemComboBox;
using kvo::ui::qt::base::ParameterItemComboBox;
using kvo::ui::qt::base::ParameterItemComboBoxSupport;
using kvo::ui::qt::base::ValueListParameterItemComboBox;
using kvo::ui::test::processEventsUntil;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Shows the editor in a cell-sized place and waits until its list has dropped down.
bool openList(ParameterItemComboBox& editor)
{
    editor.setGeometry(0, 0, 200, 20);
    editor.show();
    return processEventsUntil([&] { return editor.getListBox()->isVisible(); });
}

// Sends a key in Qt's order, ShortcutOverride first and KeyPress second. If the override has
// already closed the list, the target is hidden and the press is left out, so a key that was taken
// is not delivered a second time.
void pressKey(QWidget* target, int key)
{
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, Qt::NoModifier);
    QApplication::sendEvent(target, &shortcut);
    if (!target->isVisible())
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Moves to the entry as the keyboard would and takes it.
void choose(ParameterItemComboBox& editor, int row)
{
    editor.getListBox()->setCurrentRow(row);
    pressKey(editor.getListBox(), Qt::Key_Return);
}

// The list's entries in order, "|" for a separator.
std::vector<std::wstring> entries(const ParameterItemComboBox& editor)
{
    // Separators keep their place in the result, so a position in it equals the row that choose()
    // takes.
    std::vector<std::wstring> texts;
    const auto* list = editor.getListBox();
    for (int i = 0; i < list->count(); ++i) {
        const auto* item = list->item(i);
        texts.push_back(item->rtti() == kvo::ui::qt::ListBoxItem::SeparatorType ? L"|"
                                                                                 : kvo::ui::qt::toWString(item->text()));
    }
    return texts;
}

// Builds a new array on each call, so no two parameters share one. The identifiers become the
// entry texts.
SmartItem<Array> specialValues()
{
    SmartItem<Array> list(new Array);
    list->addInt(L"None", 0, none);
    list->addInt(L"All", -1, none);
    return list;
}

class CollectionComboTest : public ::testing::Test
{
protected:
    // The order matters: "first" becomes element 0 and "second" element 1, the indexes the editors
    // are opened with and report back.
    void SetUp() override
    {
        m_collection->addElement(L"first", kvo::test::makeElement(1), none);
        m_collection->addElement(L"second", kvo::test::makeElement(2), none);
    }

    // The behaviour decides about the placeholder entry: 5 lists it, 1 does not. Without special
    // values the parameter gets an empty SmartItem, not an array without entries.
    SmartItem<CollectionParameter> makeParameter(int behavior, bool withSpecials, bool withCollection = true)
    {
        SmartItem<CollectionParameter> parameter(new CollectionParameter(
            L"tool", L"Tool", true, true, L"", L"", L"", withCollection ? m_collection.get() : nullptr,
            withSpecials ? specialValues() : SmartItem<Array>(), L"Please select..."));
        parameter->setTransferableDataBehavior(behavior, false, none);
        return parameter;
    }

    kvo::test::TempDir m_dir;
    // Its elements show as "No name available.<element>": the collection itself has no name.
    SmartItem<kvo::base::Collection> m_collection = kvo::test::makeCollection(false, L"Tool ");
};

} // namespace

TEST_F(CollectionComboTest, EntriesFollowTheBehaviourAndTheSpecialValues)
{
    struct Case
    {
        int behavior;
        bool specials;
        std::vector<std::wstring> expected;
    };
    // The placeholder depends on the behaviour, the special values on the parameter. A separator
    // stands only between two groups that are present, so the last case, with elements alone, has
    // none.
    const Case cases[] = {
        {5, true, {L"Please select...", L"|", L"None", L"All", L"|", L"No name available.first", L"No name available.second"}},
        {5, false, {L"Please select...", L"|", L"No name available.first", L"No name available.second"}},
        {1, true, {L"None", L"All", L"|", L"No name available.first", L"No name available.second"}},
        {1, false, {L"No name available.first", L"No name available.second"}},
    };
    for (const Case& c : cases) {
        const SmartItem<CollectionParameter> parameter = makeParameter(c.behavior, c.specials);
        // The numbers are the kind and index of the opening selection. Kind 3 with index 0 is the
        // element "first", which has an entry in all four cases.
        CollectionParameterItemComboBox editor(*parameter, 3, 0);
        ASSERT_TRUE(openList(editor)) << c.behavior;
        EXPECT_EQ(entries(editor), c.expected) << c.behavior << " " << c.specials;
        editor.hide();
    }
}

namespace {

// Records the choices an editor reports.
struct ChoiceLog
{
    // The flag is true for an accepted choice and false for Escape. The lambda holds this, so the
    // object must stay where it is while the editor can still signal.
    explicit ChoiceLog(ParameterItemComboBox& editor)
    {
        QObject::connect(&editor, &ParameterItemComboBox::selectionChanged, [this](bool accept) {
            choices.push_back(accept);
        });
    }
    std::vector<bool> choices;
};

std::pair<int, int> selectionOf(const CollectionParameterItemComboBox& editor)
{
    // No test expects -2, so a call that leaves an output untouched fails the comparison. Starting
    // with -1 would hide that, as -1 is a real result for a selection without an index.
    int kind = -2;
    int index = -2;
    editor.getSelection(kind, index);
    return {kind, index};
}

} // namespace

TEST_F(CollectionComboTest, EscapeRejectsAndAChoiceAccepts)
{
    const SmartItem<CollectionParameter> parameter = makeParameter(5, true);
    // Opened on the element "second": placeholder, |, None, All, |, first, second.
    {
        CollectionParameterItemComboBox editor(*parameter, 3, 1);
        ChoiceLog log(editor);
        ASSERT_TRUE(openList(editor));
        // Five rows come before the elements: placeholder, separator, two special values and
        // separator. Index 1 therefore lies at 5 + 1 = 6.
        EXPECT_EQ(editor.getComboBox()->currentItem(), 6);
        EXPECT_FALSE(editor.isSelectionChanged());
        pressKey(editor.getListBox(), Qt::Key_Escape);
        ASSERT_TRUE(processEventsUntil([&] { return !log.choices.empty(); }));
        EXPECT_EQ(log.choices, std::vector<bool>{false});
    }
    // A selection is a kind, 1 for the placeholder, 2 for a special value and 3 for an element,
    // with an index counted from zero within that kind. Row 3 is the second special value and so
    // gives {2, 1}; the placeholder has no index and gives -1.
    const struct
    {
        int row;
        std::pair<int, int> selection;
        bool changed;
    } cases[] = {
        {0, {1, -1}, true},   // the placeholder
        {3, {2, 1}, true},    // the special value "All"
        {5, {3, 0}, true},    // the element "first"
        {6, {3, 1}, false},   // the entry the list opened with
    };
    for (const auto& c : cases) {
        // A new editor for each case, so that each starts on "second" with an empty log.
        CollectionParameterItemComboBox editor(*parameter, 3, 1);
        ChoiceLog log(editor);
        ASSERT_TRUE(openList(editor)) << c.row;
        choose(editor, c.row);
        ASSERT_TRUE(processEventsUntil([&] { return !log.choices.empty(); })) << c.row;
        EXPECT_EQ(log.choices, std::vector<bool>{true}) << c.row;
        EXPECT_EQ(selectionOf(editor), c.selection) << c.row;
        // Taking the opening entry again still signals true. Only isSelectionChanged() tells the
        // caller that there is nothing to write.
        EXPECT_EQ(editor.isSelectionChanged(), c.changed) << c.row;
    }
}

// The editor opens on kind 2, index 0, which is "None". Taking row 5 moves it to the element
// "first", and revert() must restore both the selection and the unchanged state, even after the
// choice was reported.
TEST_F(CollectionComboTest, RevertSelectsTheOpeningEntryAgain)
{
    const SmartItem<CollectionParameter> parameter = makeParameter(5, true);
    CollectionParameterItemComboBox editor(*parameter, 2, 0);
    ChoiceLog log(editor);
    ASSERT_TRUE(openList(editor));
    choose(editor, 5);
    ASSERT_TRUE(processEventsUntil([&] { return !log.choices.empty(); }));
    EXPECT_TRUE(editor.isSelectionChanged());
    editor.revert();
    EXPECT_EQ(selectionOf(editor), std::make_pair(2, 0));
    EXPECT_FALSE(editor.isSelectionChanged());
}

TEST_F(CollectionComboTest, AValueWithoutEntrySelectsNone)
{
    const SmartItem<CollectionParameter> parameter = makeParameter(1, false);
    // Nothing chosen, and no placeholder entry to show it.
    CollectionParameterItemComboBox editor(*parameter, 1, -1);
    ASSERT_TRUE(openList(editor));
    EXPECT_EQ(editor.getComboBox()->currentItem(), -1);
    // The editor was built with kind 1 but reports kind 0, since no entry is current and so no
    // kind can be told from the list.
    EXPECT_EQ(selectionOf(editor), std::make_pair(0, -1));
}

// Entries keep the order of the array but skip elements without an identifier, so "High" is
// element 2 of the array and row 1 of the list.
TEST(ValueListCombo, ListsIdentifiedElementsAndSelectsTheCurrentText)
{
    kvo::test::TempDir dir;
    SmartItem<Array> list(new Array);
    list->addInt(L"Low", 1, none);
    list->addInt(2, none);   // no identifier: no entry
    list->addInt(L"High", 3, none);
    ValueListParameterItemComboBox editor(list, L"High");
    ASSERT_TRUE(openList(editor));
    EXPECT_EQ(entries(editor), (std::vector<std::wstring>{L"Low", L"High"}));
    EXPECT_EQ(editor.getComboBox()->currentItem(), 1);

    // A text that matches no entry leaves the list complete and selects nothing, instead of
    // falling back to the first entry.
    ValueListParameterItemComboBox unknown(list, L"Medium");
    ASSERT_TRUE(openList(unknown));
    EXPECT_EQ(unknown.getComboBox()->currentItem(), -1);
    EXPECT_EQ(entries(unknown), (std::vector<std::wstring>{L"Low", L"High"}));
}

TEST(ValueListCombo, TheComboCoversTheCellWithItsFrameOutside)
{
    kvo::test::TempDir dir;
    SmartItem<Array> list(new Array);
    list->addInt(L"Low", 1, none);
    ValueListParameterItemComboBox editor(list, L"Low");
    editor.resize(150, 18);
    editor.show();
    // A QRect made from two points includes both corners, so this is 156 by 22 for an editor of
    // 150 by 18. The combo reaches 4 pixels beyond the left edge and 2 beyond the right, the top
    // and the bottom.
    EXPECT_EQ(editor.getComboBox()->geometry(), QRect(QPoint(-4, -2), QPoint(151, 19)));
    // Focus given to the editor goes on to its list, which is also the list the combo itself uses,
    // so keys reach the entries directly.
    EXPECT_EQ(editor.focusProxy(), editor.getListBox());
    EXPECT_EQ(editor.getComboBox()->listBox(), editor.getListBox());
    EXPECT_EQ(editor.getListBox()->objectName(), QStringLiteral("ParameterItemComboBoxListBox"));
}

namespace {

// Stand-ins named after the styles whose arrow the support corrects.
class QWindowsVistaStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Q_OBJECT gives the class a meta-object name of its own; without it className() would say
    // QProxyStyle. The drawing comes from Fusion, as with the plain style in the test, so
    // differences in the arrow stem from the correction alone.
    QWindowsVistaStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
};

class QWindowsXPStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QWindowsXPStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
};

// Searches all widgets of the application, hidden ones included. Null means that no such combo
// exists, which the lifetime test relies on.
QWidget* fakeCombo()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QStringLiteral("fakeCombo"))
            return widget;
    return nullptr;
}

} // namespace

TEST(ParameterItemComboBoxSupport, ArrowSitsAtTheCellsRightEdgeWithTheStylesCorrection)
{
    kvo::test::TempDir dir;
    ParameterItemComboBoxSupport support;
    QWidget* combo = fakeCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isVisible());

    const QRect cell(0, 0, 120, 20);
    QProxyStyle plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QWindowsVistaStyle vista;
    QWindowsXPStyle xp;
    const struct
    {
        QStyle* style;
        int narrower;
        // Compared with the loss in height, not with a shift of the top edge, which stays at 0.
        int lower;
    } cases[] = {{&plain, 0, 0}, {&vista, 3, 4}, {&xp, 2, 2}};
    for (const auto& c : cases) {
        combo->setStyle(c.style);
        const QRect styleArrow = support.computeArrowRect(cell);
        // Kept as a copy, because computeArrowRect is called again below under another style.
        const QRect drawn = support.getArrowRect();
        EXPECT_EQ(drawn.width(), styleArrow.width()) << c.style->metaObject()->className();
        // QRect::right() is the last column inside the rectangle. In a cell of 120 it is 118, so
        // column 119 stays free.
        EXPECT_EQ(drawn.right(), cell.width() - 2);
        EXPECT_EQ(drawn.top(), 0);
        EXPECT_EQ(support.getArrowWidth(), drawn.width());
        combo->setStyle(&plain);
        const QRect uncorrected = support.computeArrowRect(cell);
        EXPECT_EQ(uncorrected.width() - drawn.width(), c.narrower) << c.style->metaObject()->className();
        EXPECT_EQ(uncorrected.height() - drawn.height(), c.lower) << c.style->metaObject()->className();
    }
    // A widget does not own the style it is given. The styles are destroyed before support, which
    // was declared first, so the combo has to let go of them here.
    combo->setStyle(nullptr);
}

TEST(ParameterItemComboBoxSupport, TheHiddenComboLivesFromTheFirstInstanceToTheLast)
{
    kvo::test::TempDir dir;
    EXPECT_EQ(fakeCombo(), nullptr);
    {
        // Held by pointer so that it can end before second does; by scope alone it would go last.
        // The combo must survive that and vanish only with the remaining instance.
        auto first = std::make_unique<ParameterItemComboBoxSupport>();
        ParameterItemComboBoxSupport second;
        EXPECT_NE(fakeCombo(), nullptr);
        first.reset();
        EXPECT_NE(fakeCombo(), nullptr);
        EXPECT_TRUE(second.isOnArrow(second.getArrowRect().center()));
        EXPECT_FALSE(second.isOnArrow(QPoint(0, 0)));
    }
    EXPECT_EQ(fakeCombo(), nullptr);
}

TEST(ParameterItemComboBoxSupport, PaintsTheArrowOfTheStyleIntoTheCell)
{
    kvo::test::TempDir dir;
    ParameterItemComboBoxSupport support;
    QImage cell(120, 20, QImage::Format_ARGB32);
    // Marks the untouched pixels, so whatever differs afterwards was painted by the call.
    cell.fill(Qt::magenta);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&cell);
        support.paintArrow(painter, QRect(0, 0, 120, 20));
    }
    const QRect arrow = support.getArrowRect();
    int changed = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixelColor(x, y) != QColor(Qt::magenta)) {
                EXPECT_TRUE(arrow.contains(x, y)) << x << "," << y;
                ++changed;
            }
    // Without this check, a call that painted nothing would pass the loop above.
    EXPECT_GT(changed, 0);
}

#include "parameteritemcombobox_test.moc"
