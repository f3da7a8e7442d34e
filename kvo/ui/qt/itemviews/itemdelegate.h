// kvo/ui/qt/itemviews/itemdelegate.h
#pragma once

#include <QItemDelegate>

namespace kvo::ui::qt {

// The cell delegate of the framework's item views: draws grid lines around the cells, shows the
// full text of a cut-off cell as its tooltip and, in row mode 1, lays rows out for top-aligned,
// multi-line content (text 4 pixels and icons 1 pixel lower, taller rows).
class ItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    ItemDelegate(bool drawGrid, bool toolTipForCutOffText, int rowMode, QObject* parent);
    ~ItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The lowest row height of every delegate: the height of the widget layer's large pictures
    // of usage 2, plus 2.
    static int getMinimumRowHeight();

public slots:
    // A tooltip event on a cell whose display text does not fit shows that text, unless the
    // model gives the cell a tooltip of its own; everything else is Qt's handling.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;
    void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                        const QPixmap& pixmap) const override;

private:
    int m_drawGrid;
    int m_toolTipForCutOffText;
    int m_rowMode;
};

} // namespace kvo::ui::qt
