// The end of an in-cell edit: the edited value is validated and written, reverted, or left in the
// editor after asking the user.
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QMessageBox>

#include "kvo/base/logs/timeout.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

namespace {

// Answers of the validation question.
enum Answer : int { TableGone = -1, Revert = 0, WriteAnyway = 1, KeepEditing = 2 };

// How long a refused finish is not asked about again.
constexpr double EditPromptSeconds = 0.5;

// The message box button of a button code of the validation messages (1 Ok ... 7 Ignore); 0 for
// none.
int standardButton(int code)
{
    static const int buttons[] = {0,
                                  QMessageBox::Ok,
                                  QMessageBox::Cancel,
                                  QMessageBox::Yes,
                                  QMessageBox::No,
                                  QMessageBox::Abort,
                                  QMessageBox::Retry,
                                  QMessageBox::Ignore};
    return code >= 1 && code <= 7 ? buttons[code] : 0;
}

void logSilentRevert(const std::wstring& message)
{
    const kvo::LogItem warning(kvo::LogText(msg::ValidationError, {message}),
                               KVO_HERE(FNC_processEditValue, CLS_ParameterSetTable), kvo::LogType::Warning,
                               nullptr, kvo::LogImportance::Normal, std::wstring());
    kvo::Log::write(warning);
}

// The caption of the table's questions: its window's title, none when the table is the window.
std::wstring dialogTitle(const QWidget& table)
{
    const QWidget* window = table.window();
    return window && window != &table ? toWString(window->windowTitle()) : std::wstring();
}

} // namespace

bool ParameterSetTable::processEditValue(bool accept, bool silent)
{
    QWidget* editor = cellEditor();
    Q3TableItem* cell = item(m_currentRow, m_valueColumn);
    if (!editor || !cell)
        return true;
    auto& valueItem = kvo::Cast::dynamicReferenceCast<ParameterValueItem>(*cell);
    if (!accept) {
        valueItem.revertEditor(editor);
        return true;
    }
    // A question is open already: the focus change it caused must not ask again. A silent
    // finish (a rebuild, a read-only switch, a closing table) cannot wait for the answer; the
    // question then ends the edit without touching the cell or the editor it was about.
    if (m_editDialogOpen) {
        if (silent)
            m_editAbandoned = true;
        return false;
    }
    const int code = valueItem.validateEditor(editor);
    if (code == 0)
        return silent ? applyOrRevert(valueItem, editor) : applyOrTell(valueItem, editor, false);
    std::wstring message;
    kvo::base::MessageKind kind;
    valueItem.getValidationMessage(code, message, kind);
    if (silent) {
        valueItem.revertEditor(editor);
        logSilentRevert(message);
        return true;
    }
    if (!m_editPromptGuard->isExpired())
        return false;
    m_editAbandoned = false;
    const int answer = askAboutInvalidValue(message, kind);
    // Deleted while the user read the question: nothing of the table may be touched, and no
    // caller may go on with the edit.
    if (answer == TableGone)
        return false;
    if (m_editAbandoned) {
        m_editAbandoned = false;
        logSilentRevert(message);
        return true;
    }
    switch (answer) {
    case KeepEditing:
        setFocus(Qt::OtherFocusReason);
        m_editPromptGuard->restart(EditPromptSeconds, false);
        return false;
    case WriteAnyway:
        return applyOrTell(valueItem, editor, true);
    default:
        valueItem.revertEditor(editor);
        return true;
    }
}

bool ParameterSetTable::applyOrRevert(ParameterValueItem& valueItem, QWidget* editor)
{
    try {
        valueItem.applyEditor(editor, false);
    } catch (const kvo::Exception& error) {
        // A value the parameter refuses is not kept: the cell shows the stored one again.
        valueItem.revertEditor(editor);
        kvo::Log::write(error);
    }
    return true;
}

bool ParameterSetTable::applyOrTell(ParameterValueItem& valueItem, QWidget* editor, bool anyway)
{
    std::wstring refusal;
    try {
        const int code = valueItem.applyEditor(editor, false);
        // A code without anyway: the item wrote nothing it could not, and the cell shows the
        // stored value again when the edit ends.
        if (code == 0 || !anyway)
            return true;
        kvo::base::MessageKind kind;
        valueItem.getValidationMessage(code, refusal, kind);
    } catch (const kvo::Exception& error) {
        kvo::Log::write(error);
        refusal = error.getText();
    }
    m_editAbandoned = false;
    if (!tellRefusal(refusal))
        return false;
    if (m_editAbandoned) {
        m_editAbandoned = false;
        return true;
    }
    // The text stays in the editor for the user to mend; a dialog's Ok does not close over it.
    setFocus(Qt::OtherFocusReason);
    m_editPromptGuard->restart(EditPromptSeconds, false);
    return false;
}

bool ParameterSetTable::tellRefusal(const std::wstring& message)
{
    const kvo::ui::qt::GuardedRollback<ParameterSetTable, bool> open(this, &ParameterSetTable::m_editDialogOpen, true);
    kvo::ui::qt::MessageBox::warning(kvo::translate(message), QMessageBox::Ok, 0, 0, this, dialogTitle(*this));
    return open.isAlive();
}

int ParameterSetTable::askAboutInvalidValue(const std::wstring& message, const kvo::base::MessageKind& kind)
{
    const int a = standardButton(kind.first);
    const int b = standardButton(kind.second);
    const int d = standardButton(kind.third);
    const std::wstring title = dialogTitle(*this);
    const std::wstring text = kvo::translate(message);
    int clicked = 0;
    {
        const kvo::ui::qt::GuardedRollback<ParameterSetTable, bool> open(this, &ParameterSetTable::m_editDialogOpen,
                                                                          true);
        if (d != 0)
            clicked = b != 0 ? kvo::ui::qt::MessageBox::warning(text, d, b, a, this, title)
                             : kvo::ui::qt::MessageBox::warning(text, d, a, 0, this, title);
        else
            clicked = b != 0 ? kvo::ui::qt::MessageBox::warning(text, b, a, 0, this, title)
                             : kvo::ui::qt::MessageBox::warning(text, a, 0, 0, this, title);
        if (!open.isAlive())
            return TableGone;
    }
    if (d != 0 && clicked == d)
        return WriteAnyway;
    if (b != 0 && clicked == b)
        return KeepEditing;
    return Revert;
}

} // namespace kvo::ui::qt::base
