/*
 * Implements a check box row that takes its read-only state from the list view it sits in. Clicks,
 * state changes and the start of a rename are checked against that state before they reach the
 * base class. Painting runs in stages: background, check box, then the shared cell painter for
 * picture, text and borders.
 */
#include "kvo/ui/qt/listboxes/qt3checklistitem.h"

#include <QPainter>

#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

// Without a parent or a list view the count starts at 0; setDisplayText adds the entries later,
// when cells are painted.
Qt3CheckListItem::Qt3CheckListItem(Q3ListViewItem* parent, Q3CheckListItem::Type type)
    : Q3CheckListItem(parent, QString(), type, Qt3ListViewItem::CheckListItemType),
      ListViewItemCommon(parent && parent->listView() ? parent->listView()->columns() : 0)
{
}

Qt3CheckListItem::~Qt3CheckListItem() = default;

uint32_t Qt3CheckListItem::getUid() const
{
    return Uid::Qt3CheckListItem;
}

bool Qt3CheckListItem::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Qt3CheckListItem;
}

std::wstring Qt3CheckListItem::getClassName() const
{
    return L"Qt3CheckListItem";
}

bool Qt3CheckListItem::isReadOnly() const
{
    return isInReadOnlyView(this);
}

void Qt3CheckListItem::setReadOnly(bool) {}

void Qt3CheckListItem::activate()
{
    if (!isReadOnly())
        Q3CheckListItem::activate();
}

void Qt3CheckListItem::setOn(bool on)
{
    if (!isReadOnly())
        Q3CheckListItem::setOn(on);
}

void Qt3CheckListItem::stateChange(bool) {}

void Qt3CheckListItem::startRename(int column)
{
    if (!mayStartRename(this, column))
        return;
    // Set before the base call, so code that runs from it already sees isRenaming() as true.
    m_renaming = true;
    Q3CheckListItem::startRename(column);
}

void Qt3CheckListItem::okRename(int column)
{
    // The flag stays set while the base class finishes the rename, whereas cancelRename clears it
    // first.
    Q3CheckListItem::okRename(column);
    m_renaming = false;
}

void Qt3CheckListItem::cancelRename(int column)
{
    m_renaming = false;
    Q3CheckListItem::cancelRename(column);
}

void Qt3CheckListItem::paintCheckListCell(QPainter* painter, const QPalette& palette, int column, int width,
                                          int alignment)
{
    QPalette shown = palette;
    if (isReadOnly())
        shown.setColor(QPalette::Active, QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
    paintCellBackground(painter, shown, column, width, alignment, false);
    // paintIndicator may change the pen, and paintCellContents draws the text with whatever pen is
    // set, so the text pen is kept here and put back.
    const QPen textPen = painter->pen();
    // The picture and the text follow the check box.
    const int offset = column == 0 ? paintIndicator(painter, shown, alignment) : 0;
    painter->setPen(textPen);
    paintCellContents(*this, *this, painter, shown, column, width, alignment, offset);
}

void Qt3CheckListItem::setText(int column, const std::wstring& text)
{
    if (column >= 0)
        Q3CheckListItem::setText(column, toQString(text));
}

std::wstring Qt3CheckListItem::getText(int column) const
{
    return column < 0 ? std::wstring() : toWString(text(column));
}

} // namespace kvo::ui::qt
