/*
 * Supplies the separator and text items that can be put into a list box. The separator asks for a
 * row slightly taller than its line, draws that line in the list's text colour in one of four
 * styles, and cannot be selected. Text items only convert their wide string and pass a type number
 * on to the base class.
 */
#include "kvo/ui/qt/listboxes/listboxitems.h"

#include <QApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

ListBoxItem::ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after) : Q3ListBoxItem(listBox, after, ItemType) {}

ListBoxItem::ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after, int rtti) : Q3ListBoxItem(listBox, after, rtti) {}

ListBoxSeparatorItem::ListBoxSeparatorItem(Q3ListBox* listBox, Q3ListBoxItem* after, int style, int thickness)
    : ListBoxItem(listBox, after, SeparatorType), m_style(style), m_thickness(thickness)
{
    setSelectable(false);
    setCustomHighlighting(true);
}

int ListBoxSeparatorItem::height(const Q3ListBox*) const
{
    return std::max(m_thickness + 2, QApplication::globalStrut().height());
}

int ListBoxSeparatorItem::width(const Q3ListBox* listBox) const
{
    return std::max((listBox ? listBox->contentsWidth() : 0) - 5, QApplication::globalStrut().width());
}

void ListBoxSeparatorItem::paint(QPainter* painter)
{
    const Q3ListBox* list = listBox();
    const int h = height(list);
    if (h < 1 || !list)
        return;
    const int w = list->viewport()->width();
    const int t = std::min(m_thickness, h);
    // Centres the line in the row. With thickness 3 and no larger strut, the height is 5 and y is
    // 2 - 1 = 1, so rows 1 to 3 are painted and rows 0 and 4 stay free.
    const int y = h / 2 - t / 2;
    const QColor colour = list->palette().color(QPalette::Text);
    painter->setPen(QPen(colour, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    switch (m_style) {
    case Band:
        for (int line = 0; line < t; ++line)
            painter->drawLine(0, y + line, w, y + line);
        break;
    case DoubleLine:
        painter->drawLine(0, y, w, y);
        painter->drawLine(0, y + t - 1, w, y + t - 1);
        break;
    case Filled:
        painter->setBrush(QBrush(colour));
        // A rectangle drawn with a pen covers one pixel more than its size each way, so t - 1
        // fills t rows, and w - 5 from 2 ends at w - 3.
        painter->drawRect(2, y, w - 5, t - 1);
        break;
    case Outline:
        painter->drawRect(2, y, w - 5, t - 1);
        break;
    default:
        break;
    }
}

ListBoxText::ListBoxText(Q3ListBox* listBox, const std::wstring& text)
    : Q3ListBoxText(listBox, toQString(text), nullptr, ListBoxItem::TextType)
{
}

ListBoxText::ListBoxText(Q3ListBox* listBox, const std::wstring& text, Q3ListBoxItem* after)
    : Q3ListBoxText(listBox, toQString(text), after, ListBoxItem::TextType)
{
}

ListBoxText::ListBoxText(Q3ListBox* listBox, const std::wstring& text, Q3ListBoxItem* after, int rtti)
    : Q3ListBoxText(listBox, toQString(text), after, rtti)
{
}

} // namespace kvo::ui::qt
