// The clipboard slots of the parameter-set table, their availability, and drag and drop.
#include "kvo/ui/qt/base/parametersettable.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "kvo/base/storage/transferabledata.h"
#include "kvo/ui/qt/base/parametervalueitem.h"
#include "kvo/ui/qt/qt3contextmenuowner.h"

namespace kvo::ui::qt::base {

// Until the clipboard handler exists no handler is made, so none is ever deleted here.
void ParameterSetTable::ClipboardHandlerDeleter::operator()(ParameterValueClipboardHandler*) const {}

ParameterValueClipboardHandler* ParameterSetTable::createClipboardHandler(ParameterValueItem*)
{
    return nullptr;
}

ParameterValueClipboardHandler& ParameterSetTable::getClipboardHandler()
{
    if (!m_clipboardHandler)
        m_clipboardHandler.reset(createClipboardHandler(nullptr));
    return *m_clipboardHandler;
}

void ParameterSetTable::resetClipboardHandler(bool) {}

// Undo, redo and select all are reported as unavailable on each call, whatever the table shows, so
// actions that follow these signals stay off.
void ParameterSetTable::updateActionAvailability()
{
    resetClipboardHandler(true);
    updateClipboardAvailability();
    emit undoAvailable(false);
    emit redoAvailable(false);
    emit selectAllAvailable(false);
}

void ParameterSetTable::updateClipboardAvailability() {}

// Skips updateActionAvailability, so a change of the clipboard does not send the undo, redo and
// select-all signals again.
void ParameterSetTable::clipboardDataChanged()
{
    updateClipboardAvailability();
}

void ParameterSetTable::pasteDefault() {}

void ParameterSetTable::pasteAsValue() {}

void ParameterSetTable::pasteAsReference() {}

void ParameterSetTable::copy() {}

void ParameterSetTable::del() {}

void ParameterSetTable::cut() {}

void ParameterSetTable::addClipboardActions(ParameterValueItem&, Qt3ContextMenuOwner&) {}

Q3StoredDrag* ParameterSetTable::dragObject()
{
    return nullptr;
}

// A null result means no usable data, which contentsDragEnterEvent turns into a refusal.
kvo::base::TransferableData* ParameterSetTable::getDraggedData(QDropEvent*) const
{
    return nullptr;
}

ParameterValueItem* ParameterSetTable::findDropTarget(QDropEvent*, kvo::base::TransferableData&)
{
    return nullptr;
}

void ParameterSetTable::contentsDragEnterEvent(QDragEnterEvent* event)
{
    // An open edit is ended before the drag is judged. Its input is accepted, since finishEdit
    // passes true to endEdit whatever its own argument is.
    finishEdit(false);
    event->setAccepted(getDraggedData(event) != nullptr);
}

void ParameterSetTable::contentsDragMoveEvent(QDragMoveEvent* event)
{
    // Refuses the position under the cursor at each move, independently of the answer given on
    // entry.
    event->ignore();
}

void ParameterSetTable::contentsDropEvent(QDropEvent* event)
{
    // The table stays unchanged, and ignoring the event tells Qt that the drop was not taken.
    event->ignore();
}

} // namespace kvo::ui::qt::base
