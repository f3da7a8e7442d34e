/*
 * Puts a Qt 3 style table interface over a QTableWidget, so that items paint, measure and edit
 * themselves. The view calls the delegate, which forwards to the table and its items; delegate and
 * table share the open editor and its cell through m_editor, m_editRow and m_editColumn. The
 * delegate's requests to commit or close an edit wait for the event loop and are dropped if that
 * edit is over by then. Mouse events are shifted into contents coordinates for the overridable
 * handlers and shifted back before the base class sees them.
 */
#include "kvo/ui/qt/compat/q3table.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/compat/cellpainting.h"
#include "kvo/ui/qt/compat/keyboardmenu.h"
#include "kvo/ui/qt/compat/q3storeddrag.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"

#include <algorithm>

namespace kvo::ui::qt {

// Hands painting, size and editing of every cell to the table and its items.
class Q3TableDelegate : public QStyledItemDelegate
{
public:
    // The table is also the QObject parent, so the delegate is deleted along with it.
    explicit Q3TableDelegate(Q3Table* table) : QStyledItemDelegate(table), m_table(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Null for an empty cell and also for a plain QTableWidgetItem; both keep the styled
        // painting.
        Q3TableItem* item = m_table->item(index.row(), index.column());
        if (!item) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        paintInCell(painter, option.rect, KVO_HERE(FNC_paint, CLS_Q3Table), [&] {
            painter->setFont(option.font);
            // The item draws in its own cell's coordinates: a cell at (100, 40) of 80 by 20 pixels
            // is handed over as (0, 0, 80, 20).
            item->paint(painter, option.palette, QRect(QPoint(0, 0), option.rect.size()),
                        option.state & QStyle::State_Selected);
        });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q3TableItem* item = m_table->item(index.row(), index.column());
        return item ? item->sizeHint() : QStyledItemDelegate::sizeHint(option, index);
    }

    // Records the editor and its cell in the table before the view gets it. beginEdit finds the
    // editor there after calling edit(), and endEdit compares the cell. A null result opens no
    // edit and leaves the recorded values as they were.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        // createEditor can be overridden and may throw; the exception must not travel through Qt's
        // own code, so it is logged and treated like a cell without an editor.
        try {
            editor = m_table->createEditor(index.row(), index.column(), true);
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_createEditor, CLS_Q3Table));
        }
        if (!editor)
            return nullptr;
        editor->setParent(parent);
        m_table->m_editor = editor;
        m_table->m_editRow = index.row();
        m_table->m_editColumn = index.column();
        return editor;
    }

    // Empty on purpose: createEditor has already filled the editor. The inherited version would
    // write the model's value over it, and again whenever the cell's data changes during the edit.
    void setEditorData(QWidget*, const QModelIndex&) const override {}

    // Called when the view lets go of an editor. One passed to keepEditor survives, hidden and
    // marked as released, and releaseKeptEditor deletes it afterwards; other editors are destroyed
    // the inherited way.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor && editor == m_table->m_keptEditor) {
            editor->hide();
            m_table->m_keptEditorReleased = true;
            return;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // The content comes from the table's m_editor, not from the editor passed in, so m_editor must
    // still be set when a commit arrives here.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex& index) const override
    {
        try {
            m_table->setCellContentFromEditor(index.row(), index.column());
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_setModelData, CLS_Q3Table));
        }
    }

private:
    Q3Table* m_table;
};

Q3TableItem::Q3TableItem(Q3Table* table, EditType editType, const QString& text)
    : QTableWidgetItem(text), m_table(table), m_editType(editType)
{
    // Without this flag the view opens no editor and beginEdit returns null. The other edit types
    // are only stored.
    if (editType == Never)
        setFlags(flags() & ~Qt::ItemIsEditable);
}

Q3TableItem::~Q3TableItem() = default;

// Leaves 2 pixels free at the left and right, so a cell 80 wide gives the text 76. sizeHint adds
// the same 4 pixels; change both together.
void Q3TableItem::paint(QPainter* painter, const QPalette& palette, const QRect& cell, bool selected)
{
    painter->fillRect(cell, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// A text 50 pixels wide in a font 16 high asks for 54 by 18. An item without a table is measured
// in the application's default font.
QSize Q3TableItem::sizeHint() const
{
    const QFontMetrics metrics(m_table ? m_table->font() : QFont());
    return QSize(metrics.horizontalAdvance(text()) + 4, metrics.height() + 2);
}

// The editor has no parent yet: the delegate sets it, and until then the caller owns the editor.
QWidget* Q3TableItem::createEditor() const
{
    if (m_editType == Never)
        return nullptr;
    auto* editor = new QLineEdit;
    editor->setFrame(false);
    editor->setText(text());
    return editor;
}

// Only line edits are understood, and other editors leave the text unchanged. An item that
// overrides createEditor with another widget has to override this too.
void Q3TableItem::setContentFromEditor(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        setText(line->text());
}

// row() and column() are -1 until the item is in a table, so a span set before setItem is ignored.
// Spans below 1 are raised: (0, 3) becomes one row by three columns.
void Q3TableItem::setSpan(int rowSpan, int columnSpan)
{
    if (m_table && row() >= 0 && column() >= 0)
        m_table->setSpan(row(), column(), std::max(1, rowSpan), std::max(1, columnSpan));
}

// The base function is not virtual; this one is, so subclasses can react when the table or an
// editor sets the text.
void Q3TableItem::setText(const QString& text)
{
    QTableWidgetItem::setText(text);
}

Q3Table::Q3Table(QWidget* parent, const char* name) : QTableWidget(parent)
{
    setObjectName(QString::fromLatin1(name ? name : ""));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Typing or a double click opens an edit; merely moving to a cell does not.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    connect(this, &QTableWidget::currentCellChanged, this, &Q3Table::onCurrentCellChanged);
    auto* delegate = new Q3TableDelegate(this);
    // This connects the delegate's signals to the view's own slots, so the disconnects have to
    // come after it.
    setItemDelegate(delegate);
    // The delegate ends an edit from inside the editor's own key and focus events, and ending it
    // may ask the user about the value: the view hears of it from the event loop instead.
    disconnect(delegate, SIGNAL(commitData(QWidget*)), this, SLOT(commitData(QWidget*)));
    disconnect(delegate, SIGNAL(closeEditor(QWidget*,QAbstractItemDelegate::EndEditHint)), this,
               SLOT(closeEditor(QWidget*,QAbstractItemDelegate::EndEditHint)));
    connect(delegate, &QAbstractItemDelegate::commitData, this,
            [this](QWidget* editor) { queueEditorRequest(editor, true, QAbstractItemDelegate::NoHint); });
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                queueEditorRequest(editor, false, hint);
            });
}

Q3Table::~Q3Table()
{
    // The editor's focus leaves as the widgets go; its delegate must not reach a table half gone.
    if (QAbstractItemDelegate* delegate = itemDelegate())
        disconnect(delegate, nullptr, this, nullptr);
}

// A negative count empties the table instead of reaching the base class; setNumCols does the same.
void Q3Table::setNumRows(int rows)
{
    setRowCount(std::max(0, rows));
}

void Q3Table::setNumCols(int columns)
{
    setColumnCount(std::max(0, columns));
}

void Q3Table::insertRows(int row, int count)
{
    if (count <= 0)
        return;
    // With 5 rows, row 9 becomes 5 and appends, and row -2 becomes 0.
    row = std::clamp(row, 0, rowCount());
    // The model inserts them in one step.
    model()->insertRows(row, count);
}

void Q3Table::removeRow(int row)
{
    removeRows(row, 1);
}

// Unlike insertRows, a row outside the table is ignored, not clamped. The count is cut to what is
// left: with 5 rows, removing 10 from row 3 removes 2.
void Q3Table::removeRows(int row, int count)
{
    if (row < 0 || row >= rowCount() || count <= 0)
        return;
    model()->removeRows(row, std::min(count, rowCount() - row));
}

// Null for an empty cell, a cell outside the table, or an item of another type.
Q3TableItem* Q3Table::item(int row, int column) const
{
    return dynamic_cast<Q3TableItem*>(QTableWidget::item(row, column));
}

void Q3Table::setItem(int row, int column, Q3TableItem* item)
{
    QTableWidget::setItem(row, column, item);
}

void Q3Table::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (Q3TableItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new Q3TableItem(this, Q3TableItem::OnTyping, text));
}

QString Q3Table::text(int row, int column) const
{
    // The base lookup also finds items that are not Q3TableItem, so their text is returned too.
    const QTableWidgetItem* cell = QTableWidget::item(row, column);
    return cell ? cell->text() : QString();
}

// Undoes the scrolling, since the base class expects viewport coordinates: scrolled down by 300,
// contents y 320 is viewport y 20. columnAt works alike.
int Q3Table::rowAt(int y) const
{
    return QTableWidget::rowAt(y - contentsY());
}

int Q3Table::columnAt(int x) const
{
    return QTableWidget::columnAt(x - contentsX());
}

// isVisible is also false while the table itself is not shown, so the margin is 0 then.
int Q3Table::topMargin() const
{
    return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
}

int Q3Table::leftMargin() const
{
    return verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
}

int Q3Table::contentsX() const
{
    return horizontalOffset();
}

int Q3Table::contentsY() const
{
    return verticalOffset();
}

void Q3Table::clearSelection(bool)
{
    QTableWidget::clearSelection();
}

void Q3Table::addSelection(int topRow, int leftColumn, int bottomRow, int rightColumn)
{
    // In an empty table the upper bounds below would be -1, under the lower bound 0, which
    // std::clamp does not allow.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    const QModelIndex topLeft = model()->index(std::clamp(topRow, 0, rowCount() - 1),
                                               std::clamp(leftColumn, 0, columnCount() - 1));
    const QModelIndex bottomRight = model()->index(std::clamp(bottomRow, 0, rowCount() - 1),
                                                   std::clamp(rightColumn, 0, columnCount() - 1));
    // Select adds to what is already selected. With 10 rows, a range from -3 to 50 has become 0 to
    // 9.
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::Select);
}

// With full set the whole row must be selected; otherwise one selected cell is enough.
bool Q3Table::isRowSelected(int row, bool full) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (full)
        return selectionModel()->isRowSelected(row, QModelIndex());
    for (int column = 0; column < columnCount(); ++column)
        if (selectionModel()->isSelected(model()->index(row, column)))
            return true;
    return false;
}

void Q3Table::setCurrentCell(int row, int column)
{
    QTableWidget::setCurrentCell(row, column);
}

// The flag is ignored: an item decides what its editor shows. A cell without a Q3TableItem gets an
// empty line edit, and a null from the item means no editing.
QWidget* Q3Table::createEditor(int row, int column, bool) const
{
    if (const Q3TableItem* cell = item(row, column))
        return cell->createEditor();
    return new QLineEdit;
}

// Does nothing once the editor is gone. For a cell without an item, setText creates one to hold
// the line edit's text.
void Q3Table::setCellContentFromEditor(int row, int column)
{
    if (!m_editor)
        return;
    if (Q3TableItem* cell = item(row, column))
        cell->setContentFromEditor(m_editor);
    else if (auto* line = qobject_cast<QLineEdit*>(m_editor))
        setText(row, column, line->text());
}

QWidget* Q3Table::beginEdit(int row, int column, bool replace)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const QModelIndex cell = model()->index(row, column);
    if (!(model()->flags(cell) & Qt::ItemIsEditable))
        return nullptr;
    setCurrentCell(row, column);
    // The view asks the delegate for the editor during this call, and that fills m_editor.
    edit(cell);
    if (auto* line = qobject_cast<QLineEdit*>(m_editor); line && replace)
        line->clear();
    return m_editor;
}

// Acts at once, unlike the delegate's queued requests, and only if the given cell is the one the
// edit was opened on.
void Q3Table::endEdit(int row, int column, bool accept, bool)
{
    if (!m_editor || row != m_editRow || column != m_editColumn)
        return;
    QWidget* editor = m_editor;
    if (accept)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The closed editor still exists until Qt deletes it, so the pointer would not turn null by
    // itself yet. Clearing it marks the edit as over for queued requests and for
    // focusNextPrevChild.
    m_editor = nullptr;
}

void Q3Table::queueEditorRequest(QWidget* editor, bool commit, QAbstractItemDelegate::EndEditHint hint)
{
    const QPointer<QWidget> asking(editor);
    // With the table as context, the call is dropped if the table is destroyed first.
    QTimer::singleShot(0, this, [this, asking, commit, hint]() {
        // An editor that went, or whose edit ended otherwise meanwhile, has nothing left to end.
        if (!asking || asking != m_editor)
            return;
        if (commit)
            commitData(asking);
        else
            closeEditor(asking, hint);
    });
}

bool Q3Table::focusNextPrevChild(bool next)
{
    // Tab in the open editor, or on the table while an edit stays open, moves to the next cell,
    // which ends the edit, and ending it may ask the user: that waits for the event loop instead
    // of running inside the key's handler.
    QWidget* focus = QApplication::focusWidget();
    if (m_editor && focus && (focus == this || isAncestorOf(focus))) {
        const QPointer<QWidget> editor(m_editor);
        QTimer::singleShot(0, this, [this, editor, next]() {
            if (!editor || editor != m_editor)
                return;
            // The edit ends before the move, so that no question runs inside the view's own
            // navigation; only a table still there whose edit ended moves on.
            const QPointer<Q3Table> self(this);
            try {
                // An override may leave the edit open, and the question it asks may outlive the
                // table; both are checked before moving on.
                endEdit(m_editRow, m_editColumn, true, false);
            } catch (...) {
                logCurrentException(KVO_HERE(FNC_focusNextPrevChild, CLS_Q3Table));
                return;
            }
            if (self && !m_editor)
                QTableWidget::focusNextPrevChild(next);
        });
        // Tells Qt the key is dealt with, so focus does not go to another widget before the queued
        // move.
        return true;
    }
    return QTableWidget::focusNextPrevChild(next);
}

// Only one editor is kept at a time. Pair each call with releaseKeptEditor, or the editor stays
// exempt from deletion.
void Q3Table::keepEditor(QWidget* editor)
{
    m_keptEditor = editor;
    m_keptEditorReleased = false;
}

bool Q3Table::releaseKeptEditor()
{
    // The state is copied and reset first, so destroyEditor treats this editor like any other from
    // here on.
    QWidget* editor = m_keptEditor;
    const bool released = m_keptEditorReleased;
    m_keptEditor = nullptr;
    m_keptEditorReleased = false;
    // If the view has not let go, the edit goes on and the editor remains the view's. If it has,
    // nobody else will delete the editor.
    if (released && editor) {
        if (m_editor == editor)
            m_editor = nullptr;
        editor->deleteLater();
    }
    return released;
}

void Q3Table::dropEditor()
{
    QWidget* editor = m_editor;
    // Cleared before closing, so that requests the closing itself queues no longer match an open
    // edit.
    m_editor = nullptr;
    // An editor the view no longer knows is left to whoever deletes it.
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Stays put on the last row, or when no cell is current and the row is -1.
void Q3Table::activateNextCell()
{
    const int row = currentRow();
    if (row >= 0 && row + 1 < rowCount())
        setCurrentCell(row + 1, std::max(0, currentColumn()));
}

void Q3Table::updateCell(int row, int column)
{
    viewport()->update(visualRect(model()->index(row, column)));
}

void Q3Table::adjustColumn(int column)
{
    resizeColumnToContents(column);
}

void Q3Table::setColumnStretchable(int column, bool stretchable)
{
    horizontalHeader()->setSectionResizeMode(column, stretchable ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void Q3Table::contextMenuEvent(QContextMenuEvent* event)
{
    int row = currentRow();
    int column = currentColumn();
    QPoint position;
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The event comes from the viewport.
        const QPoint at = viewport()->mapFromGlobal(event->globalPos());
        // rowAt and columnAt take contents coordinates, so the scroll offset is added here and
        // taken off again there. A click beside the cells gives -1.
        row = rowAt(at.y() + contentsY());
        column = columnAt(at.x() + contentsX());
        position = event->globalPos();
    } else {
        // From the keyboard the menu is the current cell's and opens over it, wherever the event
        // says it came from.
        const QRect cell = row >= 0 && column >= 0 ? visualRect(model()->index(row, column)) : QRect();
        position = viewport()->mapToGlobal(keyboardMenuPoint(cell, *viewport()));
    }
    event->accept();
    // A receiver runs its popup's loop, which may delete this table: the signal goes out from the
    // event loop, never from inside this handler.
    QTimer::singleShot(0, this, [this, row, column, position]() { emit contextMenuRequested(row, column, position); });
}

void Q3Table::keyPressEvent(QKeyEvent* event)
{
    if (isContextMenuKey(*event)) {
        event->accept();
        sendKeyboardContextMenu(this);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Calls the handler through a member pointer, which still reaches a subclass's override. With the
// table scrolled down by 300, a click at viewport (10, 20) arrives as (10, 320); window and screen
// positions stay unchanged.
void Q3Table::toContents(QMouseEvent* event, void (Q3Table::*handler)(QMouseEvent*))
{
    const QPoint offset(contentsX(), contentsY());
    QMouseEvent moved(event->type(), event->localPos() + offset, event->windowPos(), event->screenPos(),
                      event->button(), event->buttons(), event->modifiers());
    try {
        (this->*handler)(&moved);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_mouseEvent, CLS_Q3Table));
    }
    // The handler worked on a copy, so its decision to accept or ignore has to be carried back to
    // Qt's event.
    event->setAccepted(moved.isAccepted());
}

// The inverse of the shift in toContents.
QMouseEvent Q3Table::toViewport(const QMouseEvent& event) const
{
    const QPoint offset(contentsX(), contentsY());
    return QMouseEvent(event.type(), event.localPos() - offset, event.windowPos(), event.screenPos(), event.button(),
                       event.buttons(), event.modifiers());
}

void Q3Table::mousePressEvent(QMouseEvent* event)
{
    toContents(event, &Q3Table::contentsMousePressEvent);
}

void Q3Table::mouseMoveEvent(QMouseEvent* event)
{
    toContents(event, &Q3Table::contentsMouseMoveEvent);
}

void Q3Table::mouseReleaseEvent(QMouseEvent* event)
{
    toContents(event, &Q3Table::contentsMouseReleaseEvent);
}

void Q3Table::mouseDoubleClickEvent(QMouseEvent* event)
{
    toContents(event, &Q3Table::contentsMouseDoubleClickEvent);
}

// Expects contents coordinates, so an override that falls back on this must pass its event on
// unshifted. The base class needs viewport positions to find the cell, hence the way back; the
// other three mouse handlers follow the same pattern.
void Q3Table::contentsMousePressEvent(QMouseEvent* event)
{
    QMouseEvent moved = toViewport(*event);
    QTableWidget::mousePressEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

void Q3Table::contentsMouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent moved = toViewport(*event);
    QTableWidget::mouseMoveEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

void Q3Table::contentsMouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent moved = toViewport(*event);
    QTableWidget::mouseReleaseEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

void Q3Table::contentsMouseDoubleClickEvent(QMouseEvent* event)
{
    QMouseEvent moved = toViewport(*event);
    QTableWidget::mouseDoubleClickEvent(&moved);
    event->setAccepted(moved.isAccepted());
}

// The overridable handler may throw, and the exception is stopped here before it reaches Qt's
// event delivery. Drag handlers get Qt's own event, not a copy, so nothing has to be carried back.
void Q3Table::dragEnterEvent(QDragEnterEvent* event)
{
    try {
        contentsDragEnterEvent(event);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_dragEvent, CLS_Q3Table));
    }
}

void Q3Table::dragMoveEvent(QDragMoveEvent* event)
{
    try {
        contentsDragMoveEvent(event);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_dragEvent, CLS_Q3Table));
    }
}

void Q3Table::dragLeaveEvent(QDragLeaveEvent* event)
{
    try {
        contentsDragLeaveEvent(event);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_dragEvent, CLS_Q3Table));
    }
}

void Q3Table::dropEvent(QDropEvent* event)
{
    try {
        contentsDropEvent(event);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_dragEvent, CLS_Q3Table));
    }
}

void Q3Table::contentsDragEnterEvent(QDragEnterEvent* event)
{
    QTableWidget::dragEnterEvent(event);
}

void Q3Table::contentsDragMoveEvent(QDragMoveEvent* event)
{
    QTableWidget::dragMoveEvent(event);
}

void Q3Table::contentsDragLeaveEvent(QDragLeaveEvent* event)
{
    QTableWidget::dragLeaveEvent(event);
}

void Q3Table::contentsDropEvent(QDropEvent* event)
{
    QTableWidget::dropEvent(event);
}

// startDrag never falls back on the base class, so a table drags nothing unless a subclass
// overrides this.
Q3StoredDrag* Q3Table::dragObject()
{
    return nullptr;
}

void Q3Table::startDrag(Qt::DropActions actions)
{
    try {
        // drag() returns only after the drop or cancellation, so the object can be deleted at the
        // end of this scope, also after an exception. It has no QObject parent, so deleting the
        // table meanwhile does not delete it a second time.
        const std::unique_ptr<Q3StoredDrag> drag(dragObject());
        if (drag)
            drag->drag(actions);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_startDrag, CLS_Q3Table));
    }
}

// Qt's signal also carries the previous cell, which is dropped here. Both values are -1 when no
// cell is current.
void Q3Table::onCurrentCellChanged(int row, int column)
{
    emit currentChanged(row, column);
}

} // namespace kvo::ui::qt
