// kvo/ui/qt/compat/q3table.h
#pragma once

#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QPainter;

namespace kvo::ui::qt {

class Q3StoredDrag;
class Q3Table;

// The Qt 3 table cell over a table-widget item: a text and an edit type.
class Q3TableItem : public QTableWidgetItem
{
public:
    enum EditType { Never, OnTyping, WhenCurrent, Always };

    Q3TableItem(Q3Table* table, EditType editType, const QString& text);
    ~Q3TableItem() override;

    virtual void setText(const QString& text);
    virtual QString text() const { return QTableWidgetItem::text(); }
    EditType editType() const { return m_editType; }
    Q3Table* table() const { return m_table; }
    int col() const { return column(); }

    // Paints the cell; the painter's origin is the cell's top left corner.
    virtual void paint(QPainter* painter, const QPalette& palette, const QRect& cell, bool selected);
    virtual QSize sizeHint() const;
    // A line edit with the text; none for an item that is never edited.
    virtual QWidget* createEditor() const;
    virtual void setContentFromEditor(QWidget* editor);
    // The cell covers that many rows and columns from its own.
    void setSpan(int rowSpan, int columnSpan);

private:
    Q3Table* m_table;
    EditType m_editType;
};

// The Qt 3 table over a table widget that scrolls by pixels: the contents coordinates include
// no header; the headers are the top and left margins.
class Q3Table : public QTableWidget
{
    Q_OBJECT

public:
    Q3Table(QWidget* parent, const char* name);
    ~Q3Table() override;

    int numRows() const { return rowCount(); }
    int numCols() const { return columnCount(); }
    virtual void setNumRows(int rows);
    virtual void setNumCols(int columns);
    // count rows before row, at the end for a row beyond it.
    void insertRows(int row, int count = 1);
    void removeRow(int row);
    void removeRows(int row, int count);

    Q3TableItem* item(int row, int column) const;
    // Takes the item.
    virtual void setItem(int row, int column, Q3TableItem* item);
    // The cell's item gets the text; a cell without one gets an item that is edited on typing.
    virtual void setText(int row, int column, const QString& text);
    virtual QString text(int row, int column) const;

    // The row or column at a contents coordinate, -1 outside the cells.
    int rowAt(int y) const;
    int columnAt(int x) const;
    int topMargin() const;
    int leftMargin() const;
    int contentsX() const;
    int contentsY() const;

    void clearSelection(bool repaint);
    // Adds the rectangle of cells to the selection.
    void addSelection(int topRow, int leftColumn, int bottomRow, int rightColumn);
    bool isRowSelected(int row, bool full) const;
    void setCurrentCell(int row, int column);

    // Editing goes through the cell's item; a cell without one is edited in a line edit.
    virtual QWidget* createEditor(int row, int column, bool initFromCell) const;
    virtual void setCellContentFromEditor(int row, int column);
    // Opens the cell's editor; null when the cell is not edited.
    virtual QWidget* beginEdit(int row, int column, bool replace);
    // Closes the open editor of the cell, taking its content when accepted.
    virtual void endEdit(int row, int column, bool accept, bool replace);
    // Moves the current cell down one row.
    virtual void activateNextCell();
    QWidget* cellEditor() const { return m_editor; }
    // While kept, an editor the view lets go of (its row removed, its edit ended) is only
    // hidden: a dialog running inside it stays. releaseKeptEditor answers whether the view let
    // go meanwhile, and then deletes the editor later.
    void keepEditor(QWidget* editor);
    bool releaseKeptEditor();
    // Closes the open editor without taking its content, wherever its row now is.
    void dropEditor();
    void updateCell(int row, int column);
    void adjustColumn(int column);
    void setColumnStretchable(int column, bool stretchable);
    int currentRow() const { return QTableWidget::currentRow(); }
    int currentColumn() const { return QTableWidget::currentColumn(); }

signals:
    // Emitted from the event loop after the context-menu event, not inside its handler.
    void contextMenuRequested(int row, int col, const QPoint& pos);
    void currentChanged(int row, int col);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Shift+F10 asks for the current cell's context menu.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    bool focusNextPrevChild(bool next) override;

    // The mouse events in contents coordinates; by default the table's own handling.
    virtual void contentsMousePressEvent(QMouseEvent* event);
    virtual void contentsMouseMoveEvent(QMouseEvent* event);
    virtual void contentsMouseReleaseEvent(QMouseEvent* event);
    virtual void contentsMouseDoubleClickEvent(QMouseEvent* event);
    // The drag events, positions in viewport coordinates; by default the table's own handling.
    virtual void contentsDragEnterEvent(QDragEnterEvent* event);
    virtual void contentsDragMoveEvent(QDragMoveEvent* event);
    virtual void contentsDragLeaveEvent(QDragLeaveEvent* event);
    virtual void contentsDropEvent(QDropEvent* event);
    // The drag a move with the button pressed starts; null starts none. The table deletes it
    // when the drag has ended.
    virtual Q3StoredDrag* dragObject();

private slots:
    void onCurrentCellChanged(int row, int column);

private:
    friend class Q3TableDelegate;

    // Hands a viewport mouse event to a contents handler, and a contents one back to the table.
    void toContents(QMouseEvent* event, void (Q3Table::*handler)(QMouseEvent*));
    QMouseEvent toViewport(const QMouseEvent& event) const;
    // Commits the editor's content or closes it from the event loop, unless its edit is over.
    void queueEditorRequest(QWidget* editor, bool commit, QAbstractItemDelegate::EndEditHint hint);

    // Qt deletes a closed editor later.
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_keptEditor;
    bool m_keptEditorReleased = false;
    int m_editRow = -1;
    int m_editColumn = -1;
};

} // namespace kvo::ui::qt
