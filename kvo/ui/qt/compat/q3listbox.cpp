/*
 * Gives a list widget the older list-box interface, with items that can measure and paint
 * themselves. The delegate connects the two: for each cell it finds the item by row, asks it for
 * its size and, if it does its own highlighting, lets it paint. Items reach the list either
 * through their constructor or through insertStringList, and the list widget owns them from then
 * on. The width methods ask the items in turn, and an item may ask the list back while it is
 * measured.
 */
#include "kvo/ui/qt/compat/q3listbox.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/compat/cellpainting.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

// Hands painting and size of every cell to its item.
class Q3ListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit Q3ListBoxDelegate(Q3ListBox* listBox) : QStyledItemDelegate(listBox), m_listBox(listBox) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* item = dynamic_cast<Q3ListBoxItem*>(m_listBox->item(index.row()));
        // Only items with custom highlighting paint themselves. The rest get the styled painting,
        // with its selection and focus, although their size still comes from the item.
        if (!item || !item->customHighlighting()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        paintInCell(painter, option.rect, KVO_HERE(FNC_paint, CLS_Q3ListBox), [&] {
            // The origin already lies at the cell's corner, so the clip starts at 0, 0 and keeps
            // the item from painting over its neighbours.
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            item->paint(painter);
        });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* item = dynamic_cast<Q3ListBoxItem*>(m_listBox->item(index.row()));
        if (!item)
            return QStyledItemDelegate::sizeHint(option, index);
        return QSize(item->width(m_listBox), item->height(m_listBox));
    }

private:
    Q3ListBox* m_listBox;
};

Q3ListBoxItem::Q3ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after, int rtti) : QListWidgetItem(nullptr, rtti)
{
    // Without a list box the item belongs to nobody until it is inserted; insertStringList relies
    // on this to choose the row itself.
    if (!listBox)
        return;
    // An item after row 2 goes to row 3. If the given item is not in this list, row answers -1 and
    // the new one lands at the top.
    const int row = after ? listBox->row(after) + 1 : listBox->count();
    listBox->insertItem(row, this);
}

Q3ListBoxItem::~Q3ListBoxItem() = default;

int Q3ListBoxItem::height(const Q3ListBox* listBox) const
{
    const QFontMetrics metrics(listBox ? listBox->font() : QApplication::font());
    return std::max(metrics.lineSpacing() + 2, QApplication::globalStrut().height());
}

int Q3ListBoxItem::width(const Q3ListBox* listBox) const
{
    const QFontMetrics metrics(listBox ? listBox->font() : QApplication::font());
    // The 6 pixels leave 3 on either side of the text, matching the offset of 3 at which paint
    // starts it.
    return std::max(metrics.horizontalAdvance(text()) + 6, QApplication::globalStrut().width());
}

Q3ListBox* Q3ListBoxItem::listBox() const
{
    return qobject_cast<Q3ListBox*>(listWidget());
}

void Q3ListBoxItem::setSelectable(bool selectable)
{
    setFlags(selectable ? flags() | Qt::ItemIsSelectable : flags() & ~Qt::ItemIsSelectable);
}

bool Q3ListBoxItem::isSelectable() const
{
    return flags() & Qt::ItemIsSelectable;
}

void Q3ListBoxItem::paint(QPainter* painter)
{
    painter->drawText(3, 0, width(listBox()), height(listBox()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

Q3ListBoxText::Q3ListBoxText(Q3ListBox* listBox, const QString& text, Q3ListBoxItem* after, int rtti)
    : Q3ListBoxItem(listBox, after, rtti)
{
    setText(text);
}

Q3ListBox::Q3ListBox(QWidget* parent, const char* name, Qt::WindowFlags flags) : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name ? name : ""));
    setWindowFlags(windowFlags() | flags);
    setItemDelegate(new Q3ListBoxDelegate(this));
}

Q3ListBox::~Q3ListBox() = default;

void Q3ListBox::insertStringList(const QStringList& texts, int index)
{
    // An index past the end is treated like a negative one and appends.
    if (index < 0 || index > count())
        index = count();
    for (const QString& text : texts) {
        auto* inserted = new Q3ListBoxText(nullptr, text);
        // Advancing the index keeps the order of the texts: two texts inserted at 2 take rows 2
        // and 3.
        insertItem(index++, inserted);
    }
}

Q3ListBoxItem* Q3ListBox::item(int index) const
{
    // Null for a row out of range and also for a plain list-widget item that is not a
    // Q3ListBoxItem.
    return dynamic_cast<Q3ListBoxItem*>(QListWidget::item(index));
}

int Q3ListBox::index(const Q3ListBoxItem* item) const
{
    return item ? row(item) : -1;
}

int Q3ListBox::topItem() const
{
    if (count() == 0)
        return -1;
    // Probes just inside the viewport's corner; if no item lies there, row 0 stands in.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void Q3ListBox::setTopItem(int index)
{
    if (index >= 0 && index < count())
        scrollToItem(QListWidget::item(index), QAbstractItemView::PositionAtTop);
}

void Q3ListBox::setCurrentItem(int index)
{
    // An index out of range leaves the current item alone, so -1 does not clear it.
    if (index >= 0 && index < count())
        setCurrentRow(index);
}

int Q3ListBox::maxItemWidth() const
{
    // An item as wide as the contents (a separator) asks for the contents width while it is measured.
    if (m_measuring)
        return 0;
    // While this is set, a nested call through contentsWidth gets 0 and so falls back to the
    // viewport's width, which ends the recursion.
    m_measuring = true;
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        if (const Q3ListBoxItem* listItem = item(row))
            widest = std::max(widest, listItem->width(this));
    m_measuring = false;
    return widest;
}

int Q3ListBox::contentsWidth() const
{
    // At least the visible width: items up to 80 wide in a viewport of 200 give 200.
    return std::max(maxItemWidth(), viewport()->width());
}

} // namespace kvo::ui::qt
