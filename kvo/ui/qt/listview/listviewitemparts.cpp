/*
 * Holds what the kinds of list item share: the choice of cell borders, the record of elided texts,
 * and the painting of a cell over its background. Painting a cell also updates the record, so what
 * getDisplayText reports for a column reflects the last time that cell was painted.
 */
#include "kvo/ui/qt/listview/listviewitemparts.h"

#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

#include "kvo/ui/qt/compat/q3listview.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/listview/qt3listview.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

ListViewItemBorder::~ListViewItemBorder() = default;

int ListViewItemBorder::getBorder(bool firstColumn, bool lastColumn) const
{
    // Explicit flags apply to each column alike. Automatic depends on the position: with three
    // columns the results are 11, 10 and 14, and a single column gets 15.
    if (m_border != Automatic)
        return m_border;
    if (firstColumn && lastColumn)
        return Left | Top | Right | Bottom;
    if (firstColumn)
        return Left | Top | Bottom;
    if (lastColumn)
        return Top | Right | Bottom;
    return Top | Bottom;
}

ListViewItemCommon::ListViewItemCommon(int columns) : m_displayTexts(size_t(std::max(0, columns))) {}

ListViewItemCommon::~ListViewItemCommon() = default;

std::wstring ListViewItemCommon::getDisplayText(int column) const
{
    return column >= 0 && size_t(column) < m_displayTexts.size() ? m_displayTexts[size_t(column)] : std::wstring();
}

void ListViewItemCommon::setDisplayText(int column, const std::wstring& text)
{
    if (column < 0)
        return;
    // Columns added after the item was made get their entries now.
    if (size_t(column) >= m_displayTexts.size())
        m_displayTexts.resize(size_t(column) + 1);
    m_displayTexts[size_t(column)] = text;
}

void ListViewItemCommon::paintCellContents(const Q3ListViewItem& item, const ListViewItemBorder& border,
                                           QPainter* painter, const QPalette& palette, int column, int width,
                                           int alignment, int offset)
{
    const Q3ListView* view = item.listView();
    const int margin = view ? view->itemMargin() : 1;
    const int cellHeight = item.height();
    const int textLeft = item.paintCellPicture(painter, column, offset + margin, alignment);
    // The picture has already moved textLeft. With a width of 100, a margin of 1 and the text
    // starting at 21, 78 pixels remain.
    const int available = width - margin - textLeft;
    std::wstring shown = toWString(item.text(column));
    const Qt3ListView* own = qt3ListViewOf(&item);
    const FontMetrics metrics(painter->font());
    // Below one pixel the metrics would take half the screen.
    const bool elided = metrics.elide(shown, std::max(1, available), false,
                                      own ? own->getColumnElideMode(column) : int(ElideMode::Right));
    // Stored on each paint, so a column that has become wide enough loses its old elided text and
    // isElided turns false again.
    setDisplayText(column, elided ? shown : std::wstring());
    const int top = item.multiLinesEnabled() ? 4 : 0;
    painter->drawText(QRect(textLeft, top, width - margin - textLeft, cellHeight), alignment, toQString(shown));

    const int columns = view ? view->columns() : 1;
    const int flags = border.getBorder(column == 0, column == columns - 1);
    if (flags == 0)
        return;
    painter->setPen(QPen(palette.color(QPalette::Dark), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Explicit flags may ask for Left in each column, but only column 0 draws it. It stands at
    // offset, to the right of a check box.
    if ((flags & ListViewItemBorder::Left) && column == 0)
        painter->drawLine(offset, 0, offset, cellHeight - 1);
    // Neighbours share a line: it is drawn by the item that lies deeper in the tree.
    const Q3ListViewItem* above = item.itemAbove();
    // An item of depth 1 below one of depth 2 draws its top line, and the upper item leaves out
    // its bottom line by the test further down. At equal depths only the upper item draws. The
    // first item has nothing above it and draws no top line.
    if ((flags & ListViewItemBorder::Top) && above && above->depth() > item.depth())
        painter->drawLine(offset, 0, width - 1, 0);
    if (flags & ListViewItemBorder::Right)
        painter->drawLine(width - 1, 0, width - 1, cellHeight - 1);
    const Q3ListViewItem* below = item.itemBelow();
    if ((flags & ListViewItemBorder::Bottom) && !(below && below->depth() < item.depth()))
        painter->drawLine(offset, cellHeight - 1, width - 1, cellHeight - 1);
}

} // namespace kvo::ui::qt
