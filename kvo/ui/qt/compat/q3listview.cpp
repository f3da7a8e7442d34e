/*
 * Keeps the interface of an older list view on top of a tree widget: each item paints, compares
 * and renames itself, and the view and its delegate turn Qt's calls into calls on the item.
 * Insertions and text changes widen the columns at once but only queue a sort, so many changes end
 * in one pass. A rename runs from startRename through beginRename to the line edit, then either to
 * okRename by way of the delegate's setModelData or to cancelRename by way of closeEditor. The
 * view remembers a few items between events, and forgetItem has to drop them before an item leaves
 * the tree.
 */
#include "kvo/ui/qt/compat/q3listview.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/compat/cellpainting.h"
#include "kvo/ui/qt/compat/keyboardmenu.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

// Hands the painting of every cell to its item and edits renamed texts in a line edit.
class Q3ListViewDelegate : public QStyledItemDelegate
{
public:
    explicit Q3ListViewDelegate(Q3ListView* view) : QStyledItemDelegate(view), m_view(view) {}

    // Items of other kinds are left to Qt's own painting. For the rest, only the width of the cell
    // is passed on, since paintCell draws relative to the cell's corner.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q3ListViewItem* item = Q3ListView::toItem(m_view->itemFromIndex(index));
        if (!item) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        paintInCell(painter, option.rect, KVO_HERE(FNC_paintCell, CLS_Q3ListView), [&] {
            painter->setFont(option.font);
            int alignment = item->textAlignment(index.column());
            // Zero means that no alignment was set for the column, so the text goes left and is
            // centred vertically.
            if (alignment == 0)
                alignment = Qt::AlignLeft | Qt::AlignVCenter;
            item->paintCell(painter, option.palette, index.column(), option.rect.width(), alignment);
        });
    }

    // The widest line decides the width, with a margin on either side. A picture adds its own
    // width and one more margin, but raises the height only when it is taller than the text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q3ListViewItem* item = Q3ListView::toItem(m_view->itemFromIndex(index));
        if (!item)
            return QStyledItemDelegate::sizeHint(option, index);
        const int margin = m_view->itemMargin();
        const QFontMetrics metrics(option.font);
        const QString text = item->text(index.column());
        const int lines = item->multiLinesEnabled() ? std::max(1, int(text.count('\n')) + 1) : 1;
        int width = 2 * margin;
        for (const QString& line : text.split('\n'))
            width = std::max(width, metrics.horizontalAdvance(line) + 2 * margin);
        // The extra 4 pixels match the gap paintCellBackground leaves above multi-line text. With
        // a font height of 15, a margin of 1 and three lines this gives 45 + 2 + 4 = 51.
        int height = metrics.height() * lines + 2 * margin + (lines > 1 ? 4 : 0);
        if (const QPixmap* pixmap = item->pixmap(index.column())) {
            width += pixmap->width() + margin;
            height = std::max(height, pixmap->height() + 2 * margin);
        }
        return QSize(width, height);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }

    // The editor starts from the stored display text, not from what an override of text() would
    // answer.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::DisplayRole).toString());
    }

    // Nothing is written to the model here. The text is left in m_renameText and okRename stores
    // it, so an override can check or refuse it. Without a rename under way, or for another
    // column, the text is ignored.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        Q3ListViewItem* item = m_view->m_renameItem;
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!item || !line || index.column() != m_view->m_renameColumn)
            return;
        m_view->m_renameText = line->text();
        // Qt calls this, so an exception from an override is logged here instead of passing
        // through Qt's code.
        try {
            item->okRename(index.column());
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_okRename, CLS_Q3ListView));
        }
    }

private:
    Q3ListView* m_view;
};

namespace {

// Must equal the number of label parameters of the constructor, which fills an array of this size.
constexpr int MaximumLabels = 8;

} // namespace

// With a null parent the item stays outside any view and belongs to the caller; otherwise the tree
// owns it.
Q3ListViewItem::Q3ListViewItem(Q3ListView* parent, int rtti) : QTreeWidgetItem(rtti)
{
    if (parent)
        parent->insertItem(this);
}

Q3ListViewItem::Q3ListViewItem(Q3ListViewItem* parent, int rtti) : QTreeWidgetItem(rtti)
{
    if (parent)
        parent->insertItem(this);
}

Q3ListViewItem::Q3ListViewItem(Q3ListView* parent, Q3ListViewItem* after, const QString& label1, const QString& label2,
                               const QString& label3, const QString& label4, const QString& label5,
                               const QString& label6, const QString& label7, const QString& label8, int rtti)
    : QTreeWidgetItem(rtti)
{
    const QString labels[MaximumLabels] = {label1, label2, label3, label4, label5, label6, label7, label8};
    // Only null labels are skipped; an empty but non-null one is stored as a text.
    for (int column = 0; column < MaximumLabels; ++column)
        if (!labels[column].isNull())
            QTreeWidgetItem::setText(column, labels[column]);
    if (!parent)
        return;
    // The new item follows after only if that is a top-level item of this same view; otherwise it
    // becomes the first. With after at index 2 the new item gets index 3. The base class's
    // parent() is asked because the one declared here answers null for a parent of another kind.
    const int index = after && after->treeWidget() == parent && !after->QTreeWidgetItem::parent()
                          ? parent->indexOfTopLevelItem(after) + 1
                          : 0;
    parent->insertTopLevelItem(index, this);
    parent->adjustMaximumColumns();
    parent->scheduleSort();
}

// Has to happen before the base destructor detaches the item and deletes its children: forgetItem
// finds remembered items below this one by walking up their parent links.
Q3ListViewItem::~Q3ListViewItem()
{
    if (Q3ListView* view = listView())
        view->forgetItem(this);
}

QString Q3ListViewItem::text(int column) const
{
    return QTreeWidgetItem::text(column);
}

// Outside a view the text is only stored; widening and sorting then wait until the item is
// inserted.
void Q3ListViewItem::setText(int column, const QString& text)
{
    QTreeWidgetItem::setText(column, text);
    if (Q3ListView* view = listView()) {
        view->adjustMaximumColumns();
        view->scheduleSort();
    }
}

// The pointer leads into m_pixmaps, so it must not be kept across a setPixmap call, which can move
// the storage, nor beyond the item's life. A null pixmap counts as no picture.
const QPixmap* Q3ListViewItem::pixmap(int column) const
{
    if (column < 0 || size_t(column) >= m_pixmaps.size() || m_pixmaps[size_t(column)].isNull())
        return nullptr;
    return &m_pixmaps[size_t(column)];
}

void Q3ListViewItem::setPixmap(int column, const QPixmap& pixmap)
{
    if (column < 0)
        return;
    // Grows on demand: setting column 3 of an item without pictures makes four entries, the first
    // three null.
    if (size_t(column) >= m_pixmaps.size())
        m_pixmaps.resize(size_t(column) + 1);
    m_pixmaps[size_t(column)] = pixmap;
    // The pictures live outside the data Qt keeps for the item, so Qt has to be told of the change
    // explicitly.
    emitDataChanged();
    if (Q3ListView* view = listView())
        view->adjustMaximumColumns();
}

// Reduces the locale's result to -1, 0 or 1 and ignores the direction. The other item must not be
// null.
int Q3ListViewItem::compare(Q3ListViewItem* other, int column, bool) const
{
    const int result = text(column).localeAwareCompare(other->text(column));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// This is how sortItems reaches compare. Qt applies the descending order itself, so compare should
// not reverse its result; the direction is passed along just for overrides that need to know it.
bool Q3ListViewItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* item = dynamic_cast<const Q3ListViewItem*>(&other);
    const Q3ListView* view = listView();
    if (!item || !view)
        return QTreeWidgetItem::operator<(other);
    try {
        return compare(const_cast<Q3ListViewItem*>(item), view->m_sortColumn, view->m_ascending) < 0;
    } catch (...) {
        // Sorting runs inside Qt; an item that cannot compare sorts as equal.
        logCurrentException(KVO_HERE(FNC_compare, CLS_Q3ListView));
        return false;
    }
}

bool Q3ListViewItem::isDrawnDisabled() const
{
    // A disabled view draws all its cells disabled, as Qt 3 did.
    const Q3ListView* view = listView();
    return isDisabled() || (view && !view->isEnabled());
}

// In a cell 20 high with a margin of 1, a picture 16 high is drawn at y 2 when centred, 1 at the
// top and 3 at the bottom. Drawn from x 1 and 16 wide, it makes the text start at 1 + 16 + 1 = 18.
int Q3ListViewItem::paintCellPicture(QPainter* painter, int column, int left, int alignment) const
{
    const QPixmap* icon = pixmap(column);
    if (!icon)
        return left;
    const Q3ListView* view = listView();
    const int margin = view ? view->itemMargin() : 1;
    const int cellHeight = height();
    int top = (cellHeight - icon->height()) / 2;
    if (alignment & Qt::AlignTop)
        top = margin;
    else if (alignment & Qt::AlignBottom)
        top = cellHeight - icon->height() - margin;
    // QIcon supplies the greyed rendering of the picture for the disabled state.
    painter->drawPixmap(left, top, isDrawnDisabled() ? QIcon(*icon).pixmap(icon->size(), QIcon::Disabled) : *icon);
    return left + icon->width() + margin;
}

// Fills the whole cell first, then lays the highlight over it, so a selected cell with a
// translucent highlight brush still has a background below.
QRect Q3ListViewItem::paintCellBackground(QPainter* painter, const QPalette& palette, int column, int width,
                                          int alignment, bool withPicture)
{
    Q3ListView* view = listView();
    const int cellHeight = height();
    const int margin = view ? view->itemMargin() : 1;
    const QPalette::ColorGroup group = isDrawnDisabled() ? QPalette::Disabled : QPalette::Active;
    painter->fillRect(0, 0, width, cellHeight,
                      palette.brush(group, view ? view->viewport()->backgroundRole() : QPalette::Base));
    // Without allColumnsShowFocus only the first column shows the selection.
    const bool highlight = isSelected() && (column == 0 || (view && view->allColumnsShowFocus()));
    if (highlight)
        painter->fillRect(0, 0, width, cellHeight, palette.brush(group, QPalette::Highlight));
    painter->setPen(palette.color(group, highlight ? QPalette::HighlightedText : QPalette::Text));
    const int textLeft = withPicture ? paintCellPicture(painter, column, margin, alignment) : margin;
    // In a cell 100 wide with a margin of 1 and a picture 16 wide, the text starts at 18 and has
    // 100 - 1 - 18 = 81 pixels.
    return QRect(textLeft, multiLinesEnabled() ? 4 : 0, width - margin - textLeft, cellHeight);
}

// Answers false and leaves position untouched unless this very item is being activated by a click;
// activation by the space key therefore has no position. A click in the indentation gives a
// negative x.
bool Q3ListViewItem::activatedPos(QPoint& position) const
{
    const Q3ListView* view = listView();
    if (!view || view->m_activating != this)
        return false;
    position = view->m_activatedPos;
    return true;
}

void Q3ListViewItem::paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment)
{
    // Keeps the horizontal part of the alignment and replaces the vertical one. The picture moves
    // to the top as well, because the changed value is also passed to paintCellBackground.
    if (multiLinesEnabled())
        alignment = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    const QRect room = paintCellBackground(painter, palette, column, width, alignment);
    painter->drawText(room, alignment, text(column));
}

// Null for an item in no tree and also for one in a tree widget of another class, so callers have
// to check.
Q3ListView* Q3ListViewItem::listView() const
{
    return qobject_cast<Q3ListView*>(treeWidget());
}

// Hides the base class's parent(). Null can mean a top-level item or a parent of another kind,
// which is why the tree logic here asks QTreeWidgetItem::parent() instead.
Q3ListViewItem* Q3ListViewItem::parent() const
{
    return Q3ListView::toItem(QTreeWidgetItem::parent());
}

Q3ListViewItem* Q3ListViewItem::firstChild() const
{
    return childCount() > 0 ? Q3ListView::toItem(child(0)) : nullptr;
}

// Looks up the item's own index on each call, so walking a long list this way costs a search per
// step.
Q3ListViewItem* Q3ListViewItem::nextSibling() const
{
    const QTreeWidgetItem* up = QTreeWidgetItem::parent();
    if (up) {
        const int index = up->indexOfChild(const_cast<Q3ListViewItem*>(this));
        return index + 1 < up->childCount() ? Q3ListView::toItem(up->child(index + 1)) : nullptr;
    }
    QTreeWidget* view = treeWidget();
    if (!view)
        return nullptr;
    const int index = view->indexOfTopLevelItem(const_cast<Q3ListViewItem*>(this));
    return index + 1 < view->topLevelItemCount() ? Q3ListView::toItem(view->topLevelItem(index + 1)) : nullptr;
}

Q3ListViewItem* Q3ListViewItem::itemAbove() const
{
    QTreeWidget* view = treeWidget();
    return view ? Q3ListView::toItem(view->itemAbove(this)) : nullptr;
}

Q3ListViewItem* Q3ListViewItem::itemBelow() const
{
    QTreeWidget* view = treeWidget();
    return view ? Q3ListView::toItem(view->itemBelow(this)) : nullptr;
}

// A top-level item has depth 0, its grandchild depth 2.
int Q3ListViewItem::depth() const
{
    int depth = 0;
    for (const QTreeWidgetItem* up = QTreeWidgetItem::parent(); up; up = up->parent())
        ++depth;
    return depth;
}

int Q3ListViewItem::height() const
{
    Q3ListView* view = listView();
    return view ? view->visualItemRect(this).height() : 0;
}

// Widens the item's rectangle to the full viewport, so the indentation and the space after the
// last column are redrawn too. The painting itself happens later, from the event loop.
void Q3ListViewItem::repaint() const
{
    if (Q3ListView* view = listView()) {
        QRect rect = view->visualItemRect(this);
        rect.setLeft(0);
        rect.setRight(view->viewport()->width());
        view->viewport()->update(rect);
    }
}

void Q3ListViewItem::setOpen(bool open)
{
    setExpanded(open);
}

void Q3ListViewItem::insertItem(Q3ListViewItem* item)
{
    addChild(item);
    if (Q3ListView* view = listView()) {
        view->adjustMaximumColumns();
        view->scheduleSort();
    }
}

// After this the item belongs to the caller. An item that is not a direct child is left where it
// is, and what the view remembers about it stays as well.
void Q3ListViewItem::takeItem(Q3ListViewItem* item)
{
    // Items below a taken one leave the view without their destructors telling it.
    if (Q3ListView* view = listView(); view && item && item->QTreeWidgetItem::parent() == this)
        view->forgetItem(item);
    removeChild(item);
}

void Q3ListViewItem::setMultiLinesEnabled(bool enabled)
{
    m_multiLines = enabled;
    emitDataChanged();
}

void Q3ListViewItem::setRenameEnabled(int column, bool enabled)
{
    if (column < 0)
        return;
    if (size_t(column) >= m_renameEnabled.size())
        m_renameEnabled.resize(size_t(column) + 1, false);
    m_renameEnabled[size_t(column)] = enabled;
}

bool Q3ListViewItem::renameEnabled(int column) const
{
    return column >= 0 && size_t(column) < m_renameEnabled.size() && m_renameEnabled[size_t(column)];
}

void Q3ListViewItem::startRename(int column)
{
    if (!renameEnabled(column))
        return;
    if (Q3ListView* view = listView())
        view->beginRename(this, column);
}

// Works once per rename: a second call, or one for an item not being renamed, does nothing.
void Q3ListViewItem::okRename(int column)
{
    Q3ListView* view = listView();
    if (!view || view->m_renameItem != this)
        return;
    // Cleared before anything else, as closeEditor takes a rename item that is still set for a
    // cancelled edit. The text is copied because a receiver of the signal may start another
    // rename. Nothing of the item is touched after the signal.
    view->m_renameItem = nullptr;
    const QString text = view->m_renameText;
    setText(column, text);
    emit view->itemRenamed(this, column, text);
}

void Q3ListViewItem::cancelRename(int)
{
    Q3ListView* view = listView();
    if (view && view->m_renameItem == this)
        view->m_renameItem = nullptr;
}

Q3ListView::Q3ListView(QWidget* parent, const char* name, Qt::WindowFlags flags) : QTreeWidget(parent)
{
    if (flags)
        setWindowFlags(flags);
    if (name)
        setObjectName(QString::fromLatin1(name));
    // A tree widget starts with one column. Starting from none keeps the column indexes in step
    // with m_widthModes, which addColumn fills.
    setColumnCount(0);
    setRootIsDecorated(false);
    // Qt opens no editor by itself; editing starts through beginRename, which sets up the rename
    // state first.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setItemDelegate(new Q3ListViewDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Allows columns to be narrowed down to a width of 0.
    header()->setMinimumSectionSize(0);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    // Matches the initial values of m_sortColumn and m_ascending.
    header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(this, &QTreeWidget::currentItemChanged, this, &Q3ListView::onCurrentItemChanged);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &Q3ListView::onItemSelectionChanged);
    connect(header(), &QHeaderView::sectionClicked, this, &Q3ListView::onSectionClicked);
}

Q3ListView::~Q3ListView() = default;

int Q3ListView::addColumn(const QString& label, int width)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, label);
    // One entry per column, in column order. It has to be added before adjustMaximumColumns, which
    // goes by this vector.
    m_widthModes.push_back(width < 0 ? Maximum : Manual);
    if (width >= 0)
        setColumnWidth(column, width);
    else
        adjustMaximumColumns();
    return column;
}

QString Q3ListView::columnText(int column) const
{
    return headerItem()->text(column);
}

void Q3ListView::setColumnWidthMode(int column, WidthMode mode)
{
    if (column < 0 || size_t(column) >= m_widthModes.size())
        return;
    m_widthModes[size_t(column)] = mode;
    adjustMaximumColumns();
}

Q3ListView::WidthMode Q3ListView::columnWidthMode(int column) const
{
    return column >= 0 && size_t(column) < m_widthModes.size() ? m_widthModes[size_t(column)] : Manual;
}

// Columns only grow here: one 80 wide stays so for content of 60 and becomes 95 for content of 95.
// The header's size hint counts too, so the label fits even without items. Stretched columns are
// skipped, as the header sets their width.
void Q3ListView::adjustMaximumColumns()
{
    for (int column = 0; column < int(m_widthModes.size()); ++column) {
        if (m_widthModes[size_t(column)] != Maximum || header()->sectionResizeMode(column) == QHeaderView::Stretch)
            continue;
        const int content = std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
        if (content > columnWidth(column))
            setColumnWidth(column, content);
    }
}

// A negative column leaves the items in their present order and the indicator as it was. A column
// that does not exist yet is accepted, since sort() checks the range when it runs.
void Q3ListView::setSorting(int column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    if (column < 0)
        return;
    header()->setSortIndicator(column, sortOrder());
    scheduleSort();
}

void Q3ListView::scheduleSort()
{
    // Items are sorted once the current work is done: an item being made cannot compare yet.
    if (m_sortColumn < 0 || m_sortPending)
        return;
    // While a sort is pending further requests are dropped: a hundred insertions in a row lead to
    // one queued sort. With the view as the receiver, Qt discards the call if the view is
    // destroyed first.
    m_sortPending = true;
    QMetaObject::invokeMethod(this, [this]() { sort(); }, Qt::QueuedConnection);
}

// A click on the sorted column reverses the direction; any other column starts ascending.
void Q3ListView::onSectionClicked(int section)
{
    if (section == m_sortColumn)
        setSorting(section, !m_ascending);
    else
        setSorting(section, true);
}

Qt::SortOrder Q3ListView::sortOrder() const
{
    return m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
}

void Q3ListView::setShowSortIndicator(bool show)
{
    header()->setSortIndicatorShown(show);
}

bool Q3ListView::showSortIndicator() const
{
    return header()->isSortIndicatorShown();
}

void Q3ListView::sort()
{
    // Reset before the checks, so that a sort skipped for its column does not block later
    // requests. The column is checked again because it may have changed since the sort was queued.
    m_sortPending = false;
    if (m_sortColumn < 0 || m_sortColumn >= columnCount())
        return;
    sortItems(m_sortColumn, sortOrder());
    header()->setSortIndicator(m_sortColumn, sortOrder());
}

// Replaces what setStretchEnabled and setResizeEnabled set for single sections. Only the sections
// present now are touched by the loop.
void Q3ListView::setResizeMode(ResizeMode mode)
{
    for (int section = 0; section < header()->count(); ++section)
        header()->setSectionResizeMode(section,
                                       mode == AllColumns ? QHeaderView::Stretch : QHeaderView::Interactive);
    header()->setStretchLastSection(mode == LastColumn);
}

void Q3ListView::setStretchEnabled(bool enabled, int section)
{
    if (section >= 0 && section < header()->count())
        header()->setSectionResizeMode(section, enabled ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void Q3ListView::setResizeEnabled(bool enabled, int section)
{
    // A stretched section is left alone, because either of the other modes would end its
    // stretching.
    if (section >= 0 && section < header()->count() && header()->sectionResizeMode(section) != QHeaderView::Stretch)
        header()->setSectionResizeMode(section, enabled ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void Q3ListView::setClickEnabled(bool enabled, int)
{
    // Qt 5 headers are clickable as a whole only.
    header()->setSectionsClickable(enabled);
}

void Q3ListView::setMovingEnabled(bool enabled)
{
    header()->setSectionsMovable(enabled);
}

int Q3ListView::sectionAt(int x) const
{
    return header()->logicalIndexAt(x);
}

void Q3ListView::setAllColumnsShowFocus(bool enabled)
{
    m_allColumnsShowFocus = enabled;
    viewport()->update();
}

// Negative margins become 0. The row heights depend on the margin through sizeHint, so the items
// are laid out again.
void Q3ListView::setItemMargin(int margin)
{
    m_itemMargin = std::max(0, margin);
    doItemsLayout();
}

void Q3ListView::insertItem(Q3ListViewItem* item)
{
    addTopLevelItem(item);
    adjustMaximumColumns();
    scheduleSort();
}

// Handles top-level items only; one below another item has to be taken through its parent's
// takeItem. The taken item belongs to the caller afterwards.
void Q3ListView::takeItem(Q3ListViewItem* item)
{
    const int index = indexOfTopLevelItem(item);
    if (index < 0)
        return;
    forgetItem(item);
    takeTopLevelItem(index);
}

Q3ListViewItem* Q3ListView::firstChild() const
{
    return topLevelItemCount() > 0 ? toItem(topLevelItem(0)) : nullptr;
}

Q3ListViewItem* Q3ListView::currentItem() const
{
    return toItem(QTreeWidget::currentItem());
}

void Q3ListView::setCurrentItem(Q3ListViewItem* item)
{
    QTreeWidget::setCurrentItem(item);
}

// In the other selection modes the answer is null even when items are selected.
Q3ListViewItem* Q3ListView::selectedItem() const
{
    if (selectionMode() != SingleSelection)
        return nullptr;
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : toItem(items.first());
}

void Q3ListView::setSelected(Q3ListViewItem* item, bool selected)
{
    if (item)
        item->setSelected(selected);
}

Q3ListViewItem* Q3ListView::itemAt(const QPoint& viewportPosition) const
{
    return toItem(QTreeWidget::itemAt(viewportPosition));
}

QRect Q3ListView::itemRect(const Q3ListViewItem* item) const
{
    return item ? visualItemRect(item) : QRect();
}

int Q3ListView::contentsX() const
{
    return horizontalScrollBar()->value();
}

Q3ListViewItem* Q3ListView::toItem(QTreeWidgetItem* item)
{
    return dynamic_cast<Q3ListViewItem*>(item);
}

// Compares pointers on the way up from candidate, which counts as its own subtree. A null
// candidate or top gives false.
bool Q3ListView::isInSubtree(const QTreeWidgetItem* candidate, const QTreeWidgetItem* top)
{
    if (!top)
        return false;
    for (const QTreeWidgetItem* up = candidate; up; up = up->parent())
        if (up == top)
            return true;
    return false;
}

void Q3ListView::forgetItem(const Q3ListViewItem* item)
{
    // Qt deletes the children of a deleted item with their view already cleared, so they never
    // call this themselves: the whole subtree is dropped at once.
    if (isInSubtree(m_renameItem, item))
        m_renameItem = nullptr;
    if (isInSubtree(m_editItem, item))
        m_editItem = nullptr;
    if (isInSubtree(m_clickedCurrent, item))
        m_clickedCurrent = nullptr;
    if (isInSubtree(m_activating, item))
        m_activating = nullptr;
    // A request made over empty space has a null item, lies in no subtree and therefore stays.
    if (m_contextMenuRequest && isInSubtree(m_contextMenuRequest->item, item))
        m_contextMenuRequest.reset();
}

// The items are deleted with their view already cleared, so their destructors cannot call
// forgetItem. A menu request without an item is kept.
void Q3ListView::clear()
{
    m_renameItem = nullptr;
    m_editItem = nullptr;
    m_clickedCurrent = nullptr;
    if (m_contextMenuRequest && m_contextMenuRequest->item)
        m_contextMenuRequest.reset();
    QTreeWidget::clear();
}

void Q3ListView::keyPressEvent(QKeyEvent* event)
{
    Q3ListViewItem* item = currentItem();
    // Renames the first column that allows it. When none does, the key goes on to the handlers
    // below.
    if (event->key() == Qt::Key_F2 && item && !isRenaming()) {
        for (int column = 0; column < columnCount(); ++column) {
            if (item->renameEnabled(column)) {
                item->startRename(column);
                event->accept();
                return;
            }
        }
    }
    if (isContextMenuKey(*event)) {
        event->accept();
        sendKeyboardContextMenu(this);
        return;
    }
    if (event->key() == Qt::Key_Space && item && !isRenaming()) {
        try {
            item->activate();
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_activate, CLS_Q3ListView));
        }
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void Q3ListView::mousePressEvent(QMouseEvent* event)
{
    // A click on the item that already is the current and selected one asks for a rename.
    Q3ListViewItem* item = itemAt(event->pos());
    // Decided before the base class handles the press, which itself makes the item current and
    // selected; afterwards every first click would look like a second one.
    m_clickedCurrent = event->button() == Qt::LeftButton && item && item == currentItem() && item->isSelected()
                           ? item
                           : nullptr;
    QTreeWidget::mousePressEvent(event);
    // Handling the press can run receivers that remove the item. The old pointer is only compared
    // here, and used again only if the same item is still under the mouse.
    if (item && event->button() == Qt::LeftButton && itemAt(event->pos()) == item) {
        // The first cell starts after the item's indentation.
        const QRect cell = visualRect(indexFromItem(item, 0));
        m_activating = item;
        // With the first cell at (20, 40) a click at (25, 47) is kept as (5, 7).
        m_activatedPos = event->pos() - cell.topLeft();
        try {
            item->activate();
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_activate, CLS_Q3ListView));
        }
        // activate() may have deleted the item, so only the view's own pointer is touched after
        // it.
        m_activating = nullptr;
    }
}

void Q3ListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared before the base class runs, so each press counts for one release at most.
    // The local pointer is used only if the item is still found under the mouse.
    Q3ListViewItem* clicked = m_clickedCurrent;
    m_clickedCurrent = nullptr;
    QTreeWidget::mouseReleaseEvent(event);
    if (clicked && event->button() == Qt::LeftButton && itemAt(event->pos()) == clicked && !isRenaming()) {
        // Outside the columns this is -1, for which renameEnabled answers false.
        const int column = sectionAt(event->pos().x());
        if (clicked->renameEnabled(column))
            clicked->startRename(column);
    }
}

void Q3ListView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    const bool mouse = event->reason() == QContextMenuEvent::Mouse;
    Q3ListViewItem* item = mouse ? itemAt(event->pos()) : currentItem();
    // From the keyboard the menu is the current item's and opens over its first cell, wherever
    // the event says it came from.
    const QPoint position =
        mouse ? event->pos() : keyboardMenuPoint(item ? visualRect(indexFromItem(item, 0)) : QRect(), *viewport());
    const int column = item ? sectionAt(position.x()) : -1;
    // A receiver runs its popup's loop, which may delete this view: the signal goes out from the
    // event loop, never from inside this handler.
    m_contextMenuRequest =
        ContextMenuRequest{item, mouse ? event->globalPos() : viewport()->mapToGlobal(position), column};
    // A second menu event before the timer fires replaces the request: the first timer sends the
    // newer one, and the second finds nothing left.
    QTimer::singleShot(0, this, &Q3ListView::emitContextMenuRequest);
}

void Q3ListView::emitContextMenuRequest()
{
    if (!m_contextMenuRequest)
        return;
    // Copied and reset before the signal, because a receiver may delete the view; no member is
    // used after it.
    const ContextMenuRequest request = *m_contextMenuRequest;
    m_contextMenuRequest.reset();
    emit contextMenuRequested(request.item, request.position, request.column);
}

void Q3ListView::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    // As columns only grow, a width the user enlarged survives, while a Maximum column made
    // narrower than its content is widened again at each show.
    adjustMaximumColumns();
}

// On accepting, Qt first commits the text through setModelData and then closes the editor; on
// cancelling it only closes. m_editItem outlives okRename so that the editable flag can be taken
// back in both cases, and is null if the item went away meanwhile.
void Q3ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    Q3ListViewItem* item = m_editItem;
    m_editItem = nullptr;
    if (!item)
        return;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // Not taken by okRename: the edit was cancelled.
    if (m_renameItem == item) {
        try {
            item->cancelRename(m_renameColumn);
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_cancelRename, CLS_Q3ListView));
        }
        // Cleared here too, since an override of cancelRename may throw or not call the base, and
        // isRenaming() would then stay true.
        m_renameItem = nullptr;
    }
}

void Q3ListView::onCurrentItemChanged(QTreeWidgetItem* current)
{
    emit currentChanged(toItem(current));
}

// Both signals go out in single selection, the second with null when nothing is selected any more.
void Q3ListView::onItemSelectionChanged()
{
    emit selectionChanged();
    if (selectionMode() == SingleSelection)
        emit selectionChanged(selectedItem());
}

void Q3ListView::beginRename(Q3ListViewItem* item, int column)
{
    if (!item || column < 0 || column >= columnCount())
        return;
    m_renameItem = item;
    m_editItem = item;
    m_renameColumn = column;
    // Qt opens an editor only for an editable item, so the flag is set for the duration of the
    // edit and removed in closeEditor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, column);
}

} // namespace kvo::ui::qt
