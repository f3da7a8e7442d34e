/*
 * Creates an application's common actions, such as Open, Copy or Undo, from a table of texts,
 * icons, shortcuts and initial states. The id given to createStandardAction is the row's position
 * in that table. The function translates the row's texts, builds an Action under the given parent
 * and applies the remaining columns, while the caller decides on checkability and shortcut.
 */
#include "kvo/ui/qt/actions/standardactions.h"

#include <QIcon>
#include <QKeySequence>

#include <iterator>

#include "kvo/translate.h"
#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/images/imageprovider.h"

namespace kvo::ui::qt {

namespace {

// One row of the table. Text and status tip are the untranslated sources, looked up when an action
// is created, so they have to match the keys of the translation.
struct StandardAction
{
    const wchar_t* text;
    const wchar_t* image;   // null: no icon
    const wchar_t* statusTip;
    // Set untranslated, so that an action can be found by the same name in every language.
    const char* objectName;
    // Modifiers and key combined in one integer, as QKeySequence takes them.
    int shortcut;   // 0: none
    bool enabled;
};

// The order is the numbering: id 2 is Copy, id 3 is Cut and id 25, the last, is Zoom. Inserting or
// moving a row changes the action behind every id it shifts, so callers' ids have to change with
// it.
const StandardAction standardActions[] = {
    {L"&About...", L"About", L"Display information about the application", "HelpAboutAction", 0, true},
    {L"&Close", L"Close", L"Close document", "CloseAction", Qt::CTRL | Qt::Key_W, true},
    {L"&Copy", L"Copy", L"Copy selection to the clipboard", "EditCopyAction", 0, false},
    {L"Cu&t", L"Cut", L"Cut selection and move it to the clipboard", "EditCutAction", 0, false},
    {L"&Delete", L"Delete", L"Delete selection", "EditDeleteAction", 0, false},
    {L"E&xit", L"Quit", L"Quit application", "FileExitAction", 0, true},
    {L"System Information...", L"SystemInformation", L"Manage System Information", "SystemInformationAction", 0,
     true},
    {L"&New", L"New", L"Create new document", "NewAction", Qt::CTRL | Qt::Key_N, true},
    {L"&Next", L"Next", L"Show next file tab page", "NextAction", Qt::CTRL | Qt::Key_Tab, true},
    {L"&Open...", L"Open", L"Open existing document", "OpenAction", Qt::CTRL | Qt::Key_O, true},
    {L"Paste Reference", L"Paste", L"Insert reference to other data", "EditPasteAsReferenceAction", 0, false},
    {L"Paste Value", L"Paste", L"Insert contents of clipboard", "EditPasteAsValueAction", 0, false},
    {L"&Paste", L"Paste", L"Insert contents of clipboard", "EditPasteDefaultAction", 0, false},
    {L"&Pause", L"Pause", L"Pause", "PauseAction", 0, false},
    {L"&Previous", L"Previous", L"Show previous file tab page", "PreviousAction", Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
     true},
    {L"Recover...", L"Restore", L"Recover document from archive", "RecoverAction", 0, true},
    {L"&Redo", L"Redo", L"Redo previously undone action", "EditRedoAction", 0, false},
    {L"&Refresh", L"Refresh", L"Refresh the contents", "ViewRefreshAction", 0, true},
    {L"Rena&me", nullptr, L"Rename item", "RenameAction", 0, true},
    {L"&Save", L"Save", L"Save document", "SaveAction", Qt::CTRL | Qt::Key_S, true},
    {L"Save &As...", nullptr, L"Save document with a new name", "SaveAsAction", 0, true},
    {L"Select &All", nullptr, L"Select entire contents", "EditSelectAllAction", 0, false},
    {L"&Start", L"Run", L"Start", "StartAction", 0, false},
    {L"S&top", L"Stop", L"Stop", "StopAction", 0, false},
    {L"&Undo", L"Undo", L"Undo last action", "UndoAction", 0, false},
    {L"&Zoom In/Out", L"Zoom", L"Zoom in or out", "ZoomAction", 0, true},
};

} // namespace

QAction* createStandardAction(int id, QObject* parent, bool checkable, bool withShortcut)
{
    // An id outside 0 to 25 gives null, which callers have to expect.
    if (id < 0 || id >= int(std::size(standardActions)))
        return nullptr;
    const StandardAction& row = standardActions[id];
    const std::wstring text = kvo::translate(row.text);
    // Rows without an image use the constructor that takes no icon. For the others, checkable also
    // selects which icon set is requested.
    Action* action = row.image ? new Action(ImageProvider::getIconSet(checkable ? 8 : 1, row.image), text, parent)
                               : new Action(text, parent);
    action->setStatusTip(kvo::translate(row.statusTip));
    action->setObjectName(QString::fromLatin1(row.objectName));
    // Ctrl+S is set for Save only when the caller asks for shortcuts; Copy gets none either way,
    // since its row holds 0.
    if (withShortcut && row.shortcut != 0)
        action->setShortcut(QKeySequence(row.shortcut));
    // Rows marked false, such as Cut or Undo, start disabled until other code enables them; the
    // rest keep the state the constructor gave them.
    if (!row.enabled)
        action->setEnabled(false);
    action->setCheckable(checkable);
    return action;
}

} // namespace kvo::ui::qt
