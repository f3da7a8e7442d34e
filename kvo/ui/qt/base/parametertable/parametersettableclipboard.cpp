// The clipboard slots of the parameter-set table, their availability, and drag and drop.
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPointer>

#include <memory>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/storage/transferabledata.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametervalueclipboardhandler.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/base/parametertable/transferabledatadrag.h"
#include "kvo/ui/qt/base/parametertable/transferablemimedata.h"
#include "kvo/ui/qt/actions/clipboard.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/actions/menu.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/actions/standardactions.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

using ItemClipboardHandler = ParameterValueItemClipboardHandler<ParameterValueItem>;

namespace {

// Binds a handler of the table's own kind to the cell; another kind keeps what it has.
void bindHandler(ParameterValueClipboardHandler& handler, ParameterValueItem* item)
{
    // A null item is passed on too. The drag and drop code uses this to detach its handler from a
    // cell once an event has been dealt with.
    if (auto* itemHandler = dynamic_cast<ItemClipboardHandler*>(&handler))
        itemHandler->setItem(item);
}

// Runs one clipboard operation on the current cell. A refused value is logged and left as it was;
// the slots run inside Qt's event handling.
template <typename Operation>
void runClipboardOperation(ParameterValueClipboardHandler& handler, Operation&& operation)
{
    try {
        // The cast presents the shared clipboard as its base interface, so the lambdas below work
        // on the same data type that dragging and dropping hand to a handler.
        operation(handler, static_cast<kvo::base::TransferableData&>(ClipboardData::getInstance()));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_clipboardOperation, CLS_ParameterSetTable));
    }
}

} // namespace

// The delete stands here, where the handler's full type is included. A smart pointer with this
// deleter can therefore be destroyed where the type is only declared.
void ParameterSetTable::ClipboardHandlerDeleter::operator()(ParameterValueClipboardHandler* handler) const
{
    delete handler;
}

// The caller owns the result, and callers here put it straight into a smart pointer. The item may
// be null, which gives a handler without a cell.
ParameterValueClipboardHandler* ParameterSetTable::createClipboardHandler(ParameterValueItem* item)
{
    return new ItemClipboardHandler(item);
}

// The table's shared handler is created on first use and without a cell. resetClipboardHandler or
// runForMenuRow binds it later.
ParameterValueClipboardHandler& ParameterSetTable::getClipboardHandler()
{
    if (!m_clipboardHandler)
        m_clipboardHandler.reset(createClipboardHandler(nullptr));
    return *m_clipboardHandler;
}

void ParameterSetTable::resetClipboardHandler(bool all)
{
    ParameterValueClipboardHandler& handler = getClipboardHandler();
    // With no current row (-1), or on a separator row, the handler is bound to null, so it cannot
    // go on acting on the cell that was current before.
    bindHandler(handler, m_currentRow >= 0 && isSeparatorRow(m_currentRow) == 0 ? valueItemAt(m_currentRow) : nullptr);
    handler.resetCache();
    // Dropping the availability as well makes the next updateClipboardAvailability work it out
    // afresh. Without all, what was last determined stays in force.
    if (all)
        handler.invalidateAvailability();
}

void ParameterSetTable::updateActionAvailability()
{
    // The rebinding must come first, since the next call asks the handler about the cell it is
    // bound to. Undo, redo and select all are reported as unavailable whatever the cell.
    resetClipboardHandler(true);
    updateClipboardAvailability();
    emit undoAvailable(false);
    emit redoAvailable(false);
    emit selectAllAvailable(false);
}

// Each update call writes its answer into the one shared variable and returns whether a signal is
// due. The variable must therefore be read right after its own call, before the next one
// overwrites it.
void ParameterSetTable::updateClipboardAvailability()
{
    ParameterValueClipboardHandler& handler = getClipboardHandler();
    kvo::base::TransferableData& data = ClipboardData::getInstance();
    const bool editable = !m_readOnly;
    bool available = false;
    if (handler.updateCutAvailable(available, editable))
        emit cutAvailable(available);
    // Copying changes nothing in the table, so true is passed instead of editable and a read-only
    // table can still offer it.
    if (handler.updateCopyAvailable(available, true))
        emit copyAvailable(available);
    if (handler.updatePasteDefaultAvailable(available, data, editable))
        emit pasteDefaultAvailable(available);
    if (handler.updatePasteAsValueAvailable(available, data, editable))
        emit pasteAsValueAvailable(available);
    if (handler.updatePasteAsReferenceAvailable(available, data, editable))
        emit pasteAsReferenceAvailable(available);
    if (handler.updateDeleteAvailable(available, editable))
        emit deleteAvailable(available);
}

// The handler stays bound to its cell, because only the clipboard has changed. Both invalidations
// have to precede the update, or it could answer from the old clipboard content.
void ParameterSetTable::clipboardDataChanged()
{
    try {
        ParameterValueClipboardHandler& handler = getClipboardHandler();
        handler.resetCache();
        handler.invalidateAvailability();
        updateClipboardAvailability();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_clipboardOperation, CLS_ParameterSetTable));
    }
}

// Like the other slots below, this acts on whatever cell the shared handler is bound to: normally
// the current row, but the clicked row while runForMenuRow is calling.
void ParameterSetTable::pasteDefault()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto& data) { handler.pasteDefault(data); });
}

void ParameterSetTable::pasteAsValue()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto& data) { handler.pasteAsValue(data); });
}

void ParameterSetTable::pasteAsReference()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto& data) { handler.pasteAsReference(data); });
}

void ParameterSetTable::copy()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto& data) { handler.copy(data); });
}

void ParameterSetTable::del()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto&) { handler.del(); });
}

void ParameterSetTable::cut()
{
    runClipboardOperation(getClipboardHandler(), [](auto& handler, auto& data) { handler.cut(data); });
}

void ParameterSetTable::addClipboardActions(ParameterValueItem& item, Qt3ContextMenuOwner& owner)
{
    const bool editable = !m_readOnly;
    // A handler of its own answers for the clicked row, so the shared handler keeps its cell and
    // its availability. The return values of the update calls are ignored here because no signals
    // are sent.
    const std::unique_ptr<ParameterValueClipboardHandler, ClipboardHandlerDeleter> handler(createClipboardHandler(&item));
    kvo::base::TransferableData& data = ClipboardData::getInstance();
    const kvo::base::SmartItem<kvo::base::Parameter> parameter = item.getParameter(false);
    const kvo::base::SmartItem<kvo::base::Array> values = item.getValues(false);
    const bool parameterEditable = parameter->isEditable();
    // The entries remember the row number, parameter and values rather than the item pointer,
    // since the table may be refilled before an entry is triggered. runForMenuRow uses them to
    // find the item again.
    const int row = item.row();
    Qt3PopupMenu& menu = owner.getPopupMenu();
    bool available = false;
    const auto add = [&](QMenu& into, int id, bool enabled, void (ParameterSetTable::*slot)()) {
        QAction* action = createStandardAction(id, &into, false, false);
        // The state is applied at once from a parameter passed by value, so reusing the variable
        // available for the next entry does not alter this one.
        action->setEnabled(enabled);
        // The states above are the clicked row's, so is the cell the entry acts on.
        connect(action, &QAction::triggered, this,
                [this, row, parameter, values, slot]() { runForMenuRow(row, parameter, values, slot); });
        into.addAction(action);
    };
    // Two conditions are kept apart: a parameter that is not editable gets Copy as its sole entry,
    // while an editable one in a read-only table gets the full set, with editable passed as false.
    if (parameterEditable) {
        handler->updateCutAvailable(available, editable);
        add(menu, StandardActionId::Cut, available, &ParameterSetTable::cut);
    }
    handler->updateCopyAvailable(available, true);
    add(menu, StandardActionId::Copy, available, &ParameterSetTable::copy);
    if (!parameterEditable)
        return;
    handler->updatePasteDefaultAvailable(available, data, editable);
    add(menu, StandardActionId::PasteDefault, available, &ParameterSetTable::pasteDefault);
    auto* special = new Menu(kvo::translate(L"Paste &Special"), &menu);
    handler->updatePasteAsReferenceAvailable(available, data, editable);
    add(*special, StandardActionId::PasteAsReference, available, &ParameterSetTable::pasteAsReference);
    handler->updatePasteAsValueAvailable(available, data, editable);
    add(*special, StandardActionId::PasteAsValue, available, &ParameterSetTable::pasteAsValue);
    menu.addMenu(special);
    handler->updateDeleteAvailable(available, editable);
    add(menu, StandardActionId::Delete, available, &ParameterSetTable::del);
}

void ParameterSetTable::runForMenuRow(int row, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                                      const kvo::base::SmartItem<kvo::base::Array>& values,
                                      void (ParameterSetTable::*slot)())
{
    try {
        // If row 5 was clicked and the table now has four rows, the item is null and nothing
        // happens. If row 5 now shows another parameter or other values, the pointer comparison
        // below stops the call.
        ParameterValueItem* item = row >= 0 && row < numRows() ? valueItemAt(row) : nullptr;
        if (!item || item->getParameter(false).get() != parameter.get() || item->getValues(false).get() != values.get())
            return;
        ParameterValueClipboardHandler& handler = getClipboardHandler();
        // The shared handler is moved to the clicked row for the length of the slot. The slot logs
        // its operation's exceptions itself, so the return to the current row below still happens
        // when the operation fails.
        bindHandler(handler, item);
        handler.resetCache();
        handler.invalidateAvailability();
        (this->*slot)();
        // Back to the current row, which the global edit actions follow.
        resetClipboardHandler(true);
        // Without the focus no availability signals are sent from here. The invalidation above
        // remains, so the next update starts afresh.
        if (hasFocus())
            updateClipboardAvailability();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_clipboardOperation, CLS_ParameterSetTable));
    }
}

// A null result means that there is nothing to drag: no item in the current row, nothing to copy,
// no reference in the copied data, or an exception.
Q3StoredDrag* ParameterSetTable::dragObject()
{
    ParameterValueItem* item = valueItemAt(m_currentRow);
    if (!item)
        return nullptr;
    try {
        const std::unique_ptr<ParameterValueClipboardHandler, ClipboardHandlerDeleter> handler(createClipboardHandler(item));
        bool available = false;
        handler->updateCopyAvailable(available, true);
        if (!available)
            return nullptr;
        // The cell is copied into a separate data object by the same operation that serves the
        // clipboard, so starting a drag leaves the clipboard content alone.
        auto data = std::make_unique<kvo::base::DefaultTransferableData>();
        handler->copy(*data);
        // Only a reference travels by drag: a plain value is copied through the clipboard.
        if (!data->hasDataOf(int(kvo::base::Uid::Reference), int(kvo::base::Uid::ArrayElementReferenceRetriever)))
            return nullptr;
        // Until release the smart pointer frees the data on each early return and when copying
        // throws.
        return new TransferableDataDrag(data.release(), viewport(), "transferableDataDrag");
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_dragObject, CLS_ParameterSetTable));
        return nullptr;
    }
}

kvo::base::TransferableData* ParameterSetTable::getDraggedData(QDropEvent* event) const
{
    return findTransferableData(event->mimeData(), TransferableDataDrag::getCurrentDragData());
}

// Shared by drag move and drop. Besides finding the item it selects the row under the pointer and
// leaves m_dropHandler bound to that item, so callers must unbind it when they are done.
ParameterValueItem* ParameterSetTable::findDropTarget(QDropEvent* event, kvo::base::TransferableData& data)
{
    if (m_readOnly)
        return nullptr;
    // The event position is relative to the viewport, while rows are looked up in content
    // coordinates. With y at 30 and the table scrolled by 200, the row at 230 is sought.
    const int row = rowAt(event->pos().y() + contentsY(), true);
    ParameterValueItem* item = valueItemAt(row);
    if (!item)
        return nullptr;
    Table::selectRow(row, true);
    if (!m_dropHandler)
        m_dropHandler.reset(createClipboardHandler(item));
    // The handler is reused between events, so it must be bound again and its remembered answers
    // dropped before it is asked about this row and this data.
    bindHandler(*m_dropHandler, item);
    m_dropHandler->resetCache();
    m_dropHandler->invalidateAvailability();
    bool available = false;
    // The read-only case has already returned above, so editable can be passed as true.
    m_dropHandler->updatePasteAsReferenceAvailable(available, data, true);
    return available ? item : nullptr;
}

void ParameterSetTable::contentsDragEnterEvent(QDragEnterEvent* event)
{
    // The question about an invalid value may delete the table.
    const QPointer<ParameterSetTable> self(this);
    // A refused value alone does not end the handling; the return is taken only if the table is
    // gone, because then no member may be touched.
    if (!finishEdit(false) && !self)
        return;
    // Only the kind of data is judged on entering. Whether a particular row can take it is decided
    // on each move.
    event->setAccepted(getDraggedData(event) != nullptr);
}

void ParameterSetTable::contentsDragMoveEvent(QDragMoveEvent* event)
{
    kvo::base::TransferableData* data = getDraggedData(event);
    const bool accepted = data && findDropTarget(event, *data);
    // No pointer to a cell is kept between events, since the item could be deleted before the next
    // one arrives.
    if (m_dropHandler)
        bindHandler(*m_dropHandler, nullptr);
    event->setAccepted(accepted);
}

void ParameterSetTable::contentsDropEvent(QDropEvent* event)
{
    kvo::base::TransferableData* data = getDraggedData(event);
    // The target is determined again instead of being remembered from the last move; this also
    // binds the handler that the paste below needs.
    ParameterValueItem* target = data ? findDropTarget(event, *data) : nullptr;
    bool accepted = false;
    if (target) {
        try {
            accepted = m_dropHandler->pasteAsReference(*data);
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_contentsDropEvent, CLS_ParameterSetTable));
        }
        // The current cell moves only after a successful paste. After a refusal or an exception
        // accepted is still false, so the selection call is skipped and the event is ignored.
        if (accepted)
            setCurrentCell(target->row(), m_valueColumn);
    }
    if (m_dropHandler)
        bindHandler(*m_dropHandler, nullptr);
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace kvo::ui::qt::base
