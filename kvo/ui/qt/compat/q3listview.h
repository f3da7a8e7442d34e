// kvo/ui/qt/compat/q3listview.h
#pragma once

#include <QTreeWidget>

#include <QPixmap>
#include <QPoint>

#include <optional>
#include <vector>

class QHeaderView;
class QPalette;

namespace kvo::ui::qt {

class Q3ListView;

// The Qt 3 list item, over a tree-widget item: rtti() is the item type, texts and pictures per
// column, ordering through compare, painting of each cell through paintCell, renaming.
class Q3ListViewItem : public QTreeWidgetItem
{
public:
    explicit Q3ListViewItem(Q3ListView* parent, int rtti = 0);
    explicit Q3ListViewItem(Q3ListViewItem* parent, int rtti = 0);
    // Inserted after the given item (first when it is null), with up to eight column texts.
    Q3ListViewItem(Q3ListView* parent, Q3ListViewItem* after, const QString& label1,
                   const QString& label2 = QString(), const QString& label3 = QString(),
                   const QString& label4 = QString(), const QString& label5 = QString(),
                   const QString& label6 = QString(), const QString& label7 = QString(),
                   const QString& label8 = QString(), int rtti = 0);
    ~Q3ListViewItem() override;

    int rtti() const { return type(); }

    virtual QString text(int column) const;
    virtual void setText(int column, const QString& text);
    const QPixmap* pixmap(int column) const;
    void setPixmap(int column, const QPixmap& pixmap);

    // Negative, zero or positive as this item sorts before, with or after the other in the
    // column; the texts compared for the locale by default.
    virtual int compare(Q3ListViewItem* other, int column, bool ascending) const;
    bool operator<(const QTreeWidgetItem& other) const override;

    // Paints one cell; the painter's origin is the cell's top left corner.
    virtual void paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment);

    Q3ListView* listView() const;
    Q3ListViewItem* parent() const;
    Q3ListViewItem* firstChild() const;
    Q3ListViewItem* nextSibling() const;
    Q3ListViewItem* itemAbove() const;
    Q3ListViewItem* itemBelow() const;
    int depth() const;
    int height() const;
    void repaint() const;

    bool isOpen() const { return isExpanded(); }
    virtual void setOpen(bool open);
    virtual void insertItem(Q3ListViewItem* item);
    virtual void takeItem(Q3ListViewItem* item);

    void setMultiLinesEnabled(bool enabled);
    bool multiLinesEnabled() const { return m_multiLines; }

    void setRenameEnabled(int column, bool enabled);
    bool renameEnabled(int column) const;
    // Opens the in-place editor of the column.
    virtual void startRename(int column);
    // Takes the editor's text; cancelRename leaves the old one.
    virtual void okRename(int column);
    virtual void cancelRename(int column);
    // Called for a click on the item or the space key; empty here.
    virtual void activate() {}

    // Draws the column's picture from x left, placed by the vertical alignment, disabled in a
    // disabled item or view; answers the x where the text starts (left without a picture).
    int paintCellPicture(QPainter* painter, int column, int left, int alignment) const;

protected:
    // While activate() runs for a click: the click's position in the item's first cell.
    bool activatedPos(QPoint& position) const;
    // Whether the cells draw in the disabled colours: the item's own state or its view's.
    bool isDrawnDisabled() const;

    // What both the Qt 3 item and its descendants draw under the text: background, selection
    // and, unless withPicture is false, the picture. Sets the pen and answers the room left for
    // the text.
    QRect paintCellBackground(QPainter* painter, const QPalette& palette, int column, int width, int alignment,
                              bool withPicture = true);

private:
    std::vector<bool> m_renameEnabled;
    std::vector<QPixmap> m_pixmaps;
    bool m_multiLines = false;
};

// The Qt 3 list view, over a tree widget: columns that grow to their content (Maximum) or keep
// their width (Manual), sorting by the items' compare, the Qt 3 signals and renaming from the
// keyboard (F2) or by a click on the current item. The context menu asked for from the keyboard
// (the Menu key, Shift+F10) is the current item's and opens over it.
class Q3ListView : public QTreeWidget
{
    Q_OBJECT

public:
    enum WidthMode { Manual, Maximum };
    enum ResizeMode { NoColumn, AllColumns, LastColumn };
    enum RenameAction { Reject, Accept };

    Q3ListView(QWidget* parent, const char* name, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Q3ListView() override;

    // A negative width gives a column in mode Maximum. Returns the new column's index.
    virtual int addColumn(const QString& label, int width = -1);
    int columns() const { return columnCount(); }
    QString columnText(int column) const;
    void setColumnWidthMode(int column, WidthMode mode);
    WidthMode columnWidthMode(int column) const;
    // Widens the Maximum columns to their content.
    void adjustMaximumColumns();

    // A negative column stops sorting.
    virtual void setSorting(int column, bool ascending = true);
    Qt::SortOrder sortOrder() const;
    int sortColumn() const { return m_sortColumn; }
    void setShowSortIndicator(bool show);
    bool showSortIndicator() const;
    // Sorts the items now; insertions and text changes sort them once control returns to the
    // event loop.
    void sort();

    virtual void setResizeMode(ResizeMode mode);
    // The Qt 3 header switches of one section.
    void setStretchEnabled(bool enabled, int section);
    void setResizeEnabled(bool enabled, int section);
    void setClickEnabled(bool enabled, int section);
    void setMovingEnabled(bool enabled);
    // The section at a viewport x, -1 outside every section.
    int sectionAt(int x) const;

    void setAllColumnsShowFocus(bool enabled);
    bool allColumnsShowFocus() const { return m_allColumnsShowFocus; }
    void setItemMargin(int margin);
    int itemMargin() const { return m_itemMargin; }
    void setShowToolTips(bool show) { m_showToolTips = show; }
    bool showToolTips() const { return m_showToolTips; }
    void setDefaultRenameAction(RenameAction action) { m_renameAction = action; }
    RenameAction defaultRenameAction() const { return m_renameAction; }

    virtual void insertItem(Q3ListViewItem* item);
    virtual void takeItem(Q3ListViewItem* item);

    Q3ListViewItem* firstChild() const;
    Q3ListViewItem* currentItem() const;
    void setCurrentItem(Q3ListViewItem* item);
    // The selected item in single selection, else null.
    Q3ListViewItem* selectedItem() const;
    void setSelected(Q3ListViewItem* item, bool selected);
    Q3ListViewItem* itemAt(const QPoint& viewportPosition) const;
    QRect itemRect(const Q3ListViewItem* item) const;
    int contentsX() const;
    bool isRenaming() const { return m_renameItem != nullptr; }

    // Item conversions; null for items of other kinds.
    static Q3ListViewItem* toItem(QTreeWidgetItem* item);

public slots:
    virtual void clear();

signals:
    void currentChanged(Q3ListViewItem* item);
    void selectionChanged();
    void selectionChanged(Q3ListViewItem* item);
    // Emitted from the event loop after the context-menu event, not inside its handler.
    void contextMenuRequested(Q3ListViewItem* item, const QPoint& position, int column);
    void itemRenamed(Q3ListViewItem* item, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Called for every item that goes, with all below it, before it leaves the view: by its
    // destructor and by takeItem. Drops what points into that subtree.
    virtual void forgetItem(const Q3ListViewItem* item);
    // Whether candidate is top or lies below it.
    static bool isInSubtree(const QTreeWidgetItem* candidate, const QTreeWidgetItem* top);

private slots:
    void onCurrentItemChanged(QTreeWidgetItem* current);
    void onItemSelectionChanged();
    void onSectionClicked(int section);

private:
    friend class Q3ListViewItem;
    friend class Q3ListViewDelegate;

    void beginRename(Q3ListViewItem* item, int column);
    void emitContextMenuRequest();
    void scheduleSort();

    std::vector<WidthMode> m_widthModes;
    int m_itemMargin = 1;
    bool m_allColumnsShowFocus = false;
    bool m_showToolTips = true;
    int m_sortColumn = 0;
    bool m_ascending = true;
    bool m_sortPending = false;
    RenameAction m_renameAction = Reject;
    Q3ListViewItem* m_renameItem = nullptr;
    Q3ListViewItem* m_editItem = nullptr;
    int m_renameColumn = -1;
    QString m_renameText;
    Q3ListViewItem* m_clickedCurrent = nullptr;
    const Q3ListViewItem* m_activating = nullptr;
    QPoint m_activatedPos;
    struct ContextMenuRequest
    {
        Q3ListViewItem* item;
        QPoint position;
        int column;
    };
    // Waits for the event loop; dropped when its item goes first.
    std::optional<ContextMenuRequest> m_contextMenuRequest;
};

} // namespace kvo::ui::qt
