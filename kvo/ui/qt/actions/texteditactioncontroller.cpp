#include "kvo/ui/qt/actions/texteditactioncontroller.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "kvo/ui/qt/actions/clipboard.h"

namespace kvo::ui::qt {

TextEditActionController::TextEditActionController(QTextEdit* textEdit)
    : ClipboardActionController(textEdit), m_textEdit(textEdit)
{
    connect(m_textEdit, &QTextEdit::textChanged, this, &TextEditActionController::onTextChanged);
    connect(m_textEdit, &QTextEdit::selectionChanged, this, &TextEditActionController::onSelectionChanged);
}

TextEditActionController::~TextEditActionController() = default;

bool TextEditActionController::isEditable() const
{
    return m_textEdit->isEnabled() && !m_textEdit->isReadOnly();
}

TriState TextEditActionController::canUndo()
{
    return possibleIf(isEditable() && m_textEdit->document()->isUndoAvailable());
}

TriState TextEditActionController::canRedo()
{
    return possibleIf(isEditable() && m_textEdit->document()->isRedoAvailable());
}

TriState TextEditActionController::canCut()
{
    return possibleIf(isEditable() && m_textEdit->textCursor().hasSelection());
}

TriState TextEditActionController::canCopy()
{
    return possibleIf(m_textEdit->textCursor().hasSelection());
}

TriState TextEditActionController::canPasteDefault()
{
    return possibleIf(isEditable() && hasClipboardText());
}

TriState TextEditActionController::canDelete()
{
    return possibleIf(isEditable() && !m_textEdit->textCursor().atEnd());
}

TriState TextEditActionController::canSelectAll()
{
    return TriStateValue::Possible;
}

void TextEditActionController::undo()
{
    m_textEdit->document()->undo();
}

void TextEditActionController::redo()
{
    m_textEdit->document()->redo();
}

void TextEditActionController::cut()
{
    m_textEdit->cut();
}

void TextEditActionController::copy()
{
    m_textEdit->copy();
}

void TextEditActionController::pasteDefault()
{
    m_textEdit->paste();
}

void TextEditActionController::del()
{
    // The character after the cursor, or the selection.
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.deleteChar();
    m_textEdit->setTextCursor(cursor);
}

void TextEditActionController::selectAll()
{
    m_textEdit->selectAll();
}

void TextEditActionController::onTextChanged()
{
    checkActionStates(false);
}

void TextEditActionController::onSelectionChanged()
{
    checkActionStates(false);
}

} // namespace kvo::ui::qt
