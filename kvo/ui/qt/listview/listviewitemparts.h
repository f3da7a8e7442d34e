// kvo/ui/qt/listview/listviewitemparts.h
#pragma once

#include <string>
#include <vector>

namespace kvo::ui::qt {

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

private:
    std::vector<std::wstring> m_displayTexts;
};

} // namespace kvo::ui::qt
