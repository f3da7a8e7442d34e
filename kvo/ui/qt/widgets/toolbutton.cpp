/*
 * Maps read-only to the disabled state and paints the button from a style option with the menu
 * feature removed.
 */
#include "kvo/ui/qt/widgets/toolbutton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kvo::ui::qt {

ToolButton::~ToolButton() = default;

bool ToolButton::isReadOnly() const
{
    // Also true while a disabled parent keeps the button disabled, even after setReadOnly(false).
    return testAttribute(Qt::WA_Disabled);
}

void ToolButton::setReadOnly(bool state)
{
    setEnabled(!state);
}

void ToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without this flag the style draws no menu arrow; an attached menu stays attached.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace kvo::ui::qt
