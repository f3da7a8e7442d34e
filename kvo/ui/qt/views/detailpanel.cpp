/*
 * Gives the abstract panel its constructor and destructor; subclasses do the showing.
 */
#include "kvo/ui/qt/views/detailpanel.h"

namespace kvo::ui::qt {

DetailPanel::DetailPanel(QWidget* parent, Qt::WindowFlags flags) : Frame(parent, flags)
{
}

DetailPanel::~DetailPanel() = default;

} // namespace kvo::ui::qt
