/*
 * Implements the list item as a thin layer over the Qt 3 style item: wide strings are converted on
 * the way in and out, and painting is handed to the shared cell helpers. Read-only state is not
 * stored here; it is asked of the owning list view on each call. The free functions at the end
 * find that view from an item's tree widget and derive the read-only and rename answers from it. A
 * rename has to pass mayStartRename first, and m_renaming then stays set until okRename or
 * cancelRename runs.
 */
#include "kvo/ui/qt/listview/qt3listviewitem.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/listview/qt3listview.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

// ItemType goes to the base so that the free isSubclassOf recognises the item. A null parent gives
// the common part zero columns instead of being dereferenced.
Qt3ListViewItem::Qt3ListViewItem(Q3ListView* parent)
    : Q3ListViewItem(parent, ItemType), ListViewItemCommon(parent ? parent->columns() : 0)
{
}

Qt3ListViewItem::Qt3ListViewItem(Q3ListView* parent, Q3ListViewItem* after, const std::wstring& text0,
                                 const std::wstring& text1, const std::wstring& text2, const std::wstring& text3,
                                 const std::wstring& text4, const std::wstring& text5, const std::wstring& text6,
                                 const std::wstring& text7)
    : Q3ListViewItem(parent, after, toQString(text0), toQString(text1), toQString(text2), toQString(text3),
                     toQString(text4), toQString(text5), toQString(text6), toQString(text7), ItemType),
      ListViewItemCommon(parent ? parent->columns() : 0)
{
}

Qt3ListViewItem::~Qt3ListViewItem() = default;

uint32_t Qt3ListViewItem::getUid() const
{
    return Uid::Qt3ListViewItem;
}

bool Qt3ListViewItem::isSubclassOf(uint32_t uid) const
{
    // Matches this class's own id alone; no base class is consulted.
    return uid == Uid::Qt3ListViewItem;
}

std::wstring Qt3ListViewItem::getClassName() const
{
    return L"Qt3ListViewItem";
}

bool Qt3ListViewItem::isReadOnly() const
{
    return isInReadOnlyView(this);
}

void Qt3ListViewItem::setReadOnly(bool) {}

void Qt3ListViewItem::setBorder(int flags)
{
    if (flags == m_border)
        return;
    m_border = flags;
    repaint();
}

void Qt3ListViewItem::setText(int column, const std::wstring& text)
{
    if (column >= 0)
        Q3ListViewItem::setText(column, toQString(text));
}

std::wstring Qt3ListViewItem::getText(int column) const
{
    return column < 0 ? std::wstring() : toWString(text(column));
}

void Qt3ListViewItem::insertItem(Qt3ListViewItem* item)
{
    Q3ListViewItem::insertItem(item);
}

void Qt3ListViewItem::takeItem(Qt3ListViewItem* item)
{
    Q3ListViewItem::takeItem(item);
}

void Qt3ListViewItem::setToolTip(int column, const std::wstring& text)
{
    // Qualified because this class's own setToolTip hides the base one, which takes the QString.
    if (column >= 0)
        QTreeWidgetItem::setToolTip(column, toQString(text));
}

std::wstring Qt3ListViewItem::getToolTip(int column) const
{
    return column < 0 ? std::wstring() : toWString(toolTip(column));
}

void Qt3ListViewItem::startRename(int column)
{
    if (!mayStartRename(this, column))
        return;
    // Set before the base call, so code that runs during it already sees isRenaming() as true; the
    // two ending methods clear the flag first for the same reason.
    m_renaming = true;
    Q3ListViewItem::startRename(column);
}

void Qt3ListViewItem::okRename(int column)
{
    m_renaming = false;
    Q3ListViewItem::okRename(column);
}

void Qt3ListViewItem::cancelRename(int column)
{
    m_renaming = false;
    Q3ListViewItem::cancelRename(column);
}

void Qt3ListViewItem::paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment)
{
    // Only the vertical bits are replaced. For example AlignLeft | AlignVCenter (0x81) becomes
    // AlignLeft | AlignTop (0x21).
    if (multiLinesEnabled())
        alignment = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    // The background must come first, or it would cover the contents.
    paintCellBackground(painter, palette, column, width, alignment, false);
    paintCellContents(*this, *this, painter, palette, column, width, alignment, 0);
}

bool isSubclassOf(const Q3ListViewItem* item, uint32_t uid)
{
    // Any other rtti is refused before the cast, even if that item implements Identifiable.
    if (!item || (item->rtti() != Qt3ListViewItem::CheckListItemType && item->rtti() != Qt3ListViewItem::ItemType))
        return false;
    const auto* identifiable = dynamic_cast<const Identifiable*>(item);
    // A cross-cast: Q3ListViewItem itself has no tie to Identifiable, so the result may be null.
    return identifiable && identifiable->isSubclassOf(uid);
}

Qt3ListView* qt3ListViewOf(const QTreeWidgetItem* item)
{
    return item ? qobject_cast<Qt3ListView*>(item->treeWidget()) : nullptr;
}

bool isInReadOnlyView(const QTreeWidgetItem* item)
{
    // An item outside a Qt3ListView counts as not read-only, yet mayStartRename still refuses it
    // because it requires a view.
    const Qt3ListView* view = qt3ListViewOf(item);
    return view && view->isReadOnly();
}

bool mayStartRename(const Q3ListViewItem* item, int column)
{
    const Qt3ListView* view = qt3ListViewOf(item);
    // The item must not be null here: it is dereferenced without a test, unlike in the helpers
    // above.
    return item->renameEnabled(column) && view && view->isKeyPressing() && !view->isReadOnly();
}

} // namespace kvo::ui::qt
