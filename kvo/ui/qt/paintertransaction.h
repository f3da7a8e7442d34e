// kvo/ui/qt/paintertransaction.h
#pragma once

class QPainter;

namespace kvo::ui::qt {

// Saves a painter's state and sets its font's bold, italic and underline for the guard's life.
// Each is 0 (off), 1 (on) or 2 (unchanged).
class PainterTransaction
{
public:
    PainterTransaction(QPainter& painter, int bold, int italic, int underline);
    PainterTransaction(const PainterTransaction&) = delete;
    PainterTransaction& operator=(const PainterTransaction&) = delete;
    virtual ~PainterTransaction();

private:
    QPainter& m_painter;
};

} // namespace kvo::ui::qt
