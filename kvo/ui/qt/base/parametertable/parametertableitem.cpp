#include "kvo/ui/qt/base/parametertable/parametertableitem.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

#include "kvo/base/parameters/parameter.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

using kvo::base::Parameter;
using kvo::base::SmartItem;

ParameterTableItem::ParameterTableItem(Q3Table* table, EditType editType, const std::wstring& text,
                                       bool rightAligned, bool textVisible)
    : TableItem(table, editType, text), m_rightAligned(rightAligned), m_textVisible(textVisible)
{
}

ParameterTableItem::~ParameterTableItem() = default;

int ParameterTableItem::alignment() const
{
    return m_rightAligned ? RightAlignment : LeftAlignment;
}

void ParameterTableItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    paintCell(painter, colorGroup, 0, cell.width(), 0, cell.height(), selected);
}

int ParameterTableItem::validateEditor(QWidget*)
{
    return 0;
}

int ParameterTableItem::applyEditor(QWidget*, bool)
{
    return 0;
}

void ParameterTableItem::revertEditor(QWidget*) {}

SmartItem<Parameter> ParameterTableItem::getParameter(bool)
{
    return SmartItem<Parameter>();
}

SmartItem<Parameter> ParameterTableItem::getParameter(bool) const
{
    return SmartItem<Parameter>();
}

void ParameterTableItem::updateText() {}

void ParameterTableItem::setLevel(int level)
{
    m_level = level;
}

bool ParameterTableItem::isSeparator() const
{
    return false;
}

bool ParameterTableItem::isOnComboArrow(const QPoint&) const
{
    return false;
}

std::wstring ParameterTableItem::getToolTip() const
{
    return m_elidedText.empty() ? std::wstring() : toWString(text());
}

ParameterSetTable* ParameterTableItem::getParameterSetTable() const
{
    return dynamic_cast<ParameterSetTable*>(table());
}

void ParameterTableItem::paintCell(QPainter* painter, const QPalette& colorGroup, int indent, int width,
                                   int rightMargin, int height, bool selected)
{
    // Nested rows get lighter by level; the shades repeat every five levels.
    const QColor background = selected ? colorGroup.color(QPalette::Highlight)
                                       : colorGroup.color(QPalette::Midlight).lighter(103 + 3 * (m_level % 5));
    int x = 0;
    if (indent > 0) {
        painter->fillRect(QRect(0, 0, indent, height), colorGroup.color(QPalette::Base));
        x = indent;
    }
    painter->fillRect(QRect(QPoint(x, 0), QPoint(width - 2, height - 2)), background);
    if (m_textVisible) {
        painter->setPen(colorGroup.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int textWidth = width - (indent + rightMargin + 4);
        updateElidedText(painter->font(), textWidth);
        const QString shown = m_elidedText.empty() ? text() : toQString(m_elidedText);
        int flags = alignment();
        if (m_wordWrap)
            flags |= Qt::TextWordWrap;
        painter->drawText(QRect(QPoint(indent + 3, 0), QPoint(indent + textWidth + 2, height - 1)), flags, shown);
    }
    painter->setPen(colorGroup.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(indent - 1, -1), QPoint(width - 2, height - 2)));
}

bool ParameterTableItem::updateElidedText(const QFont& font, int width)
{
    std::wstring elided = toWString(text());
    const std::wstring full = elided;
    FontMetrics(font).elide(elided, width, false, ElideMode::Middle);
    if (elided != full) {
        if (elided == m_elidedText)
            return false;
        m_elidedText = elided;
        return true;
    }
    if (m_elidedText.empty())
        return false;
    m_elidedText.clear();
    return true;
}

} // namespace kvo::ui::qt::base
