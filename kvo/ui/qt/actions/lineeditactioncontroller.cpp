/*
 * Maps the clipboard operations onto a QLineEdit: the can functions read its current state and the
 * operation slots forward to it. Changes of selection or text trigger checkActionStates, which
 * asks the can functions again. Changes of the clipboard raise neither signal and have to arrive
 * through clipboardDataChanged().
 */
#include "kvo/ui/qt/actions/lineeditactioncontroller.h"

#include <QLineEdit>

#include "kvo/ui/qt/actions/clipboard.h"

namespace kvo::ui::qt {

// The line edit is kept as a plain pointer, which holds because it is the parent and deletes the
// controller with itself.
LineEditActionController::LineEditActionController(QLineEdit* lineEdit)
    : ClipboardActionController(lineEdit), m_lineEdit(lineEdit)
{
    connect(m_lineEdit, &QLineEdit::selectionChanged, this, &LineEditActionController::onSelectionChanged);
    // Needed besides the selection signal: typing without a selection still changes what can be
    // undone.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &LineEditActionController::onTextChanged);
}

LineEditActionController::~LineEditActionController() = default;

bool LineEditActionController::isEditable() const
{
    return m_lineEdit->isEnabled() && !m_lineEdit->isReadOnly();
}

TriState LineEditActionController::canUndo()
{
    return possibleIf(isEditable() && m_lineEdit->isUndoAvailable());
}

TriState LineEditActionController::canRedo()
{
    return possibleIf(isEditable() && m_lineEdit->isRedoAvailable());
}

TriState LineEditActionController::canCut()
{
    return possibleIf(isEditable() && m_lineEdit->hasSelectedText());
}

TriState LineEditActionController::canCopy()
{
    // Copying leaves the text alone, so a read-only field allows it too.
    return possibleIf(m_lineEdit->hasSelectedText());
}

TriState LineEditActionController::canPasteDefault()
{
    return possibleIf(isEditable() && hasClipboardText());
}

TriState LineEditActionController::canDelete()
{
    // No selection is required, as QLineEdit::del() then removes the character right of the
    // cursor.
    return possibleIf(isEditable());
}

TriState LineEditActionController::canSelectAll()
{
    return TriStateValue::Possible;
}

void LineEditActionController::undo()
{
    m_lineEdit->undo();
}

void LineEditActionController::redo()
{
    m_lineEdit->redo();
}

void LineEditActionController::cut()
{
    m_lineEdit->cut();
}

void LineEditActionController::copy()
{
    m_lineEdit->copy();
}

void LineEditActionController::pasteDefault()
{
    m_lineEdit->paste();
}

void LineEditActionController::del()
{
    m_lineEdit->del();
}

void LineEditActionController::selectAll()
{
    m_lineEdit->selectAll();
}

void LineEditActionController::onSelectionChanged()
{
    checkActionStates(false);
}

void LineEditActionController::onTextChanged(const QString&)
{
    checkActionStates(false);
}

} // namespace kvo::ui::qt
