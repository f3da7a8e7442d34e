/*
 * Extends QItemDelegate with grid lines, taller rows and tooltips for cells whose text is cut off.
 * The base class paints first and calls back into drawDisplay and drawDecoration with the
 * rectangles it laid out; the grid then goes on top. sizeHint supplies the row height and also the
 * width that helpEvent compares with the cell. In row mode 1 the downward shift while drawing
 * relies on the extra height from sizeHint, so the two have to change together.
 */
#include "kvo/ui/qt/itemviews/itemdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/itemviews/tooltip.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

constexpr int RowModeTopAligned = 1;
// How far top-aligned text and icons move down in row mode 1, and the room that leaves below.
constexpr int TextOffset = 4;
constexpr int IconOffset = 1;
constexpr int ExtraHeight = 8;

// Values fixed at first use for the life of the process; later style or palette changes do not
// reach them.
const QSize& pictureSize()
{
    static const QSize size = ImageProvider::getSize(2, true);
    return size;
}

const QPen& gridPen(const QStyleOptionViewItem& option)
{
    // Width 0 makes a cosmetic pen, one pixel wide under any painter scaling. The colour group of
    // the first cell painted decides the colour for every delegate.
    static const QPen pen(option.palette.brush(option.palette.currentColorGroup(), QPalette::Dark), 0,
                          Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

int textMargin()
{
    static const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    return margin;
}

} // namespace

ItemDelegate::ItemDelegate(bool drawGrid, bool toolTipForCutOffText, int rowMode, QObject* parent)
    : QItemDelegate(parent), m_drawGrid(drawGrid), m_toolTipForCutOffText(toolTipForCutOffText), m_rowMode(rowMode)
{
}

ItemDelegate::~ItemDelegate() = default;

int ItemDelegate::getMinimumRowHeight()
{
    return pictureSize().height() + 2;
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class has to draw first, as its background and selection fill would cover the grid
    // lines.
    QItemDelegate::paint(painter, option, index);
    if (!m_drawGrid)
        return;
    painter->save();
    painter->setPen(gridPen(option));
    // For a cell from x 100 to 199 the outline is drawn at 99 and 199, because drawRect reaches
    // one pixel past the rectangle's width; the next cell, from 200, starts its outline at 199
    // too.
    const QRect& cell = option.rect;
    // The first child closes the grid under the branch indentation.
    if (index.row() == 0 && index.column() == 0 && index.parent().isValid())
        painter->drawLine(QPoint(cell.left() - 1 - pictureSize().width(), cell.top()),
                          QPoint(cell.left() - 1, cell.top()));
    // One pixel to the left, so that neighbouring cells share their vertical lines.
    painter->drawRect(QRect(QPoint(cell.left() - 1, cell.top()), QPoint(cell.right() - 1, cell.bottom())));
    painter->restore();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), getMinimumRowHeight()));
    if (m_rowMode == RowModeTopAligned) {
        const QRect display = rect(option, index, Qt::DisplayRole);
        // QRect's bottom is inclusive, so the difference is the text height less 1: text 30 pixels
        // high gives 29 + 8 = 37.
        size.setHeight(qMax(size.height(), display.bottom() - display.top() + ExtraHeight));
    }
    return size;
}

void ItemDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                               const QString& text) const
{
    // Text with another vertical alignment keeps its place even in row mode 1.
    if (m_rowMode == RowModeTopAligned && (option.displayAlignment & Qt::AlignTop))
        QItemDelegate::drawDisplay(painter, option, rect.translated(0, TextOffset), text);
    else
        QItemDelegate::drawDisplay(painter, option, rect, text);
}

void ItemDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                  const QPixmap& pixmap) const
{
    if (m_rowMode == RowModeTopAligned && (option.decorationAlignment & Qt::AlignTop))
        QItemDelegate::drawDecoration(painter, option, rect.translated(0, IconOffset), pixmap);
    else
        QItemDelegate::drawDecoration(painter, option, rect, pixmap);
}

bool ItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (m_toolTipForCutOffText && event && event->type() == QEvent::ToolTip) {
        const QVariant toolTip = index.data(Qt::ToolTipRole);
        const QVariant display = index.data(Qt::DisplayRole);
        // A string tooltip from the model, even an empty one, leaves the event to Qt. The width
        // hint includes the text margins, so an overflow no larger than both margins does not
        // count: with a margin of 3, a cell 100 wide needs a hint of at least 107.
        if (toolTip.userType() != QMetaType::QString && display.userType() == QMetaType::QString
            && sizeHint(option, index).width() > option.rect.width() + 2 * textMargin()) {
            // Qt's own handling would hide this tooltip again, as the cell has none of its own.
            showToolTip(event->globalPos(), toWString(display.toString()), view);
            return true;
        }
    }
    return QItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kvo::ui::qt
