/*
 * Copies the given QFont and adds no state of its own.
 */
#include "kvo/ui/qt/fonts/font.h"

namespace kvo::ui::qt {

Font::Font(const QFont& font) : QFont(font)
{
}

Font::~Font() = default;

} // namespace kvo::ui::qt
