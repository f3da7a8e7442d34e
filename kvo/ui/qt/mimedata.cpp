/*
 * Supplies the defaulted constructor and destructor of a QMimeData subclass.
 */
#include "kvo/ui/qt/mimedata.h"

namespace kvo::ui::qt {

MimeData::MimeData() = default;

MimeData::~MimeData() = default;

} // namespace kvo::ui::qt
