/*
 * Brackets a stretch of painting between QPainter's save and restore, so the font set at
 * construction ends with the guard.
 */
#include "kvo/ui/qt/paintertransaction.h"

#include <QFont>
#include <QPainter>

namespace kvo::ui::qt {

namespace {

constexpr int Unchanged = 2;

} // namespace

PainterTransaction::PainterTransaction(QPainter& painter, int bold, int italic, int underline) : m_painter(painter)
{
    // Saved before the early return, because the destructor restores even when no font attribute
    // changes.
    m_painter.save();
    if (bold == Unchanged && italic == Unchanged && underline == Unchanged)
        return;
    // The painter's current font is the starting point, so its family, size and attributes given
    // as 2 carry over.
    QFont font = m_painter.font();
    if (bold != Unchanged)
        font.setWeight(bold ? 63 : 50);
    if (italic != Unchanged)
        font.setItalic(italic != 0);
    if (underline != Unchanged)
        font.setUnderline(underline != 0);
    m_painter.setFont(font);
}

PainterTransaction::~PainterTransaction()
{
    m_painter.restore();
}

} // namespace kvo::ui::qt
