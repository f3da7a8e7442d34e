/*
 * Turns the argument-free clipboard operations and state queries into calls that carry the
 * selected indexes, the process-wide clipboard data or both, and lets virtual overloads with
 * harmless defaults receive them. Setting a selection model passes it the read-only state,
 * subscribes to its selection changes and brackets the exchange with two signals for the views. A
 * selection change starts a short timer unless one is running, and when it fires the action states
 * are checked again. State queries accept a missing selection model, whereas the operations on the
 * selection need one.
 */
#include "kvo/ui/qt/itemviews/standarditemactioncontroller.h"

#include "kvo/loglocation.h"
#include "kvo/ui/qt/actions/clipboard.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/timer.h"

namespace kvo::ui::qt {

namespace {

// Long enough to fold a burst of selection changes (key repeat, drag selection) into one check.
constexpr int CheckDelayMs = 25;

kvo::base::TransferableData& clipboardData()
{
    return ClipboardData::getInstance();
}

} // namespace

StandardItemActionController::StandardItemActionController(QObject* parent) : ClipboardActionController(parent)
{
}

// The disconnect precedes the reset so that a selection change raised during the teardown cannot
// schedule another state check here.
StandardItemActionController::~StandardItemActionController()
{
    // The selection model takes the model along; both go while this controller is whole.
    if (StandardItemSelectionModel* selectionModel = m_selectionModel.get())
        disconnect(selectionModel, nullptr, this, nullptr);
    m_selectionModel.reset();
}

void StandardItemActionController::setStandardItemSelectionModel(StandardItemSelectionModel* selectionModel)
{
    emit standardItemSelectionModelAboutToBeSet();
    // Setting the selection model that is already held must not replace it with itself; the
    // remaining steps still run for it.
    if (selectionModel != m_selectionModel.get())
        m_selectionModel.reset(selectionModel);
    // A model without a read-only state is left alone. This comes before the closing signal, so a
    // view that reacts to the signal finds the model already in the right state.
    if (auto* readOnly = dynamic_cast<kvo::ui::ReadOnlyBase*>(m_selectionModel->getModel()))
        readOnly->setReadOnly(isReadOnly());
    // Qt::UniqueConnection matters when the same selection model is set twice: a second connection
    // would call the slot twice for one change.
    connect(selectionModel, &QItemSelectionModel::selectionChanged, this,
            &StandardItemActionController::onSelectionChanged, Qt::UniqueConnection);
    emit standardItemSelectionModelSet();
}

StandardItemSelectionModel* StandardItemActionController::getStandardItemSelectionModel() const
{
    // The arrow operator is the checked access that raises the fatal error; get() would hand out
    // null instead.
    return m_selectionModel.operator->();
}

bool StandardItemActionController::hasStandardItemSelectionModel() const
{
    return !m_selectionModel.isNull();
}

QModelIndexList StandardItemActionController::getSelectedIndexes() const
{
    return m_selectionModel->selectedIndexes();
}

QModelIndexList StandardItemActionController::getSelectionForStates() const
{
    return hasStandardItemSelectionModel() ? getSelectedIndexes() : QModelIndexList();
}

void StandardItemActionController::setReadOnly(bool readOnly)
{
    // Uses get() because the state may be set before there is a selection model;
    // setStandardItemSelectionModel passes it on later.
    if (StandardItemSelectionModel* selectionModel = m_selectionModel.get())
        if (auto* modelReadOnly = dynamic_cast<kvo::ui::ReadOnlyBase*>(selectionModel->getModel()))
            modelReadOnly->setReadOnly(readOnly);
    ClipboardActionController::setReadOnly(readOnly);
}

TriState StandardItemActionController::canCut()
{
    return canCutItems(getSelectionForStates());
}

TriState StandardItemActionController::canCopy()
{
    return canCopyItems(getSelectionForStates());
}

TriState StandardItemActionController::canDelete()
{
    return canDeleteItems(getSelectionForStates());
}

TriState StandardItemActionController::canPasteDefault()
{
    // The argument selects the virtual overload, so a derived controller can decide by the content
    // of the clipboard data. The other paste queries and operations forward in the same way.
    return canPasteDefault(clipboardData());
}

TriState StandardItemActionController::canPasteAsValue()
{
    return canPasteAsValue(clipboardData());
}

TriState StandardItemActionController::canPasteAsReference()
{
    return canPasteAsReference(clipboardData());
}

void StandardItemActionController::cut()
{
    // Takes the checked selection, unlike canCut(), so it needs a selection model. cutItems
    // receives no clipboard data; an override can fill it through the one-argument copyItems.
    cutItems(getSelectedIndexes());
}

void StandardItemActionController::copy()
{
    copyItems(getSelectedIndexes(), clipboardData());
}

void StandardItemActionController::del()
{
    deleteItems(getSelectedIndexes());
}

void StandardItemActionController::pasteDefault()
{
    pasteDefault(clipboardData());
}

void StandardItemActionController::pasteAsValue()
{
    pasteAsValue(clipboardData());
}

void StandardItemActionController::pasteAsReference()
{
    pasteAsReference(clipboardData());
}

// The defaults pair up: a query that answers NotSupported belongs to an operation with an empty
// body. A derived controller that offers an operation has to override both.
TriState StandardItemActionController::canCutItems(const QModelIndexList&)
{
    return TriStateValue::NotSupported;
}

TriState StandardItemActionController::canCopyItems(const QModelIndexList&)
{
    return TriStateValue::NotSupported;
}

TriState StandardItemActionController::canDeleteItems(const QModelIndexList&)
{
    return TriStateValue::NotSupported;
}

TriState StandardItemActionController::canPasteDefault(const kvo::base::TransferableData&)
{
    return TriStateValue::NotSupported;
}

TriState StandardItemActionController::canPasteAsValue(const kvo::base::TransferableData&)
{
    return TriStateValue::NotSupported;
}

TriState StandardItemActionController::canPasteAsReference(const kvo::base::TransferableData&)
{
    return TriStateValue::NotSupported;
}

void StandardItemActionController::cutItems(const QModelIndexList&)
{
}

void StandardItemActionController::copyItems(const QModelIndexList& modelIndexList)
{
    copyItems(modelIndexList, clipboardData());
}

void StandardItemActionController::copyItems(const QModelIndexList&, kvo::base::TransferableData&)
{
}

void StandardItemActionController::deleteItems(const QModelIndexList&)
{
}

void StandardItemActionController::pasteDefault(const kvo::base::TransferableData&)
{
}

void StandardItemActionController::pasteAsValue(const kvo::base::TransferableData&)
{
}

void StandardItemActionController::pasteAsReference(const kvo::base::TransferableData&)
{
}

void StandardItemActionController::doubleClicked(const QModelIndex&)
{
}

void StandardItemActionController::setDragDropIcon(const QIcon& dragDropIcon)
{
    m_dragDropIcon = dragDropIcon;
}

QIcon StandardItemActionController::getDragDropIcon() const
{
    return m_dragDropIcon;
}

void StandardItemActionController::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (m_checkPending)
        return;
    try {
        // The slot is named by a string, so renaming it means changing this text too; the compiler
        // does not check it.
        Timer::singleShot(CheckDelayMs, this, SLOT(delayedCheckActionStatesSlot()));
        // Set after the timer has started: if starting it throws, the flag stays false and the
        // next selection change tries again.
        m_checkPending = true;
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onSelectionChanged, CLS_StandardItemActionController));
    }
}

void StandardItemActionController::delayedCheckActionStatesSlot()
{
    // Cleared before the check, so that a selection change during the check schedules a new one
    // and an exception cannot leave the flag stuck.
    m_checkPending = false;
    try {
        checkActionStates(false);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_delayedCheckActionStatesSlot, CLS_StandardItemActionController));
    }
}

} // namespace kvo::ui::qt
