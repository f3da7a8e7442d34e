// kvo/ui/qt/widgets/decoratedlabel.h
#pragma once

#include <QPointer>

#include "kvo/ui/qt/widgets/label.h"

namespace kvo::ui::qt {

// A label whose ends can be shaped (rounded or curved) in the colour of the surrounding window,
// so that it looks like a tab or an arrow. Its text is plain text.
class DecoratedLabel : public Label
{
public:
    // The shape of one end; painted over the label in the palette source's window colour.
    enum Decoration {
        None = 0,
        RoundRight = 1,   // left end notched, right end bulging: the label points right
        RoundLeft = 2,    // the mirror image
        CurveDown = 3,
        CurveUp = 4,
    };

    // The decoration colour comes from paletteSource, or from the parent when that is null.
    explicit DecoratedLabel(QWidget* parent = nullptr, QWidget* paletteSource = nullptr,
                            Qt::WindowFlags f = Qt::WindowFlags());

    // Both only store the value; the next paint shows it.
    void setLeftDecoration(int decoration) { m_leftDecoration = decoration; }
    void setRightDecoration(int decoration) { m_rightDecoration = decoration; }
    int getLeftDecoration() const { return m_leftDecoration; }
    int getRightDecoration() const { return m_rightDecoration; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_leftDecoration = None;
    int m_rightDecoration = None;
    QPointer<QWidget> m_paletteSource;
};

} // namespace kvo::ui::qt
