/*
 * Draws and toggles list-view items that carry a check box or radio button. activate decides
 * whether a click counts and calls setOn, which changes the state, clears the other radio buttons
 * under the same parent, repaints and then reports through stateChange. Painting starts with the
 * shared cell background; in column 0 paintIndicator then draws the indicator and tells paintCell
 * where the text begins.
 */
#include "kvo/ui/qt/compat/q3checklistitem.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace kvo::ui::qt {

Q3CheckListItem::Q3CheckListItem(Q3ListViewItem* parent, const QString& text, Type type, int rtti)
    : Q3ListViewItem(parent, rtti), m_type(type)
{
    if (!text.isEmpty())
        Q3ListViewItem::setText(0, text);
}

Q3CheckListItem::~Q3CheckListItem() = default;

void Q3CheckListItem::setOn(bool on)
{
    const ToggleState wanted = on ? On : Off;
    // A radio button controller has no state of its own to set. Setting the present state again
    // neither repaints nor calls stateChange.
    if (m_type == RadioButtonController || wanted == m_state)
        return;
    m_state = wanted;
    // The siblings go off through their own setOn, so each reports stateChange(false) before this
    // item reports true. Those nested calls pass false and therefore do not enter this loop again.
    if (on && m_type == RadioButton && parent()) {
        for (Q3ListViewItem* sibling = parent()->firstChild(); sibling; sibling = sibling->nextSibling()) {
            auto* other = dynamic_cast<Q3CheckListItem*>(sibling);
            if (other && other != this && other->m_type == RadioButton && other->isOn())
                other->setOn(false);
        }
    }
    repaint();
    stateChange(on);
}

void Q3CheckListItem::activate()
{
    QPoint position;
    if (activatedPos(position)) {
        const Q3ListView* view = listView();
        const int size = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
        // With a margin of 1 and an indicator 13 wide, clicks at x from 0 to 17 toggle and those
        // further right do not.
        if (position.x() < 0 || position.x() > (view ? view->itemMargin() : 1) + size + 3)
            return;
    }
    // A check box flips, whereas a radio button can only be switched on here; it goes off when a
    // sibling is chosen.
    if (m_type == CheckBox || m_type == CheckBoxController)
        setOn(!isOn());
    else if (m_type == RadioButton)
        setOn(true);
}

void Q3CheckListItem::stateChange(bool) {}

int Q3CheckListItem::paintIndicator(QPainter* painter, const QPalette& palette, int alignment)
{
    const Q3ListView* view = listView();
    QStyle* style = view ? view->style() : QApplication::style();
    const int margin = view ? view->itemMargin() : 1;
    const int fontHeight = painter->fontMetrics().height();
    QStyleOption option;
    option.palette = palette;
    option.state = m_state == On ? QStyle::State_On : m_state == Off ? QStyle::State_Off : QStyle::State_NoChange;
    // A controller that is not tristate has no way to show the middle state, so it is drawn as
    // off.
    if (m_state == NoChange && m_type == CheckBoxController && !m_tristate)
        option.state = QStyle::State_Off;
    if (isSelected())
        option.state |= QStyle::State_Selected;
    if (!isDisabled() && view && view->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (view && view->isActiveWindow())
        option.state |= QStyle::State_Active;
    const int size = style->pixelMetric(
        m_type == RadioButtonController ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
        view);
    const auto* owner = dynamic_cast<const Q3CheckListItem*>(parent());
    // Items directly below a radio button controller start at the left edge, others 3 pixels in.
    const int x = owner && owner->m_type == RadioButtonController ? 0 : 3;
    if (m_type == RadioButtonController) {
        // A pixmap takes the place of the indicator, so only the margin is reserved.
        if (pixmap(0))
            return margin;
        option.rect = QRect(x, 0, size, fontHeight + 2 + margin);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, painter, view);
        return margin + size + 4;
    }
    // Centred, an item 20 high with an indicator of 13 and a margin of 1 gives 1 + 7 / 2 = 4.
    // Otherwise the indicator is centred on the first text line, not on the whole item.
    const int y = (alignment & Qt::AlignVCenter) ? margin + (height() - size) / 2 : (fontHeight + 2 + margin - size) / 2;
    // The indicator is square; the style draws it in the rectangle it is given.
    option.rect = QRect(x, y, size, std::min(size, fontHeight + 2 + margin));
    style->drawPrimitive(m_type == RadioButton ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                         &option, painter, view);
    return margin + size + 4;
}

void Q3CheckListItem::paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment)
{
    const QRect room = paintCellBackground(painter, palette, column, width, alignment);
    // Drawing the indicator may change the painter's pen, so the one left by the background is put
    // back for the text.
    const QPen pen = painter->pen();
    int left = room.left();
    if (column == 0)
        left = paintIndicator(painter, palette, alignment);
    painter->setPen(pen);
    painter->drawText(QRect(left, room.top(), width - left, room.height()), alignment, text(column));
}

} // namespace kvo::ui::qt
