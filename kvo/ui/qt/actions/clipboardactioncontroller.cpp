/*
 * Drives nine edit operations from one table, which ties each to its state query, its signal, its
 * slot and its standard action. A check calls the query, remembers the answer and emits the
 * signal; actions made here follow that signal and call the slot when triggered. By default the
 * queries answer NotSupported and the slots do nothing, so a derived controller overrides both for
 * what it offers. Default paste is the exception: it is worked out from the two specific pastes.
 */
#include "kvo/ui/qt/actions/clipboardactioncontroller.h"

#include <QAction>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/standardactions.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

// An operation: its state query, its state signal, its slot and its standard action.
struct ClipboardActionController::Operation
{
    // A pointer to a virtual member still dispatches virtually, so the table reaches the overrides
    // of a derived controller.
    TriState (ClipboardActionController::*can)();
    // Serves both to emit the signal directly and as the source of a connection.
    void (ClipboardActionController::*enabled)(bool);
    void (ClipboardActionController::*perform)();
    int standardAction;
};

namespace {

// The values index both the operations table and m_states, so their order must match the table's
// rows. The paste entries must stay next to each other, because clipboardDataChanged checks them
// as a range.
enum OperationIndex { Undo, Redo, Cut, Copy, PasteDefault, PasteAsValue, PasteAsReference, Delete, SelectAll };

} // namespace

// One row for each OperationIndex value, in the same order. A new operation needs a row here, a
// value there and a place in m_states; if it goes after SelectAll, the range in checkActionStates
// must grow too.
const ClipboardActionController::Operation ClipboardActionController::operations[] = {
    {&ClipboardActionController::canUndo, &ClipboardActionController::undoEnabled, &ClipboardActionController::undo,
     StandardActionId::Undo},
    {&ClipboardActionController::canRedo, &ClipboardActionController::redoEnabled, &ClipboardActionController::redo,
     StandardActionId::Redo},
    {&ClipboardActionController::canCut, &ClipboardActionController::cutEnabled, &ClipboardActionController::cut,
     StandardActionId::Cut},
    {&ClipboardActionController::canCopy, &ClipboardActionController::copyEnabled, &ClipboardActionController::copy,
     StandardActionId::Copy},
    {&ClipboardActionController::canPasteDefault, &ClipboardActionController::pasteDefaultEnabled,
     &ClipboardActionController::pasteDefault, StandardActionId::PasteDefault},
    {&ClipboardActionController::canPasteAsValue, &ClipboardActionController::pasteAsValueEnabled,
     &ClipboardActionController::pasteAsValue, StandardActionId::PasteAsValue},
    {&ClipboardActionController::canPasteAsReference, &ClipboardActionController::pasteAsReferenceEnabled,
     &ClipboardActionController::pasteAsReference, StandardActionId::PasteAsReference},
    {&ClipboardActionController::canDelete, &ClipboardActionController::deleteEnabled, &ClipboardActionController::del,
     StandardActionId::Delete},
    {&ClipboardActionController::canSelectAll, &ClipboardActionController::selectAllEnabled,
     &ClipboardActionController::selectAll, StandardActionId::SelectAll},
};

ClipboardActionController::ClipboardActionController(QObject* parent) : ActionController(parent)
{
    // Matches the default answer of the queries, so a first check without force reports only
    // operations that a derived controller supports.
    for (TriState& state : m_states)
        state = TriStateValue::NotSupported;
}

ClipboardActionController::~ClipboardActionController() = default;

uint32_t ClipboardActionController::getUid() const
{
    return Uid::ClipboardActionController;
}

bool ClipboardActionController::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ClipboardActionController || ActionController::isSubclassOf(uid);
}

std::wstring ClipboardActionController::getClassName() const
{
    return L"ClipboardActionController";
}

TriState ClipboardActionController::canUndo()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canRedo()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canCut()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canCopy()
{
    return TriStateValue::NotSupported;
}

// Paste as reference wins whenever it is supported, even if it cannot run now. With asReference
// NotPossible and paste as value Possible the answer is NotPossible; only NotSupported lets the
// value paste decide. pasteDefault must choose by the same rule.
TriState ClipboardActionController::canPasteDefault()
{
    const TriState asReference = canPasteAsReference();
    return asReference != TriStateValue::NotSupported ? asReference : canPasteAsValue();
}

TriState ClipboardActionController::canPasteAsValue()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canPasteAsReference()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canDelete()
{
    return TriStateValue::NotSupported;
}

TriState ClipboardActionController::canSelectAll()
{
    return TriStateValue::NotSupported;
}

// Both bounds are included and must be valid indexes of the table, as nothing here tests them.
void ClipboardActionController::checkStates(int first, int last, bool forceEmit)
{
    for (int index = first; index <= last; ++index) {
        const Operation& operation = operations[index];
        const TriState state = (this->*operation.can)();
        const bool changed = state != m_states[index];
        // Stored before the signal, so a slot that starts another check does not see the same
        // change again.
        m_states[index] = state;
        // The signal carries only whether the operation is Possible, so a change between
        // NotSupported and NotPossible emits false once more.
        if (changed || forceEmit)
            (this->*operation.enabled)(state == TriStateValue::Possible);
    }
}

void ClipboardActionController::checkActionStates(bool forceEmit)
{
    // The named items of the base report first, then the operations from Undo to SelectAll.
    ActionController::checkActionStates(forceEmit);
    checkStates(Undo, SelectAll, forceEmit);
}

void ClipboardActionController::clipboardDataChanged()
{
    // A new clipboard content matters to pasting alone, so just indexes 4 to 6 are checked.
    // Without force, listeners hear only of changes.
    checkStates(PasteDefault, PasteAsReference, false);
}

// Makes the standard action for a table row and wires it both ways: its trigger runs the slot, and
// the operation's signal enables or disables it. The answer is null for an unsupported operation
// without force, so callers must test it.
QAction* ClipboardActionController::createOperationAction(int index, QWidget* parent, bool force)
{
    const Operation& operation = operations[index];
    // Asked afresh instead of read from m_states, which may be out of date or never checked. The
    // remembered state is not updated here, so the next check still reports the change.
    const TriState state = (this->*operation.can)();
    if (state == TriStateValue::NotSupported && !force)
        return nullptr;
    QAction* action = createStandardAction(operation.standardAction, parent, false, false);
    // Copied into a local so that the lambda captures the member pointer by value and keeps it
    // after this call returns.
    const auto perform = operation.perform;
    connect(action, &QAction::triggered, this, [this, perform]() {
        // The slot may be an override that throws; the exception is logged here because it must
        // not pass through Qt's signal delivery.
        try {
            (this->*perform)();
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_performAction, CLS_ClipboardActionController));
        }
    });
    connect(this, operation.enabled, action, &QAction::setEnabled);
    // A forced action of an unsupported operation starts enabled; later reports enable it only when possible.
    action->setEnabled(state != TriStateValue::NotPossible);
    return action;
}

QAction* ClipboardActionController::createUndoAction(QWidget* parent, bool force)
{
    return createOperationAction(Undo, parent, force);
}

QAction* ClipboardActionController::createRedoAction(QWidget* parent, bool force)
{
    return createOperationAction(Redo, parent, force);
}

QAction* ClipboardActionController::createCutAction(QWidget* parent, bool force)
{
    return createOperationAction(Cut, parent, force);
}

QAction* ClipboardActionController::createCopyAction(QWidget* parent, bool force)
{
    return createOperationAction(Copy, parent, force);
}

QAction* ClipboardActionController::createDeleteAction(QWidget* parent, bool force)
{
    return createOperationAction(Delete, parent, force);
}

QAction* ClipboardActionController::createPasteDefaultAction(QWidget* parent, bool force)
{
    return createOperationAction(PasteDefault, parent, force);
}

QAction* ClipboardActionController::createSelectAllAction(QWidget* parent, bool force)
{
    return createOperationAction(SelectAll, parent, force);
}

// Every create call passes force as false, so unsupported operations are left out, while supported
// ones that cannot run now appear disabled. Paste shows up once, as the default paste, which picks
// between reference and value itself.
void ClipboardActionController::populateContextMenu(ContextMenu& menu)
{
    const auto add = [&menu](QAction* action) {
        // Null stands for an unsupported operation and adds nothing.
        if (action)
            menu.addAction(action);
    };
    add(createUndoAction(&menu, false));
    add(createRedoAction(&menu, false));
    menu.addSeparator();
    add(createCutAction(&menu, false));
    add(createCopyAction(&menu, false));
    add(createPasteDefaultAction(&menu, false));
    add(createDeleteAction(&menu, false));
    menu.addSeparator();
    add(createSelectAllAction(&menu, false));
}

// Does nothing by default; a forced action of an unsupported operation can still be triggered and
// ends here.
void ClipboardActionController::undo()
{
}

void ClipboardActionController::redo()
{
}

void ClipboardActionController::cut()
{
}

void ClipboardActionController::copy()
{
}

void ClipboardActionController::pasteDefault()
{
    // Decided again at the moment of pasting, by the rule of canPasteDefault, so the slot that
    // runs belongs to the state last asked. The chosen slot is virtual and does the actual work in
    // a derived controller.
    if (canPasteAsReference() != TriStateValue::NotSupported)
        pasteAsReference();
    else
        pasteAsValue();
}

void ClipboardActionController::pasteAsValue()
{
}

void ClipboardActionController::pasteAsReference()
{
}

// The short name is needed because delete is a C++ keyword.
void ClipboardActionController::del()
{
}

void ClipboardActionController::selectAll()
{
}

} // namespace kvo::ui::qt
