#include "kvo/ui/qt/listview/listviewitemparts.h"

#include <algorithm>

namespace kvo::ui::qt {

ListViewItemBorder::~ListViewItemBorder() = default;

int ListViewItemBorder::getBorder(bool firstColumn, bool lastColumn) const
{
    if (m_border != Automatic)
        return m_border;
    if (firstColumn && lastColumn)
        return Left | Top | Right | Bottom;
    if (firstColumn)
        return Left | Top | Bottom;
    if (lastColumn)
        return Top | Right | Bottom;
    return Top | Bottom;
}

ListViewItemCommon::ListViewItemCommon(int columns) : m_displayTexts(size_t(std::max(0, columns))) {}

ListViewItemCommon::~ListViewItemCommon() = default;

std::wstring ListViewItemCommon::getDisplayText(int column) const
{
    return column >= 0 && size_t(column) < m_displayTexts.size() ? m_displayTexts[size_t(column)] : std::wstring();
}

void ListViewItemCommon::setDisplayText(int column, const std::wstring& text)
{
    if (column < 0)
        return;
    // Columns added after the item was made get their entries now.
    if (size_t(column) >= m_displayTexts.size())
        m_displayTexts.resize(size_t(column) + 1);
    m_displayTexts[size_t(column)] = text;
}

} // namespace kvo::ui::qt
