/*
 * Implements a list view built around an anchor: the item the user has settled on, as opposed to
 * the current item, which may move for a moment during a mouse press or a context menu. Clicks,
 * keys and calls end in setAnchorItem, which can be vetoed and which brings current item,
 * selection and signals into line. Edit operations are offered through hooks whose answers are
 * cached and drive the signals, the actions and the context menu. Column widths and sorting can be
 * saved to an Array. Flags for pressing, deleting and anchor setting keep the signal handlers from
 * reacting to intermediate states.
 */
#include "kvo/ui/qt/listview/qt3listview.h"

#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/itemviews/tooltip.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/actions/standardactions.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

const wchar_t* const KeyColumnWidths = L"columnWidths";
const wchar_t* const KeySortColumn = L"sortColumn";
const wchar_t* const KeySortIndicator = L"sortIndicator";
const wchar_t* const KeySortOrder = L"sortOrder";

} // namespace

Qt3ListView::Qt3ListView(QWidget* parent, const char* name, Qt::WindowFlags flags) : Q3ListView(parent, name, flags)
{
    // The starting point for later comparisons: checkAlterableEditActions signals an operation
    // only when its answer differs from this, unless it is forced.
    m_states.fill(NotSupported);
    setDefaultRenameAction(Accept);
    connect(this, &Q3ListView::currentChanged, this, &Qt3ListView::onCurrentChanged);
    connect(this, &Q3ListView::contextMenuRequested, this, &Qt3ListView::createContextMenu);
    m_createAction = newCreateAction(this);
    m_createAction->setEnabled(false);
    m_deleteAction = createStandardAction(StandardActionId::Delete, this, false, false);
    m_deleteAction->setEnabled(false);
    connect(m_deleteAction, &QAction::triggered, this, [this]() {
        try {
            del();
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_performAction, CLS_Qt3ListView));
        }
    });
    // Keeps the anchor selected when a change would leave a single-selection list with nothing
    // selected.
    connect(this, qOverload<>(&Q3ListView::selectionChanged), this, &Qt3ListView::checkSelection);
    // Tool tip events for cells arrive at the viewport, not at the list view itself.
    viewport()->installEventFilter(this);
}

Qt3ListView::~Qt3ListView()
{
    // The items go with the tree widget below; nothing may point at them by then.
    m_anchor = nullptr;
    m_pressed = nullptr;
}

uint32_t Qt3ListView::getUid() const
{
    return Uid::Qt3ListView;
}

bool Qt3ListView::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Qt3ListView;
}

std::wstring Qt3ListView::getClassName() const
{
    return L"Qt3ListView";
}

void Qt3ListView::fillArray(kvo::base::Array& array)
{
    kvo::base::SmartItem<kvo::base::Array> widths(new kvo::base::Array);
    widths->disableIdentifierCheck();
    // Entries are found by position, so columns in another width mode are stored as -1 and not
    // skipped. Widths of 120 and 60 around such a column become 120, -1, 60.
    for (int column = 0; column < columns(); ++column)
        widths->addInt(columnWidthMode(column) == Maximum ? columnWidth(column) : -1, kvo::Iid::none());
    for (const wchar_t* key : {KeyColumnWidths, KeySortColumn, KeySortIndicator, KeySortOrder})
        if (array.contains(key))
            array.remove(key, kvo::Iid::none());
    array.addArray(KeyColumnWidths, widths, kvo::Iid::none());
    // An unsorted view stores no sort column, and fromArray then falls back to the present one.
    const int column = sortColumn();
    if (column >= 0 && column < columns())
        array.addInt(KeySortColumn, column, kvo::Iid::none());
    array.addBool(KeySortIndicator, showSortIndicator(), kvo::Iid::none());
    array.addBool(KeySortOrder, sortOrder() == Qt::AscendingOrder, kvo::Iid::none());
}

void Qt3ListView::fromArray(const kvo::base::Array& constArray, bool)
{
    // The getters take the Array's lock; the tree is not changed.
    auto& array = const_cast<kvo::base::Array&>(constArray);
    if (array.contains(KeyColumnWidths) && array.getType(KeyColumnWidths) == kvo::base::ValueTypeCode::Array) {
        const kvo::base::SmartItem<kvo::base::Array> widths = array.getArray(KeyColumnWidths);
        // Widths are matched by position only, so a list saved with a different number of columns
        // is ignored as a whole.
        if (columns() > 0 && int(widths->getSize()) == columns()) {
            for (int column = 0; column < columns(); ++column) {
                const int width = widths->getInt(unsigned(column));
                if (width != -1 && width >= 0 && columnWidthMode(column) == Maximum)
                    setColumnWidth(column, width);
            }
        }
    }
    int column = sortColumn();
    const bool ascending = array.getBool(KeySortOrder, sortOrder() == Qt::AscendingOrder);
    // A view that is not sorted now stays unsorted, whatever was stored. In a sorted view an index
    // outside the columns is dropped: with 4 columns sorted by 1, a stored 7 leaves 1.
    if (column >= 0 && column < columns()) {
        const int stored = array.getInt(KeySortColumn, column);
        if (stored >= 0 && stored < columns())
            column = stored;
    }
    setShowSortIndicator(array.getBool(KeySortIndicator, showSortIndicator()));
    if (column >= 0 && column < columns())
        setSorting(column, ascending);
}

int Qt3ListView::addColumn(const std::wstring& label, int width)
{
    return Q3ListView::addColumn(toQString(label), width);
}

void Qt3ListView::setColumnElideMode(int column, int mode)
{
    if (column < 0)
        return;
    // Columns skipped by the growth get the Right mode, the same value getColumnElideMode gives
    // for columns without an entry.
    if (size_t(column) >= m_elideModes.size())
        m_elideModes.resize(size_t(column) + 1, ElideMode::Right);
    m_elideModes[size_t(column)] = mode;
    viewport()->update();
}

int Qt3ListView::getColumnElideMode(int column) const
{
    return column >= 0 && size_t(column) < m_elideModes.size() ? m_elideModes[size_t(column)] : ElideMode::Right;
}

void Qt3ListView::deleteItem(Q3ListViewItem* item)
{
    if (!item)
        return;
    // The anchor moves to the parent before the delete, so receivers of anchorChanged can still
    // use the old item. This also covers an anchor deeper inside the deleted branch. For a
    // top-level item the new anchor is null.
    if (m_anchor && isAncestorOrSelf(item, m_anchor)) {
        Q3ListViewItem* old = m_anchor;
        m_anchor = item->parent();
        emit anchorChanged(m_anchor, old);
    }
    if (m_pressed && isAncestorOrSelf(item, m_pressed))
        m_pressed = nullptr;
    {
        // While the item is being destroyed the tree may change its current item and selection.
        // The flag makes onCurrentChanged and checkSelection ignore that, so the anchor chosen
        // above stays.
        const QScopedValueRollback<bool> deleting(m_deleting, true);
        delete item;
    }
    // Must run after the block above, because it does nothing while m_deleting is set.
    selectAnchorIfNothingSelected();
}

int Qt3ListView::getEditState(int operation) const
{
    return operation >= 0 && operation < OperationCount ? m_states[size_t(operation)] : NotSupported;
}

QAction* Qt3ListView::getCreateAction() const
{
    return m_createAction;
}

QAction* Qt3ListView::getDeleteAction() const
{
    return m_deleteAction;
}

void Qt3ListView::setAcceptDrops(bool accept)
{
    viewport()->setAcceptDrops(accept);
}

void Qt3ListView::insertItem(Qt3ListViewItem* item)
{
    Q3ListView::insertItem(item);
}

void Qt3ListView::takeItem(Qt3ListViewItem* item)
{
    Q3ListView::takeItem(item);
}

void Qt3ListView::setResizeMode(int mode)
{
    if (mode >= NoColumn && mode <= LastColumn) {
        Q3ListView::setResizeMode(ResizeMode(mode));
    } else if (mode == 3) {
        // Mode 3 has no counterpart in the base class call. Automatic resizing is switched off and
        // section 0 alone is made to stretch. Values outside 0 to 3 that match no mode are
        // ignored.
        Q3ListView::setResizeMode(NoColumn);
        for (int section = 0; section < columns(); ++section)
            setStretchEnabled(false, section);
        setStretchEnabled(true, 0);
    }
}

void Qt3ListView::setHeaderResizeEnabled(bool enabled, int section)
{
    setResizeEnabled(enabled, section);
}

void Qt3ListView::setHeaderClickEnabled(bool enabled, int section)
{
    setClickEnabled(enabled, section);
}

void Qt3ListView::setHeaderMovingEnabled(bool enabled)
{
    setMovingEnabled(enabled);
}

void Qt3ListView::setHeaderVisible(bool visible)
{
    setHeaderHidden(!visible);
}

bool Qt3ListView::isAncestorOrSelf(Q3ListViewItem* item, Q3ListViewItem* other) const
{
    if (!item)
        return false;
    // Walks from other up to the root, so an item counts as its own ancestor and a null other
    // gives false.
    for (Q3ListViewItem* up = other; up; up = up->parent())
        if (up == item)
            return true;
    return false;
}

// The answers to these hooks decide what is offered: NotSupported leaves an entry out of the
// context menu, while NotPossible shows it disabled. The item can be null, since callers pass
// currentItem() on without a test.
int Qt3ListView::canCut(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canCopy(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canPasteDefault(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canPasteAsValue(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canPasteAsReference(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canCreate(Q3ListViewItem*)
{
    return NotSupported;
}

int Qt3ListView::canDelete(Q3ListViewItem*)
{
    return NotSupported;
}

void Qt3ListView::populateContextMenu(Qt3ContextMenuOwner& owner, Q3ListViewItem* item, const QPoint&, int)
{
    struct Entry
    {
        int operation;
        int standardAction;   // -1: the list view's own create action
        void (Qt3ListView::*slot)();
    };
    // The order here is the order of the menu entries.
    static const Entry entries[] = {
        {Cut, StandardActionId::Cut, &Qt3ListView::cut},
        {Copy, StandardActionId::Copy, &Qt3ListView::copy},
        {PasteDefault, StandardActionId::PasteDefault, &Qt3ListView::pasteDefault},
        {PasteAsValue, StandardActionId::PasteAsValue, &Qt3ListView::pasteAsValue},
        {PasteAsReference, StandardActionId::PasteAsReference, &Qt3ListView::pasteAsReference},
        {Create, -1, &Qt3ListView::create},
        {Delete, StandardActionId::Delete, &Qt3ListView::del},
    };
    QMenu& menu = owner.getPopupMenu();
    for (const Entry& entry : entries) {
        const int state = askHook(entry.operation, item);
        if (state == NotSupported)
            continue;
        // The menu is the parent of each action, so the actions are destroyed with it. For the
        // create entry that parent also keeps newCreateAction from connecting create() itself,
        // which would otherwise run twice per click.
        QAction* action = entry.standardAction < 0 ? newCreateAction(&menu)
                                                   : createStandardAction(entry.standardAction, &menu, false, false);
        action->setEnabled(state == Possible);
        const auto slot = entry.slot;
        // The chosen entry's slot runs inside the menu's loop.
        connect(action, &QAction::triggered, this, [this, slot]() {
            try {
                (this->*slot)();
            } catch (...) {
                logCurrentException(KVO_HERE(FNC_performAction, CLS_Qt3ListView));
            }
        });
        menu.addAction(action);
    }
}

void Qt3ListView::clear()
{
    if (Q3ListViewItem* old = m_anchor) {
        // Cleared before the signal, so a receiver that asks for the anchor no longer gets the old
        // item, which still exists until the base class clears the tree.
        m_anchor = nullptr;
        emit anchorChanged(nullptr, old);
    }
    m_pressed = nullptr;
    Q3ListView::clear();
}

// The commands do nothing at this level, in line with the hooks above, which answer NotSupported.
void Qt3ListView::undo() {}
void Qt3ListView::redo() {}
void Qt3ListView::cut() {}
void Qt3ListView::copy() {}
void Qt3ListView::pasteDefault() {}
void Qt3ListView::pasteAsValue() {}
void Qt3ListView::pasteAsReference() {}
void Qt3ListView::create() {}
void Qt3ListView::del() {}
void Qt3ListView::selectAll() {}

void Qt3ListView::clipboardDataChanged()
{
    Q3ListViewItem* item = currentItem();
    // Only the paste operations depend on the clipboard, so the other cached answers are left
    // alone.
    for (int operation : {PasteDefault, PasteAsValue, PasteAsReference}) {
        const int state = askHook(operation, item);
        if (state != m_states[size_t(operation)])
            emitAvailable(operation, state == Possible);
        m_states[size_t(operation)] = state;
    }
}

void Qt3ListView::setReadOnly(bool readOnly)
{
    // The new state must be in place before the hooks are asked again, as their answers may depend
    // on it. The repaint is needed because check box items grey their text by the view's state.
    ReadOnly::setReadOnly(readOnly);
    onReadOnlyChanged();
    viewport()->update();
}

void Qt3ListView::extendContextMenu(Qt3ContextMenuOwner&) {}

void Qt3ListView::setAnchorItem(Q3ListViewItem* item)
{
    Q3ListViewItem* const old = m_anchor;
    if (item != old) {
        bool allow = true;
        // A receiver refuses the change by clearing allow. Nothing has been touched at this point,
        // so returning needs no undoing. Setting the same anchor again skips the question but
        // still repairs current item and selection.
        emit vetoAnchorChanged(item, old, allow);
        if (!allow)
            return;
    }
    // Remembered so that, after the silent changes below, each signal is sent only for what really
    // differs.
    Q3ListViewItem* const selectedBefore = selectedItem();
    Q3ListViewItem* const currentBefore = currentItem();
    {
        // Anchor, current item and selection change together while signals are blocked, so no
        // receiver sees one updated and another not yet.
        const QSignalBlocker blocker(this);
        const QScopedValueRollback<bool> setting(m_settingAnchor, true);
        m_anchor = item;
        if (item != currentItem())
            setCurrentItem(item);
        selectAnchorIfNothingSelected();
    }
    Q3ListViewItem* const current = currentItem();
    Q3ListViewItem* const selected = selectedItem();
    // This reaches onCurrentChanged and may enter setAnchorItem again. The anchor is already in
    // place by then, so the inner call finds nothing to change and anchorChanged is sent once, by
    // the outer call.
    if (current != currentBefore)
        emit currentChanged(current);
    if (selected != selectedBefore) {
        emit selectionChanged();
        emit selectionChanged(selected);
    }
    if (item != old)
        emit anchorChanged(item, old);
}

void Qt3ListView::checkAlterableEditActions(bool forceEmit)
{
    Q3ListViewItem* item = currentItem();
    for (int operation = 0; operation < OperationCount; ++operation) {
        const int state = askHook(operation, item);
        // forceEmit repeats signals for unchanged answers, which onReadOnlyChanged needs after it
        // has switched several of them off. The two actions are updated in either case.
        if (state != m_states[size_t(operation)] || forceEmit)
            emitAvailable(operation, state == Possible);
        m_states[size_t(operation)] = state;
        if (operation == Create)
            m_createAction->setEnabled(state == Possible);
        else if (operation == Delete)
            m_deleteAction->setEnabled(state == Possible);
    }
}

void Qt3ListView::onReadOnlyChanged()
{
    // Receivers are first told that these operations are gone, then the forced check reports the
    // real state of those that have a hook. Undo, redo and selectAll have none, so they remain off
    // until someone else signals them.
    emit undoAvailable(false);
    emit redoAvailable(false);
    emit cutAvailable(false);
    emit pasteDefaultAvailable(false);
    emit pasteAsValueAvailable(false);
    emit pasteAsReferenceAvailable(false);
    emit selectAllAvailable(false);
    checkAlterableEditActions(true);
}

bool Qt3ListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::ToolTip) {
        try {
            const auto* help = static_cast<QHelpEvent*>(event);
            showCellToolTip(help->pos(), help->globalPos());
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_eventFilter, CLS_Qt3ListView));
        }
        // The event counts as handled even without a tip or after an exception, so the base class
        // does not show one of its own.
        return true;
    }
    return Q3ListView::eventFilter(watched, event);
}

void Qt3ListView::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the press, since that may change the current item.
    // onCurrentChanged then leaves the anchor alone until the release decides.
    m_mousePressing = true;
    if (event->button() == Qt::LeftButton) {
        // The item and its open state are noted before the base call, which may open or close it.
        // Other buttons do not start a click on an item.
        m_pressed = itemAt(event->pos());
        m_pressedWasOpen = m_pressed && m_pressed->isOpen();
    }
    Q3ListView::mousePressEvent(event);
}

void Qt3ListView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt 5 may open or close the item on release; the decision waits for that.
    Q3ListView::mouseReleaseEvent(event);
    try {
        // Read only after the base call: had the item been deleted in there, forgetItem would have
        // cleared m_pressed.
        Q3ListViewItem* pressed = m_pressed;
        if (pressed && pressed == itemAt(event->pos())) {
            const bool open = pressed->isOpen();
            // An unchanged open state means a plain click, which moves the anchor. Opening a
            // branch leaves the anchor where it is. Closing one moves it to the pressed item only
            // if the anchor lay below that item and is now hidden.
            if (open == m_pressedWasOpen)
                setAnchorItem(pressed);
            else if (!open && m_anchor && isAncestorOrSelf(pressed, m_anchor->parent()))
                setAnchorItem(pressed);
        } else if (event->button() != Qt::RightButton && m_anchor != currentItem()) {
            // The button was released away from the pressed item, so the current item returns to
            // the anchor. The right button is left out because its press may belong to a context
            // menu.
            setCurrentItem(m_anchor);
        }
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_mouseReleaseEvent, CLS_Qt3ListView));
    }
    // Reset last, so that the change of current item above is still ignored by onCurrentChanged.
    m_pressed = nullptr;
    m_pressedWasOpen = false;
    m_mousePressing = false;
}

void Qt3ListView::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback<bool> pressing(m_keyPressing, true);
    Q3ListView::keyPressEvent(event);
}

void Qt3ListView::forgetItem(const Q3ListViewItem* item)
{
    // When the delete comes from deleteItem, the anchor has already moved out of the branch.
    // Otherwise it is dropped here without anchorChanged.
    Q3ListView::forgetItem(item);
    // An item deleted or taken by its owner rather than through deleteItem.
    if (isInSubtree(m_anchor, item))
        m_anchor = nullptr;
    if (isInSubtree(m_pressed, item))
        m_pressed = nullptr;
}

void Qt3ListView::createContextMenu(Q3ListViewItem* item, const QPoint& position, int column)
{
    // The popup takes the release of the press that opened it.
    m_mousePressing = false;
    m_pressed = nullptr;
    // The chosen entry may delete the list view.
    const QPointer<Qt3ListView> self(this);
    try {
        Qt3ContextMenuOwner owner;
        populateContextMenu(owner, item, position, column);
        owner.extendContextMenu(this);
        // A negative result means that no entry was chosen, so the current item goes back to the
        // anchor. self is tested before any member is used, because the view may be gone after
        // exec.
        if (owner.exec(position, -1) < 0 && self && currentItem() != m_anchor)
            setCurrentItem(m_anchor);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_createContextMenu, CLS_Qt3ListView));
    }
}

void Qt3ListView::onAboutToHideContextMenu()
{
    if (currentItem() != m_anchor)
        setCurrentItem(m_anchor);
}

void Qt3ListView::onCurrentChanged(Q3ListViewItem* item)
{
    // Changes are ignored while setAnchorItem is at work, while a mouse button is down, and while
    // deleteItem destroys an item. What remains, such as moving with the keys, takes the anchor
    // along.
    if (m_settingAnchor || m_mousePressing || m_deleting)
        return;
    try {
        setAnchorItem(item);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onCurrentChanged, CLS_Qt3ListView));
    }
}

void Qt3ListView::checkSelection()
{
    // deleteItem makes up for this itself once the item is gone.
    if (!m_deleting)
        selectAnchorIfNothingSelected();
}

int Qt3ListView::askHook(int operation, Q3ListViewItem* item)
{
    try {
        switch (operation) {
        case Cut: return canCut(item);
        case Copy: return canCopy(item);
        case PasteDefault: return canPasteDefault(item);
        case PasteAsValue: return canPasteAsValue(item);
        case PasteAsReference: return canPasteAsReference(item);
        case Create: return canCreate(item);
        case Delete: return canDelete(item);
        default: return NotSupported;
        }
    } catch (...) {
        // The hooks are asked from slots and menus; a failing one offers nothing it cannot do.
        logCurrentException(KVO_HERE(FNC_checkAlterableEditActions, CLS_Qt3ListView));
        // After an exception the operation still appears in the context menu, but disabled.
        return NotPossible;
    }
}

void Qt3ListView::emitAvailable(int operation, bool available)
{
    switch (operation) {
    case Cut: emit cutAvailable(available); break;
    case Copy: emit copyAvailable(available); break;
    case PasteDefault: emit pasteDefaultAvailable(available); break;
    case PasteAsValue: emit pasteAsValueAvailable(available); break;
    case PasteAsReference: emit pasteAsReferenceAvailable(available); break;
    case Create: emit createAvailable(available); break;
    case Delete: emit deleteAvailable(available); break;
    default: break;
    }
}

Action* Qt3ListView::newCreateAction(QObject* parent)
{
    auto* action = new Action(ImageProvider::getIconSet(5, L"New"), kvo::translate(L"C&reate"), parent);
    action->setObjectName("createAction");
    action->setStatusTip(kvo::translate(L"Create new item"));
    // Only the view's own action is connected here; populateContextMenu connects the one it makes
    // for a menu.
    if (parent == this) {
        connect(action, &QAction::triggered, this, [this]() {
            try {
                create();
            } catch (...) {
                logCurrentException(KVO_HERE(FNC_performAction, CLS_Qt3ListView));
            }
        });
    }
    return action;
}

void Qt3ListView::selectAnchorIfNothingSelected()
{
    // Applies to single selection only; in other modes an empty selection is left as it is.
    if (!m_deleting && m_anchor && selectionMode() == SingleSelection && !selectedItem())
        setSelected(m_anchor, true);
}

bool Qt3ListView::showCellToolTip(const QPoint& position, const QPoint& globalPosition)
{
    Q3ListViewItem* item = showToolTips() ? itemAt(position) : nullptr;
    const int column = item ? sectionAt(position.x()) : -1;
    std::wstring text;
    if (column >= 0) {
        // A tip supplied by the item wins. Otherwise the full text is shown, but only where the
        // last paint had to shorten it. The second cast also reaches check box items, which share
        // ListViewItemCommon.
        if (auto* own = dynamic_cast<Qt3ListViewItem*>(item))
            text = own->getToolTip(column);
        const auto* common = dynamic_cast<ListViewItemCommon*>(item);
        if (text.empty() && common && common->isElided(column))
            text = toWString(item->text(column));
    }
    if (text.empty()) {
        showToolTip(globalPosition, std::wstring(), viewport());
        return false;
    }
    QRect cell = itemRect(item);
    // The left edge is set first, because setLeft keeps the right edge and would alter a width set
    // before it.
    cell.setLeft(header()->sectionViewportPosition(column));
    cell.setWidth(header()->sectionSize(column));
    // The empty bold element makes Qt treat the tip as rich text, so the characters escaped by
    // toXmlWString appear as they stand in the cell.
    showToolTip(globalPosition, L"<b></b>" + kvo::StringConverter::toXmlWString(text), viewport(), cell);
    return true;
}

} // namespace kvo::ui::qt
