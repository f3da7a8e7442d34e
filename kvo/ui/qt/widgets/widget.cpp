/*
 * Defines the constructor and destructor, which add nothing to QWidget's behaviour.
 */
#include "kvo/ui/qt/widgets/widget.h"

namespace kvo::ui::qt {

Widget::Widget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
}

Widget::~Widget() = default;

} // namespace kvo::ui::qt
