/*
 * Adds wide texts, hit testing and row selection to Q3Table and runs its context menu. A menu
 * request from the base reaches createContextMenu, which notes the cell, lets populateContextMenu
 * and then the menu owner add entries, and opens the menu. The editing slots do nothing of their
 * own here, and derived tables override them together with updateActionAvailability.
 */
#include "kvo/ui/qt/table/table.h"

#include <QPointer>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

Table::Table(QWidget* parent, const char* name) : Q3Table(parent, name)
{
    connect(this, &Q3Table::contextMenuRequested, this, &Table::createContextMenu);
}

Table::~Table() = default;

uint32_t Table::getUid() const
{
    return Uid::Table;
}

bool Table::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Table;
}

std::wstring Table::getClassName() const
{
    return L"Table";
}

void Table::fillArray(kvo::base::Array&) {}

void Table::fromArray(const kvo::base::Array&, bool) {}

void Table::setText(int row, int col, const std::wstring& text)
{
    Q3Table::setText(row, col, toQString(text));
}

void Table::setViewportAcceptDrops(bool on)
{
    // The viewport is the child widget that shows the cells and receives the drops, so the
    // attribute is set there and not on the table.
    viewport()->setAttribute(Qt::WA_AcceptDrops, on);
}

void Table::updateActionAvailability()
{
    emit undoAvailable(false);
    emit redoAvailable(false);
    emit cutAvailable(false);
    emit copyAvailable(false);
    emit deleteAvailable(false);
    emit selectAllAvailable(false);
    emit pasteDefaultAvailable(false);
    emit pasteAsValueAvailable(false);
    emit pasteAsReferenceAvailable(false);
}

int Table::rowAt(int y, bool contentsCoordinates) const
{
    if (contentsCoordinates)
        return Q3Table::rowAt(y);
    // Below the header the scroll offset is added and the margin taken off: with a top margin of
    // 20 and contentsY() at 100, y 50 asks for contents position 130.
    return y < topMargin() ? -1 : Q3Table::rowAt(y + contentsY() - topMargin());
}

int Table::columnAt(int x, bool contentsCoordinates) const
{
    if (contentsCoordinates)
        return Q3Table::columnAt(x);
    // The same sum across: with a left margin of 30 and no scrolling, x 30 maps to contents
    // position 0 and x 29 gives -1.
    return x < leftMargin() ? -1 : Q3Table::columnAt(x + contentsX() - leftMargin());
}

void Table::selectRow(int row, bool clearFirst)
{
    if (clearFirst)
        clearSelection(true);
    addSelection(row, 0, row, numCols() - 1);
}

void Table::undo() {}
void Table::redo() {}
void Table::cut() {}
void Table::copy() {}

void Table::pasteDefault()
{
    // A virtual call, so a derived table that overrides only pasteAsValue changes the default
    // paste as well.
    pasteAsValue();
}

void Table::pasteAsValue() {}
void Table::pasteAsReference() {}
void Table::del() {}
void Table::selectAll() {}
void Table::clipboardDataChanged() {}
void Table::extendContextMenu(Qt3ContextMenuOwner&) {}
void Table::populateContextMenu(Qt3ContextMenuOwner&, int, int, const QPoint&) {}

void Table::createContextMenu(int row, int col, const QPoint& pos)
{
    // The chosen entry may delete the table.
    const QPointer<Table> self(this);
    try {
        Qt3ContextMenuOwner owner;
        // Row and column are checked separately, and only existing ones are noted: a request for
        // row 7 of 5 stores -1, while populateContextMenu still receives 7. Both members keep
        // their values while the menu is open, so the chosen entry can read them.
        m_contextMenuRow = row >= 0 && row < numRows() ? row : -1;
        m_contextMenuColumn = col >= 0 && col < numCols() ? col : -1;
        populateContextMenu(owner, row, col, pos);
        owner.extendContextMenu(this);
        owner.exec(pos, -1);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_createContextMenu, CLS_Table));
    }
    // If the table was deleted while the menu ran, the resets below would write to freed memory.
    if (!self)
        return;
    m_contextMenuRow = -1;
    m_contextMenuColumn = -1;
}

} // namespace kvo::ui::qt
