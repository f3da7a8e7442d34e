// kvo/ui/qt/listview/listviewitemparts.h
#pragma once

#include <string>
#include <vector>

class QPainter;
class QPalette;

namespace kvo::ui::qt {

class Q3ListViewItem;

// The cell borders of a list item: flags 1 left, 2 top, 4 right, 8 bottom, or Automatic.
class ListViewItemBorder
{
public:
    enum : int { Left = 1, Top = 2, Right = 4, Bottom = 8, Automatic = 4096 };

    virtual ~ListViewItemBorder();

    virtual void setBorder(int flags) { m_border = flags; }
    int getBorder() const { return m_border; }
    // The flags that apply to a column: Automatic gives a box around the row, split between
    // the first and the last column.
    int getBorder(bool firstColumn, bool lastColumn) const;

protected:
    int m_border = 0;
};

// What a list item keeps per column: the elided text it shows (empty when the whole text fits).
class ListViewItemCommon
{
public:
    explicit ListViewItemCommon(int columns);
    virtual ~ListViewItemCommon();

    // Empty for a column that shows its full text, or outside the columns.
    std::wstring getDisplayText(int column) const;
    bool isElided(int column) const { return !getDisplayText(column).empty(); }

protected:
    void setDisplayText(int column, const std::wstring& text);
    // Paints what a cell shows over its background, from x offset on: the picture, the text,
    // elided to the room left with the list view's mode of the column, and the borders. The
    // painter's pen is the text's.
    void paintCellContents(const Q3ListViewItem& item, const ListViewItemBorder& border, QPainter* painter,
                           const QPalette& palette, int column, int width, int alignment, int offset);

private:
    std::vector<std::wstring> m_displayTexts;
};

} // namespace kvo::ui::qt
