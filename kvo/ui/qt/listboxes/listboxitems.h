// kvo/ui/qt/listboxes/listboxitems.h
#pragma once

#include <string>

#include "kvo/ui/qt/compat/q3listbox.h"

namespace kvo::ui::qt {

// The framework's plain list box item.
class ListBoxItem : public Q3ListBoxItem
{
public:
    enum : int { ItemType = 2001, SeparatorType = 2002, TextType = 2003 };

    ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after);

protected:
    ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after, int rtti);
};

// A line between groups of items; it cannot be selected.
class ListBoxSeparatorItem : public ListBoxItem
{
public:
    enum Style : int { Band = 0, DoubleLine = 1, Outline = 2, Filled = 3 };

    ListBoxSeparatorItem(Q3ListBox* listBox, Q3ListBoxItem* after, int style, int thickness);

    int height(const Q3ListBox* listBox) const override;
    int width(const Q3ListBox* listBox) const override;

protected:
    void paint(QPainter* painter) override;

private:
    int m_style;
    int m_thickness;
};

// A text item with a wide text.
class ListBoxText : public Q3ListBoxText
{
public:
    ListBoxText(Q3ListBox* listBox, const std::wstring& text);
    ListBoxText(Q3ListBox* listBox, const std::wstring& text, Q3ListBoxItem* after);

protected:
    ListBoxText(Q3ListBox* listBox, const std::wstring& text, Q3ListBoxItem* after, int rtti);
};

} // namespace kvo::ui::qt
