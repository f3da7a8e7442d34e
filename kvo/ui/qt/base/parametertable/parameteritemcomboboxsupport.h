// kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h
#pragma once

#include <QRect>

class QPainter;

namespace kvo::ui::qt::base {

// The part of the value items that choose from a list that draws a combo-box arrow in their cell,
// exactly as the current style paints a combo of the cell's size. The arrows come from one hidden
// combo box shared by all instances, which lives from the first instance to the last.
class ParameterItemComboBoxSupport
{
public:
    ParameterItemComboBoxSupport();
    virtual ~ParameterItemComboBoxSupport();
    ParameterItemComboBoxSupport(const ParameterItemComboBoxSupport&) = delete;
    ParameterItemComboBoxSupport& operator=(const ParameterItemComboBoxSupport&) = delete;

    // The style's arrow rectangle in combo coordinates for a cell of that size; keeps the arrow
    // rectangle in cell coordinates.
    QRect computeArrowRect(const QRect& cellRect);
    // Of the arrow rectangle last computed.
    int getArrowWidth() const { return m_arrowRect.width(); }
    // In cell coordinates.
    const QRect& getArrowRect() const { return m_arrowRect; }
    bool isOnArrow(const QPoint& cellPoint) const { return m_arrowRect.contains(cellPoint); }
    // The painter's origin is the cell's top left corner.
    void paintArrow(QPainter& painter, const QRect& cellRect);

private:
    QRect m_arrowRect;
};

} // namespace kvo::ui::qt::base
