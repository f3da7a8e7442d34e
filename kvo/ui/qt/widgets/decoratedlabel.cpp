/*
 * Paints shaped ends over an ordinary label. The base class draws the text and background first;
 * the paint handler then covers parts of each end with the window colour of the palette source, so
 * that the label seems cut to shape. Both ends share one radius, about half the height, and are
 * built from quarter circles filled line by line.
 */
#include "kvo/ui/qt/widgets/decoratedlabel.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace kvo::ui::qt {

namespace {

double halfPi()
{
    static const double value = 2.0 * std::atan(1.0);
    return value;
}

// Fills a quarter around (x, y) with horizontal lines: with fromCentre the quarter disc, without
// it the part of the enclosing quarter square outside the arc. Quadrants with y downwards:
// 0 upper right, 1 lower right, 2 lower left, 3 upper left.
void paintQuarter(QPainter& painter, int quadrant, double x, double y, double radius, bool fromCentre)
{
    // Three lines per pixel of radius, spread over a quarter turn: radius 10 gives n = 30, steps
    // of 3 degrees and 31 lines. Neighbouring lines lie at most about half a pixel apart, so no
    // gaps show.
    const double n = 3.0 * radius;
    if (n < 0)
        return;
    const double step = halfPi() / n;
    double angle = quadrant == 0 ? 3.0 * halfPi() : (quadrant - 1) * halfPi();
    const double outerX = quadrant <= 1 ? x + radius : x - radius;
    for (int i = 0; i <= n; ++i) {
        const double lineY = y + radius * std::sin(angle);
        const double arcX = x + radius * std::cos(angle);
        painter.drawLine(QPointF(arcX, lineY), QPointF(fromCentre ? x : outerX, lineY));
        angle += step;
    }
}

// One end: x is its centre, side 0 the left end and 1 the right end.
void paintEnd(QPainter& painter, int decoration, double x, int side, double r)
{
    const bool left = side == 0;
    switch (decoration) {
    case DecoratedLabel::RoundRight: {
        const double centre = left ? x - r : x;
        paintQuarter(painter, 0, centre, r, r, left);
        paintQuarter(painter, 1, centre, r, r, left);
        break;
    }
    case DecoratedLabel::RoundLeft: {
        const double centre = left ? x : x + r;
        paintQuarter(painter, 3, centre, r, r, !left);
        paintQuarter(painter, 2, centre, r, r, !left);
        break;
    }
    // An S-shaped edge two radii wide, made of a quarter disc, a square and the corner outside the
    // opposite arc. With r = 10 the left edge runs from x = 20 at the top to x = 0 at the bottom.
    case DecoratedLabel::CurveDown:
        paintQuarter(painter, 3, x + r, r, r, !left);
        paintQuarter(painter, 1, x - r, r, r, left);
        painter.drawRect(QRectF(x - r + side * r, side * r, r, r));
        break;
    case DecoratedLabel::CurveUp:
        paintQuarter(painter, 0, x - r, r, r, left);
        paintQuarter(painter, 2, x + r, r, r, !left);
        painter.drawRect(QRectF(x - r + side * r, r - side * r, r, r));
        break;
    default:
        break;
    }
}

} // namespace

DecoratedLabel::DecoratedLabel(QWidget* parent, QWidget* paletteSource, Qt::WindowFlags f)
    : Label(parent, f), m_paletteSource(paletteSource ? paletteSource : parent)
{
    setTextFormat(Qt::PlainText);
}

void DecoratedLabel::paintEvent(QPaintEvent* event)
{
    Label::paintEvent(event);
    if ((m_leftDecoration == None && m_rightDecoration == None) || !event->rect().intersects(rect()))
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region().intersected(rect()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The guarded pointer turns null when the source widget is destroyed; the label's own palette
    // serves then.
    const QColor window = (m_paletteSource ? m_paletteSource->palette() : palette()).color(QPalette::Window);
    // Lines are drawn with the pen, squares with pen and brush, so both need the window colour.
    painter.setPen(window);
    painter.setBrush(QBrush(window, Qt::SolidPattern));
    const double r = (height() + 1) / 2.0;
    paintEnd(painter, m_leftDecoration, r, 0, r);
    paintEnd(painter, m_rightDecoration, width() - r, 1, r);
}

} // namespace kvo::ui::qt
