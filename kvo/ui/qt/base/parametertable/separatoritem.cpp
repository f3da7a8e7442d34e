/*
 * Paints a separator row as an empty gap or, if the separator has a caption, as bold text below
 * that gap. sizeHint and paint both depend on isTitled and the top offset, so row height and text
 * position have to be changed together.
 */
#include "kvo/ui/qt/base/parametertable/separatoritem.h"

#include <QPainter>
#include <QPalette>

#include "kvo/base/parameters/separatorparameter.h"

namespace kvo::ui::qt::base {

using kvo::base::SeparatorParameter;
using kvo::base::SmartItem;

SeparatorItem::SeparatorItem(Q3Table* table, const SmartItem<SeparatorParameter>& separator, int topOffset,
                             ParameterLabelItem* parentLabel, int expandedRowCount, bool rightAligned)
    : ParameterLabelItem(table, separator, parentLabel, expandedRowCount, rightAligned),
      m_separator(separator),
      m_topOffset(topOffset)
{
}

SeparatorItem::~SeparatorItem() = default;

bool SeparatorItem::isTitled() const
{
    // An empty separator counts as untitled.
    return m_separator && m_separator->hasCaption();
}

QSize SeparatorItem::sizeHint() const
{
    // An untitled row with offset 7 is 7 high, a titled one with offset 0 is 20 high.
    return QSize(0, isTitled() ? m_topOffset + 20 : m_topOffset);
}

void SeparatorItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool)
{
    painter->fillRect(QRect(0, 0, cell.width(), cell.height()), colorGroup.color(QPalette::Base));
    if (!isTitled())
        return;
    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(colorGroup.color(QPalette::Text));
    int flags = alignment();
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const int indent = getIndent();
    // The rectangle is given by two corners: offset 0, indent 10 and a cell of 200 by 20 give (9,
    // 4) to (198, 20).
    painter->drawText(QRect(QPoint(indent - 1, m_topOffset + 4), QPoint(cell.width() - 2, cell.height())), flags,
                      text());
}

bool SeparatorItem::isSeparator() const
{
    return true;
}

} // namespace kvo::ui::qt::base
