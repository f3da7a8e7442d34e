/*
 * Draws and measures the label cell of a parameter row and keeps count of the rows shown below it.
 * The level fixes the indent, and the expander box is placed relative to that indent, so painting
 * and hit testing share one geometry. The row count covers the whole shown subtree: a change at
 * one label is passed up the parent chain. The labels do not insert or remove table rows
 * themselves, so the caller must change the counts and the rows together.
 */
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"

#include <QPainter>
#include <QPalette>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

namespace kvo::ui::qt::base {

using kvo::base::Parameter;
using kvo::base::SmartItem;

namespace {

std::wstring translatedName(const SmartItem<Parameter>& parameter)
{
    return parameter ? kvo::translate(parameter->getName()) : std::wstring();
}

} // namespace

// The base class is initialised before m_parameter, so the text comes from the constructor
// argument and not from the member.
ParameterLabelItem::ParameterLabelItem(Q3Table* table, const SmartItem<Parameter>& parameter,
                                       ParameterLabelItem* parentLabel, int expandedRowCount, bool rightAligned)
    : ParameterTableItem(table, Never, translatedName(parameter), rightAligned, true),
      m_parameter(parameter),
      m_expandedRowCount(expandedRowCount),
      m_parentLabel(parentLabel)
{
}

ParameterLabelItem::~ParameterLabelItem() = default;

QSize ParameterLabelItem::sizeHint() const
{
    // Leaves 4 pixels beyond the indent at any level: level 0 adds 4 to an indent of 0, level 1
    // adds 19 to an indent of 15.
    const QSize size = ParameterTableItem::sizeHint();
    const int level = getLevel();
    return QSize(size.width() + (level <= 0 ? 4 : 9 * level + 10), size.height());
}

int ParameterLabelItem::getIndent() const
{
    const int level = getLevel();
    return level <= 0 ? 0 : 9 * level + 6;
}

QRect ParameterLabelItem::getExpanderBox(int height) const
{
    // At level 1 and height 21 the indent is 15 and top is 6, so the box covers x 2 to 10 and y 6
    // to 14. Both corner points are inclusive, which makes it 9 pixels wide.
    const int indent = getIndent();
    const int top = (height - 9) / 2;
    return QRect(QPoint(indent - 13, top), QPoint(indent - 5, top + 8));
}

void ParameterLabelItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    const int indent = getIndent();
    const ParameterSetTable* table = getParameterSetTable();
    const bool dimmed = (m_parameter && !m_parameter->isEditable()) || (table && table->isReadOnly());
    QPalette palette = colorGroup;
    if (dimmed) {
        palette.setColor(QPalette::Text, colorGroup.color(QPalette::Mid));
        palette.setColor(QPalette::HighlightedText,
                         colorGroup.currentColorGroup() != QPalette::Active ? colorGroup.color(QPalette::Mid)
                                                                           : colorGroup.color(QPalette::Midlight));
    }
    paintCell(painter, palette, indent, cell.width(), 0, cell.height(), selected);
    if (!isExpandable())
        return;
    const QRect box = getExpanderBox(cell.height());
    const int left = box.left();
    const int top = box.top();
    const int right = box.right();
    const int bottom = box.bottom();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(palette.color(selected ? QPalette::Text : QPalette::Mid));
    // drawRect paints one pixel beyond the rectangle's size, so the rectangle is one smaller for
    // the frame to end on right and bottom.
    painter->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    painter->drawLine(right + 1, top + 1, right + 1, bottom + 1);
    painter->drawLine(left + 1, bottom + 1, right + 1, bottom + 1);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawLine(left + 2, top + 4, left + 6, top + 4);
    // The vertical stroke turns the minus into a plus while no rows are shown below.
    if (m_expandedRowCount <= 0)
        painter->drawLine(left + 4, top + 2, left + 4, top + 6);
}

SmartItem<Parameter> ParameterLabelItem::getParameter(bool)
{
    return m_parameter;
}

SmartItem<Parameter> ParameterLabelItem::getParameter(bool) const
{
    return m_parameter;
}

void ParameterLabelItem::updateText()
{
    setText(translatedName(m_parameter));
}

bool ParameterLabelItem::isExpandable() const
{
    return m_parameter && m_parameter->hasVisibleParameters();
}

int ParameterLabelItem::getExpandedRowCount() const
{
    return m_expandedRowCount;
}

void ParameterLabelItem::addExpandedRows(int count)
{
    if (!isExpandable())
        return;
    if (count <= 0) {
        const SmartItem<kvo::base::ParameterSet> set = m_parameter->getParameterSet();
        count = set ? set->getNumberOfVisibleParameters() : 0;
    }
    // The ancestors grow too: showing 3 rows below a child of a label that counts 5 makes that
    // label count 8.
    m_expandedRowCount += count;
    for (ParameterLabelItem* ancestor = m_parentLabel; ancestor && ancestor->isExpandable();
         ancestor = ancestor->m_parentLabel)
        ancestor->m_expandedRowCount += count;
}

void ParameterLabelItem::removeExpandedRows(int count)
{
    for (ParameterLabelItem* label = this; label; label = label->m_parentLabel)
        label->m_expandedRowCount -= count;
}

bool ParameterLabelItem::isOnExpander(const QPoint& point, bool tableCoordinates) const
{
    if (!isExpandable())
        return false;
    const Q3Table* owner = table();
    if (!owner || row() < 0 || column() < 0)
        return false;
    const QRect cell = owner->visualItemRect(this);
    // With the cell at viewport top 40 and the contents scrolled by 100, a contents y of 150
    // becomes 10 within the cell.
    QPoint at = point;
    if (tableCoordinates)
        at -= QPoint(cell.left() + owner->contentsX(), cell.top() + owner->contentsY());
    return getExpanderBox(cell.height()).contains(at);
}

} // namespace kvo::ui::qt::base
