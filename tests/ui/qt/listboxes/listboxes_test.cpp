/*
 * Drives list boxes, a combo box and check items in a list view as real widgets, and checks them
 * by their state or by the pixels they paint. Input is sent straight to the widget with sendEvent,
 * and processEvents then lets posted work such as layout and popups finish before anything is
 * measured. The combo tests find the drop-down through popupOf, and the check item tests share
 * CheckListFixture. AppSettings puts back the application-wide strut and layout direction, so a
 * test that changes them does not affect the next one. The painting tests draw into a white QImage
 * and end the painter before reading pixels.
 */
#include "kvo/base/array/array.h"
#include "kvo/ui/qt/compat/q3listbox.h"
#include "kvo/ui/qt/listboxes/listbox.h"
#include "kvo/ui/qt/listboxes/listboxitems.h"
#include "kvo/ui/qt/listboxes/qt3checklistitem.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "kvo/ui/qt/listview/qt3listview.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/uid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using kvo::base::Array;
using kvo::ui::qt::ListBox;
using kvo::ui::qt::ListBoxSeparatorItem;
using kvo::ui::qt::ListBoxText;
using kvo::ui::qt::Q3CheckListItem;
using kvo::ui::qt::Qt3CheckListItem;
using kvo::ui::qt::Qt3ComboBox;
using kvo::ui::qt::Qt3ListView;
using kvo::ui::qt::Qt3ListViewItem;

namespace {

void processEvents()
{
    // Handling one event may post others, for instance a layout that then asks for a repaint, so a
    // single pass would not be enough to settle the widgets.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

// The point is in the target's own coordinates. For a list that means passing the viewport,
// because item rectangles are relative to it. sendEvent delivers at once and does not take the
// event over, so both events can live on the stack.
void click(QWidget* target, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The buttons argument holds what is still down after the event, hence NoButton for the
    // release although LeftButton caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Sets the application's global strut and layout direction while it lives.
class AppSettings
{
public:
    // Only remembers the present values. The test makes its changes after constructing this
    // object.
    AppSettings() : m_strut(QApplication::globalStrut()), m_direction(QApplication::layoutDirection()) {}
    // Runs as well when a failed ASSERT leaves the test early, which a reset at the end of the
    // test body would not.
    ~AppSettings()
    {
        QApplication::setGlobalStrut(m_strut);
        QApplication::setLayoutDirection(m_direction);
    }

private:
    QSize m_strut;
    Qt::LayoutDirection m_direction;
};

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The combo has no parent, so the returned pointer is its sole owner. It is shown and settled here
// because the tests compare the popup with the combo's place on screen.
std::unique_ptr<Qt3ComboBox> newCombo(const QRect& geometry)
{
    auto combo = std::make_unique<Qt3ComboBox>(nullptr, "combo");
    combo->setGeometry(geometry);
    combo->show();
    processEvents();
    return combo;
}

// window() gives the topmost widget around the list box, so the tests reach the popup without
// knowing how it is nested.
QWidget* popupOf(Qt3ComboBox& combo)
{
    return combo.listBox()->window();
}

} // namespace

// Read-only is expressed by disabling the widget, and it has to take an open list down as well.
// The text with a euro sign checks that characters outside Latin-1 survive the wide string round
// trip.
TEST(Qt3ComboBoxTest, ReadOnlyIsDisabledAndClosesTheOpenList)
{
    auto combo = newCombo(QRect(50, 50, 120, 24));
    combo->insertItem(L"one", -1);
    combo->insertItem(L"two €", -1);
    EXPECT_EQ(combo->getUid(), 0xA001Fu);
    combo->showPopup();
    processEvents();
    // Without this check the later expectation of a hidden popup would also hold for a list that
    // had not opened.
    ASSERT_TRUE(popupOf(*combo)->isVisible());

    combo->setReadOnly(true);
    processEvents();
    EXPECT_TRUE(combo->isReadOnly());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(popupOf(*combo)->isVisible());

    combo->setReadOnly(false);
    EXPECT_TRUE(combo->isEnabled());
    combo->setCurrentText(std::wstring(L"two €"));
    EXPECT_EQ(combo->getCurrentText(), L"two €");
}

// The item widths depend on the font, so the branch is chosen by the measured maxItemWidth and not
// by the case's name. Each width is tried in both layout directions.
TEST(Qt3ComboBoxTest, PopupWidensToItsLongestItemWithinTheScreen)
{
    const QRect area = availableArea();
    struct Case {
        const char* name;
        int characters;
        Qt::LayoutDirection direction;
    };
    for (const Case& c : {Case{"short", 2, Qt::LeftToRight}, Case{"medium", 40, Qt::LeftToRight},
                          Case{"huge", 400, Qt::LeftToRight}, Case{"short", 2, Qt::RightToLeft},
                          Case{"medium", 40, Qt::RightToLeft}, Case{"huge", 400, Qt::RightToLeft}}) {
        SCOPED_TRACE(std::string(c.name) + (c.direction == Qt::RightToLeft ? " rtl" : " ltr"));
        // Declared before the combo, so the combo is destroyed first and the old direction returns
        // after that.
        AppSettings settings;
        QApplication::setLayoutDirection(c.direction);
        // Near the edge the list grows towards, so that it has to be kept on screen.
        const int width = 150;
        // With an area from x = 0 to 799, left to right gives 799 - 150 - 20 = 629, leaving about
        // 20 pixels on the right. Right to left mirrors this with 20 pixels on the left.
        const int x = c.direction == Qt::LeftToRight ? area.right() - width - 20 : area.left() + 20;
        auto combo = newCombo(QRect(x, area.top() + 40, width, 24));
        combo->insertItem(L"ab", -1);
        combo->insertItem(std::wstring(size_t(c.characters), L'W'), -1);
        combo->showPopup();
        processEvents();
        const QWidget* popup = popupOf(*combo);
        ASSERT_TRUE(popup->isVisible());
        const QRect shown = popup->geometry();
        const int wanted = combo->listBox()->maxItemWidth();
        // Three outcomes: the items fit and the popup stays about as wide as the combo, the popup
        // grows until its contents hold the longest item, or it takes the whole width of the
        // screen area.
        if (wanted <= width) {
            EXPECT_LE(shown.width(), width + 4);
        } else if (wanted < area.width() - 20) {
            EXPECT_GE(combo->listBox()->contentsRect().width(), wanted);
        } else {
            EXPECT_EQ(shown.width(), area.width());
        }
        // The offscreen platform keeps a window's 2-pixel frame on the screen.
        EXPECT_TRUE(area.adjusted(0, 0, 2, 0).contains(shown)) << shown.x() << "," << shown.width();
        EXPECT_LE(shown.width(), area.width());
        combo->hidePopup();
    }
}

// Covers both directions of the stored state: the order of the two entries when writing, and when
// reading the handling of negative and absent values.
TEST(ListBoxTest, StoresTopItemThenCurrentItemAndIgnoresNegativeIndexes)
{
    ListBox box(nullptr, "box");
    // So low that the eight items do not all fit, otherwise no item but the first could be at the
    // top.
    box.resize(200, 60);
    box.insertStringList(std::list<std::wstring>{L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"}, 0);
    box.show();
    processEvents();
    box.setCurrentItem(5);

    Array stored;
    box.fillArray(stored);
    ASSERT_EQ(stored.getSize(), 2u);
    EXPECT_EQ(stored.getId(0), L"topItem");
    EXPECT_EQ(stored.getId(1), L"currentItem");
    EXPECT_EQ(stored.getInt(L"currentItem"), 5);

    struct Case {
        int current;
        int expected;
    };
    // Every case starts from item 5, so -1 is seen to be ignored by the 5 that remains, while 2
    // and 7 replace it. 7 is the last valid index of eight items.
    for (const Case& c : {Case{2, 2}, Case{-1, 5}, Case{7, 7}}) {
        SCOPED_TRACE(c.current);
        box.setCurrentItem(5);
        Array restored;
        // A top item of -1 must be ignored too, which leaves the current item as the only value
        // under test.
        restored.addInt(L"topItem", -1, kvo::Iid::none());
        restored.addInt(L"currentItem", c.current, kvo::Iid::none());
        box.fromArray(restored, false);
        EXPECT_EQ(box.currentItem(), c.expected);
    }
    // This array has no currentItem entry, so a partial state must be accepted. Item 3 can be at
    // the top only if at most five rows fit, which the small height provides.
    Array top;
    top.addInt(L"topItem", 3, kvo::Iid::none());
    box.fromArray(top, false);
    processEvents();
    EXPECT_EQ(box.topItem(), 3);
}

// The third constructor argument or the second pointer names the item to insert after. Inserting
// second after text pushes the separator down, giving text, second, separator, plain at rows 0 to
// 3.
TEST(ListBoxTest, ItemsKeepTheirTypesAndWideTexts)
{
    ListBox box(nullptr, "box");
    auto* text = new ListBoxText(&box, L"Größe €");
    auto* separator = new ListBoxSeparatorItem(&box, text, 0, 2);
    auto* plain = new kvo::ui::qt::ListBoxItem(&box, separator);
    auto* second = new ListBoxText(&box, L"after", text);
    // The rtti values tell the item classes apart, so each class must keep its own number.
    EXPECT_EQ(text->rtti(), 2003);
    EXPECT_EQ(separator->rtti(), 2002);
    EXPECT_EQ(plain->rtti(), 2001);
    EXPECT_EQ(box.index(second), 1);
    EXPECT_EQ(box.index(separator), 2);
    EXPECT_EQ(text->text(), QString::fromUtf8("Größe €"));
    EXPECT_EQ(box.getUid(), 0xA0008u);
}

// The expected heights match the larger of the strut and the thickness plus 2: 5 + 2 = 7 is raised
// to 16, and 20 + 2 = 22 exceeds the strut and stays.
TEST(ListBoxTest, SeparatorIsNotSelectableAndAtLeastTheStrutHigh)
{
    AppSettings settings;
    QApplication::setGlobalStrut(QSize(0, 16));
    ListBox box(nullptr, "box");
    box.resize(200, 200);
    box.setSelectionMode(QAbstractItemView::SingleSelection);
    // No predecessor puts this one first. The others are chained after it, so the text ends up in
    // row 2, which the click below relies on.
    auto* thin = new ListBoxSeparatorItem(&box, nullptr, 0, 5);
    auto* thick = new ListBoxSeparatorItem(&box, thin, 0, 20);
    new ListBoxText(&box, L"text", thick);
    EXPECT_EQ(thin->height(&box), 16);
    EXPECT_EQ(thick->height(&box), 22);
    EXPECT_FALSE(thin->isSelectable());
    box.show();
    processEvents();
    // The view must lay the row out with the height the item reports.
    EXPECT_EQ(box.visualItemRect(thick).height(), 22);

    click(box.viewport(), box.visualItemRect(thin).center());
    processEvents();
    EXPECT_FALSE(thin->isSelected());
    // Shows that the same kind of click does select a normal item, so the separator staying
    // unselected is not due to a click that went astray.
    click(box.viewport(), box.visualItemRect(box.item(2)).center());
    EXPECT_TRUE(box.item(2)->isSelected());
}

namespace {

// Exposes the painter of a separator.
class PaintedSeparator : public ListBoxSeparatorItem
{
public:
    using ListBoxSeparatorItem::ListBoxSeparatorItem;
    using ListBoxSeparatorItem::paint;
};

} // namespace

// Samples single pixels per style. The strut of 16 sets the height, and a thickness of 4 is
// centred: (16 - 4) / 2 = 6 is the first row and 9 the last.
TEST(ListBoxTest, SeparatorStylesDrawTheirLinesAndRectangles)
{
    // Height 16, thickness 4: the lines lie at rows 6 to 9.
    struct Case {
        int style;
        std::vector<QPoint> dark;
        std::vector<QPoint> light;
    };
    // Style 0 fills the rows from x = 0, style 1 draws only the first and last row, style 2 an
    // outline beginning at x = 2, style 3 the same rectangle filled, and style 4 nothing.
    const std::vector<Case> cases = {
        {0, {{10, 6}, {10, 7}, {10, 8}, {10, 9}, {0, 6}}, {{10, 5}, {10, 10}}},
        {1, {{10, 6}, {10, 9}}, {{10, 7}, {10, 8}, {10, 5}}},
        {2, {{2, 7}, {10, 6}, {10, 9}}, {{10, 7}, {1, 7}, {10, 5}}},
        {3, {{2, 7}, {10, 6}, {10, 7}, {10, 9}}, {{1, 7}, {10, 5}, {10, 10}}},
        {4, {}, {{10, 6}, {10, 7}, {2, 7}}},
    };
    AppSettings settings;
    QApplication::setGlobalStrut(QSize(0, 16));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ListBox box(nullptr, "box");
        QPalette palette = box.palette();
        // The separator draws in the palette's text colour, so fixing it to black makes exact
        // pixel comparison possible under any desktop theme.
        palette.setColor(QPalette::Text, Qt::black);
        box.setPalette(palette);
        box.resize(120, 100);
        auto* separator = new PaintedSeparator(&box, nullptr, c.style, 4);
        QImage image(box.viewport()->width(), separator->height(&box), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            separator->paint(&painter);
        }
        for (const QPoint& at : c.dark)
            EXPECT_EQ(image.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
        for (const QPoint& at : c.light)
            EXPECT_EQ(image.pixelColor(at), QColor(Qt::white)) << at.x() << "," << at.y();
    }
}

namespace {

// A shown list view with a root item and one check box under it.
struct CheckListFixture {
    CheckListFixture()
    {
        view.addColumn(L"Name", 200);
        // A column of -1 switches sorting off, so the items stay where they were inserted.
        view.setSorting(-1);
        view.resize(300, 200);
        root = new Qt3ListViewItem(&view, nullptr, L"root");
        // The check item is laid out only while its parent is open; without this it would have no
        // rectangle to click.
        root->setOpen(true);
        item = new Qt3CheckListItem(root, Q3CheckListItem::CheckBox);
        item->setText(0, std::wstring(L"check €"));
        view.show();
        processEvents();
    }

    // Aims 6 pixels into the cell at half its height, which lies on the check box. The position is
    // taken anew on each call, so it follows layout changes.
    QPoint indicator() const
    {
        const QRect cell = view.itemRect(item);
        return cell.topLeft() + QPoint(6, cell.height() / 2);
    }

    Qt3ListView view{nullptr};
    Qt3ListViewItem* root;
    Qt3CheckListItem* item;
};

} // namespace

// The item takes its read-only state from the view. While that is set, neither a click nor setOn
// may change the check mark.
TEST(Qt3CheckListItemTest, ReadOnlyKeepsItsStateAgainstClicksAndCalls)
{
    CheckListFixture fixture;
    Qt3CheckListItem* item = fixture.item;
    EXPECT_EQ(item->rtti(), 1001);
    EXPECT_EQ(item->getUid(), 0xA001Au);
    EXPECT_TRUE(kvo::ui::qt::isSubclassOf(item, kvo::ui::qt::Uid::Qt3CheckListItem));
    EXPECT_EQ(item->getText(0), L"check €");

    // Turning the item on first proves that the point hits the check box; the same click later has
    // no effect only because of read-only.
    click(fixture.view.viewport(), fixture.indicator());
    EXPECT_TRUE(item->isOn());
    fixture.view.setReadOnly(true);
    EXPECT_TRUE(item->isReadOnly());
    click(fixture.view.viewport(), fixture.indicator());
    EXPECT_TRUE(item->isOn());
    item->setOn(false);
    EXPECT_TRUE(item->isOn());
    fixture.view.setReadOnly(false);
    item->setOn(false);
    EXPECT_FALSE(item->isOn());
}

// Active and disabled text get different colours in a palette handed to the paint call, so the
// colour found in the image tells which group was used.
TEST(Qt3CheckListItemTest, ReadOnlyTextIsDrawnInTheDisabledTextColour)
{
    CheckListFixture fixture;
    QPalette palette = fixture.view.palette();
    palette.setColor(QPalette::Active, QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::red);
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        fixture.view.setReadOnly(readOnly);
        // A selected item would be drawn in the highlight colours, and neither blue nor red text
        // would be found.
        fixture.view.clearSelection();
        QImage image(200, fixture.item->height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(fixture.view.font());
            fixture.item->paintCheckListCell(&painter, palette, 0, 200, Qt::AlignLeft | Qt::AlignVCenter);
        }
        int red = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Starts at x = 30 to leave out the check box, whose colours come from the style.
            for (int x = 30; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // The limits accept nearly pure colour only. Red blended half with white is about
                // (255, 128, 128) and is not counted, while the core of a stroke is.
                red += colour.red() > 200 && colour.blue() < 60 ? 1 : 0;
                blue += colour.blue() > 200 && colour.red() < 60 ? 1 : 0;
            }
        }
        EXPECT_EQ(red > 0, readOnly);
        EXPECT_EQ(blue > 0, !readOnly);
    }
}

TEST(Qt3CheckListItemTest, RenameStartsOnlyInAWritableListView)
{
    CheckListFixture fixture;
    fixture.item->setRenameEnabled(0, true);
    fixture.view.setCurrentItem(fixture.item);
    // Read-only comes first, because the writable round leaves an editor open that would spoil a
    // later check for none.
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        fixture.view.setReadOnly(readOnly);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(&fixture.view, &press);
        processEvents();
        EXPECT_EQ(fixture.item->isRenaming(), !readOnly);
        EXPECT_EQ(fixture.view.isRenaming(), !readOnly);
    }
    fixture.item->cancelRename(0);
    EXPECT_FALSE(fixture.item->isRenaming());
}

// Red, blue and green stand for picture, text and border, so one scan of the image can tell the
// parts of the cell apart.
TEST(Qt3CheckListItemTest, CellsPutThePictureAfterTheIndicatorElideTheirTextAndDrawBorders)
{
    CheckListFixture fixture;
    Qt3CheckListItem* item = fixture.item;
    const QColor border(0, 255, 0);
    QPalette palette = fixture.view.palette();
    palette.setColor(QPalette::Active, QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Dark, border);
    QPixmap picture(12, 12);
    picture.fill(Qt::red);
    item->setPixmap(0, picture);
    item->setBorder(kvo::ui::qt::ListViewItemBorder::Automatic);
    // 200 letters cannot fit into 160 pixels, so the text has to be elided.
    item->setText(0, std::wstring(200, L'w'));
    fixture.view.clearSelection();
    const int width = 160;
    const int height = item->height();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(fixture.view.font());
        item->paintCheckListCell(&painter, palette, 0, width, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The start values lie outside the image. If no red pixel is found, lastRed - firstRed is -1 -
    // 160 and the width check below fails.
    int firstRed = width;
    int lastRed = -1;
    int firstBlue = width;
    // Leaves out the first and last row and the last column, where border lines may run.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 0; x < width - 1; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == QColor(Qt::red)) {
                firstRed = std::min(firstRed, x);
                lastRed = std::max(lastRed, x);
            }
            if (colour.blue() > 150 && colour.red() < 100 && colour.green() < 100)
                firstBlue = std::min(firstBlue, x);
        }
    }
    // The check box width depends on the style, so it is asked for. With 13 pixels, for example,
    // the picture may begin at x = 16 at the earliest.
    const int indicator = fixture.view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &fixture.view);
    EXPECT_GE(firstRed, 3 + indicator) << "the picture lies beside the check box";
    EXPECT_EQ(lastRed - firstRed, picture.width() - 1);
    EXPECT_GT(firstBlue, lastRed) << "the text starts after the picture";
    EXPECT_LT(firstBlue, width);
    EXPECT_TRUE(item->isElided(0));
    EXPECT_NE(item->getDisplayText(0), item->getText(0));
    // One column, nothing below: the automatic border closes the cell right and at the bottom.
    EXPECT_EQ(image.pixelColor(width - 1, height / 2), border);
    EXPECT_EQ(image.pixelColor(width / 2, height - 1), border);

    // A text that fits is drawn whole.
    item->setText(0, std::wstring(L"w"));
    // Only the item's elision state is read after this paint, not the pixels, so the image needs
    // no background.
    QImage again(width, height, QImage::Format_RGB32);
    {
        QPainter painter(&again);
        painter.setFont(fixture.view.font());
        item->paintCheckListCell(&painter, palette, 0, width, Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_FALSE(item->isElided(0));
}
