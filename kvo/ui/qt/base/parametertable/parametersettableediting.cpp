// In-cell editing and keyboard and mouse navigation of the parameter-set table, and the value
// item of each parameter kind.
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include "kvo/base/array/array.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/stringconverter.h"
#include "kvo/ui/qt/base/parametertable/browseparameteritems.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritem.h"
#include "kvo/ui/qt/base/parametertable/containerparameteritem.h"
#include "kvo/ui/qt/base/parametertable/linkparentdialog.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/numberparameteritems.h"
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/base/parametertable/pluralpsetparameteritem.h"
#include "kvo/ui/qt/base/parametertable/textparameteritems.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritem.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::SmartItem;

namespace {

// The value-item kinds, in the order in which a parameter is tested for them.
enum class ValueItemKind {
    // Stands for a parameter that no test recognises. makeValueItem then returns null, and so does
    // createValueItem.
    None,
    ValueList,
    PluralPSet,
    Container,
    Double,
    IntegerNumber,
    CharBase,
    WindowsDirectory,
    WindowsFile,
    StringBase,
    Collection,
};

// The kind of value item for the parameter; the first matching test wins.
ValueItemKind valueItemKindOf(const Parameter& parameter)
{
    using kvo::base::Uid;
    // The value list outranks the parameter's class: an integer parameter with a value list gets
    // the list item, not the integer item.
    if (parameter.hasValueList())
        return ValueItemKind::ValueList;
    // The order matters where a parameter answers to several of these classes. One that is both a
    // Windows file and a string parameter becomes WindowsFile, because that test stands before
    // StringBase; a new special kind must likewise precede its general one.
    const struct {
        uint32_t uid;
        ValueItemKind kind;
    } tests[] = {
        {Uid::PluralPSetParameter, ValueItemKind::PluralPSet},
        {Uid::ContainerParameter, ValueItemKind::Container},
        {Uid::DoubleParameter, ValueItemKind::Double},
        {Uid::IntegerNumberParameter, ValueItemKind::IntegerNumber},
        {Uid::CharParameterBase, ValueItemKind::CharBase},
        {Uid::WindowsDirectoryParameter, ValueItemKind::WindowsDirectory},
        {Uid::WindowsFileParameter, ValueItemKind::WindowsFile},
        {Uid::StringParameterBase, ValueItemKind::StringBase},
        {0x20060, ValueItemKind::Collection},
    };
    for (const auto& test : tests)
        if (parameter.isSubclassOf(test.uid))
            return test.kind;
    // The collection parameter answers the uid of its base class.
    if (dynamic_cast<const kvo::base::CollectionParameter*>(&parameter))
        return ValueItemKind::Collection;
    return ValueItemKind::None;
}

// The constructors take the parent between the parameter and the values, unlike this function's
// own argument order. The result is a raw pointer, which createValueItem hands on to its caller.
template <class Item>
ParameterValueItem* make(ParameterSetTable* table, Parameter& parameter, Array& values, ParameterValueItem* parent)
{
    return new Item(table, SmartItem<Parameter>(&parameter), parent, SmartItem<Array>(&values));
}

ParameterValueItem* makeValueItem(ValueItemKind kind, ParameterSetTable* table, Parameter& parameter, Array& values,
                                  ParameterValueItem* parent)
{
    // There is no default case, so compilers that check enum switches can report a new kind that
    // has not been added here.
    switch (kind) {
    case ValueItemKind::ValueList:
        return make<ValueListParameterItem>(table, parameter, values, parent);
    case ValueItemKind::PluralPSet:
        return make<PluralPSetParameterItem>(table, parameter, values, parent);
    case ValueItemKind::Container:
        return make<ContainerParameterItem>(table, parameter, values, parent);
    case ValueItemKind::Double:
        return make<DoubleParameterItem>(table, parameter, values, parent);
    case ValueItemKind::IntegerNumber:
        return make<IntegerNumberParameterItem>(table, parameter, values, parent);
    case ValueItemKind::CharBase:
        return make<CharParameterBaseItem>(table, parameter, values, parent);
    case ValueItemKind::WindowsDirectory:
        return make<WindowsDirectoryParameterItem>(table, parameter, values, parent);
    case ValueItemKind::WindowsFile:
        return make<WindowsFileParameterItem>(table, parameter, values, parent);
    case ValueItemKind::StringBase:
        return make<StringParameterBaseItem>(table, parameter, values, parent);
    case ValueItemKind::Collection:
        return make<CollectionParameterItem>(table, parameter, values, parent);
    case ValueItemKind::None:
        break;
    }
    return nullptr;
}

// Sets a flag for its life.
class FlagGuard
{
public:
    // The previous value is saved before the flag is set. With nested guards on the same flag the
    // inner one thus restores true, and only the outer one brings back false.
    explicit FlagGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    // Runs on an exception as well, so a throwing base-class call cannot leave the flag set.
    ~FlagGuard() { m_flag = m_previous; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

bool isReturn(int key)
{
    // Key_Return is the main key and Key_Enter the one on the numeric keypad; both count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ParameterValueItem* ParameterSetTable::createValueItem(Parameter& parameter, Array& values,
                                                       ParameterValueItem* parentValueItem, int level,
                                                       bool parentReference)
{
    // A null result is a regular outcome for a parameter without a matching item kind, so callers
    // have to check for it.
    ParameterValueItem* item = makeValueItem(valueItemKindOf(parameter), this, parameter, values, parentValueItem);
    if (!item)
        return nullptr;
    item->setParentReference(parentReference);
    item->setLevel(level);
    // The text is built last, when the parent-reference state and the level are already in place.
    item->updateText();
    return item;
}

// ---- Editing

void ParameterSetTable::setEditing(bool editing)
{
    // Repeating the present state does nothing, so the paths that end an edit may call this
    // without checking first.
    if (editing == m_editing)
        return;
    if (editing) {
        // At most one table is registered as editing. The other one is finished before this one
        // registers, because its own setEditing(false) withdraws the registration only while it is
        // still the registered table; the reverse order would make that check fail.
        ParameterSetTable* other = getEditingTable();
        if (other && other != this)
            finishOtherTable(*other);
        setEditingTable(this);
    } else if (getEditingTable() == this) {
        setEditingTable(nullptr);
    }
    m_editing = editing;
}

void ParameterSetTable::finishOtherTable(ParameterSetTable& other)
{
    // The other table's trouble must not keep this one from editing, nor leave two editors open.
    try {
        // Finishing comes first so that the value typed in the other table is kept. Only when that
        // throws is its edit cancelled and the typed value given up.
        other.finishEdit(true);
    } catch (const kvo::Exception&) {
        logCurrentException(KVO_HERE(FNC_beginEdit, CLS_ParameterSetTable));
        try {
            other.cancelEdit();
        } catch (const kvo::Exception&) {
            logCurrentException(KVO_HERE(FNC_beginEdit, CLS_ParameterSetTable));
        }
    }
}

// True means that no edit is open any more, or that none was. False means that the value was
// refused and the editor is still open, so callers must not move on to another row.
bool ParameterSetTable::finishEdit(bool silent)
{
    if (!m_editing)
        return true;
    if (!processEditValue(true, silent))
        return false;
    // The state is cleared before the base class closes the editor, and the guard marks the
    // closing as the table's own. Calls to closeEditor and commitData made meanwhile go straight
    // to the base class instead of ending the edit a second time.
    setEditing(false);
    FlagGuard ending(m_endingEdit);
    Table::endEdit(m_currentRow, m_valueColumn, true, false);
    return true;
}

void ParameterSetTable::cancelEdit()
{
    if (!m_editing)
        return;
    // The editor is reverted while it still exists, before the base class ends the edit without
    // accepting it. The value does not pass through processEditValue on this path.
    QWidget* editor = cellEditor();
    if (auto* valueItem = valueItemAt(m_currentRow); valueItem && editor)
        valueItem->revertEditor(editor);
    setEditing(false);
    FlagGuard ending(m_endingEdit);
    Table::endEdit(m_currentRow, m_valueColumn, false, false);
}

void ParameterSetTable::beginEditDialog(QWidget* editor)
{
    m_editDialogOpen = true;
    // Cleared at the start so that endEditDialog sees only a mark that was set while the dialog
    // was open.
    m_editAbandoned = false;
    if (editor)
        keepEditor(editor);
}

// Counterpart of beginEditDialog. True tells the caller that the edit ended while the dialog was
// open; the editor has then been dropped and its result has no cell to go to.
bool ParameterSetTable::endEditDialog()
{
    m_editDialogOpen = false;
    // The call stands on its own line because it must run in every case. Inside the || below it
    // would be skipped whenever m_editAbandoned is already true, and the editor would stay kept.
    const bool released = releaseKeptEditor();
    const bool abandoned = m_editAbandoned || released;
    m_editAbandoned = false;
    if (abandoned) {
        setEditing(false);
        FlagGuard ending(m_endingEdit);
        dropEditor();
    }
    return abandoned;
}

void ParameterSetTable::endEdit(bool accept)
{
    // A slot: the in-cell combos end their edit through it from Qt's event handling.
    try {
        endEdit(m_currentRow, m_valueColumn, accept, false);
    } catch (const kvo::Exception&) {
        logCurrentException(KVO_HERE(FNC_endEdit, CLS_ParameterSetTable));
    }
}

// Null means that no edit was started: there is no row, an edit is already open, the table is
// read-only, or the base class supplied no editor.
QWidget* ParameterSetTable::beginEdit(int row, int column, bool replace)
{
    // A read-only table opens no editor, as a read-only Qt 3 table did.
    if (row < 0 || m_editing || m_readOnly)
        return nullptr;
    // The methods that end an edit work on m_currentRow, so it has to name the edited row before
    // the edit is registered.
    m_currentRow = row;
    m_firstKeyPending = true;
    QWidget* editor = nullptr;
    {
        // While this flag is set, edit passes its call straight to the base class. Without it, a
        // call of edit from within Table::beginEdit would start beginEdit again.
        FlagGuard beginning(m_beginningEdit);
        editor = Table::beginEdit(row, column, replace);
    }
    if (!editor)
        return nullptr;
    // Done only once an editor exists, so a failed start neither ends another table's edit nor
    // leaves this table marked as editing.
    setEditing(true);
    editor->setFocus(Qt::OtherFocusReason);
    // The test goes by the class name as text, and the static cast relies on it. Renaming or
    // moving CompositeEdit requires changing the string too.
    if (editor->inherits("kvo::ui::qt::CompositeEdit"))
        static_cast<kvo::ui::qt::CompositeEdit*>(editor)->selectAll();
    // Keys typed into the editor pass the table first.
    editor->installEventFilter(this);
    // With a focus proxy the keys arrive at the proxy and not at the editor itself, so a filter on
    // the editor alone would miss them.
    if (QWidget* proxy = editor->focusProxy())
        proxy->installEventFilter(this);
    return editor;
}

void ParameterSetTable::endEdit(int row, int column, bool accept, bool replace)
{
    // Only the cell being edited has its value processed here; a call for another cell goes
    // directly to the base class.
    if (row == m_currentRow && m_editing) {
        // After a refusal the editor stays open and m_editing stays true. As nothing is returned,
        // callers such as filterEditorKey read m_editing to learn the outcome.
        if (!processEditValue(accept, false))
            return;
        setEditing(false);
    }
    FlagGuard ending(m_endingEdit);
    Table::endEdit(row, column, accept, replace);
}

bool ParameterSetTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // This method is reached in two ways: from within beginEdit, where the base class is to open
    // the editor, and from the view's own triggers, which are sent through beginEdit below.
    if (m_beginningEdit)
        return Table::edit(index, trigger, event);
    if (!index.isValid() || m_editing)
        return false;
    // AllEditTriggers passes whatever the view is set to; any other trigger must be enabled in
    // editTriggers().
    if (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger))
        return false;
    QWidget* editor = nullptr;
    try {
        // Called from the view's event handling: another table's edit ends here first.
        editor = beginEdit(index.row(), index.column(), false);
    } catch (const kvo::Exception&) {
        logCurrentException(KVO_HERE(FNC_edit, CLS_ParameterSetTable));
    }
    if (!editor)
        return false;
    // The key that opened the editor is typed into it, once.
    if (event && event->type() == QEvent::KeyPress && m_firstKeyPending) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString text = key->text();
        // Return is not typed into the editor, nor are keys without text such as the arrows. Only
        // characters below 256 are forwarded: é (233) is, the euro sign (8364) is not.
        if (!isReturn(key->key()) && !text.isEmpty() && text.at(0).unicode() < 256) {
            QWidget* target = editor->focusProxy() ? editor->focusProxy() : editor;
            // The event is posted rather than sent, so it reaches the editor after this call has
            // returned. Qt takes ownership of a posted event and deletes it, hence the allocation
            // with new.
            QCoreApplication::postEvent(target, new QKeyEvent(key->type(), key->key(), key->modifiers(), text.left(1),
                                                              key->isAutoRepeat(), 1));
        }
        m_firstKeyPending = false;
    }
    return true;
}

// The flag is set around the last step of finishEdit, cancelEdit, endEdit and endEditDialog.
// Commits at other times, such as a delegate's on loss of focus, are dropped, so they cannot
// bypass processEditValue.
void ParameterSetTable::commitData(QWidget* editor)
{
    // The value is validated and written when the edit ends, not on the view's own commits.
    if (m_endingEdit)
        Table::commitData(editor);
}

void ParameterSetTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class closes the editor itself when the table is already ending the edit, when no
    // edit is open, or when the editor is not the current cell's. Otherwise the request is turned
    // into a regular end of the edit, which comes back here with m_endingEdit set.
    if (m_endingEdit || !m_editing || editor != cellEditor()) {
        Table::closeEditor(editor, hint);
        return;
    }
    try {
        // RevertModelCache is the hint a delegate gives for a cancelled edit. The other hints
        // accept the value, and their wish to move to a neighbouring item is not followed.
        if (hint == QAbstractItemDelegate::RevertModelCache)
            cancelEdit();
        else
            endEdit(m_currentRow, m_valueColumn, true, false);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_closeEditor, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::setReadOnly(bool state)
{
    // A slot: what the silent finish raises is logged, and the edit is dropped rather than left
    // open in a table that is to take no more edits.
    try {
        finishEdit(true);
    } catch (const kvo::Exception&) {
        logCurrentException(KVO_HERE(FNC_setReadOnly, CLS_ParameterSetTable));
        try {
            cancelEdit();
        } catch (const kvo::Exception&) {
            logCurrentException(KVO_HERE(FNC_setReadOnly, CLS_ParameterSetTable));
        }
    }
    // The flag changes only after the attempt to end the edit, so a pending value is processed
    // under the old state.
    m_readOnly = state;
    viewport()->update();
    updateDetails(true);
}

// ---- Keyboard

bool ParameterSetTable::eventFilter(QObject* watched, QEvent* event)
{
    try {
        // Tooltip events are consumed for the table and its viewport alike, but only the
        // viewport's are shown, because showCellToolTip expects viewport coordinates.
        if (event->type() == QEvent::ToolTip && (watched == viewport() || watched == this)) {
            if (watched == viewport())
                showCellToolTip(static_cast<QHelpEvent&>(*event));
            return true;
        }
        // Only keys watched on another object, such as the editor or its focus proxy, take this
        // path. The table's own keys reach keyPressEvent as usual.
        if (event->type() == QEvent::KeyPress && m_editing && watched != this)
            return filterEditorKey(static_cast<QKeyEvent&>(*event));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_eventFilter, CLS_ParameterSetTable));
        // After an exception the event counts as handled, so the editor does not also process a
        // key that was partly dealt with here.
        return true;
    }
    return Table::eventFilter(watched, event);
}

// True means that the key is used up; false lets it go on to the editor.
bool ParameterSetTable::filterEditorKey(QKeyEvent& event)
{
    const int key = event.key();
    m_firstKeyPending = false;
    if (key == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        cancelEdit();
        return true;
    }
    // Home and End on their own stay with the editor for moving its cursor. Only together with
    // Ctrl do they leave the cell, whereas the page keys always do.
    const bool control = event.modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || (control && (key == Qt::Key_Home || key == Qt::Key_End))) {
        // A refused value uses up the key and keeps the editor open. Otherwise the edit is over,
        // so keyPressEvent finds m_editing false and navigates.
        if (!finishEdit(false))
            return true;
        keyPressEvent(&event);
        return true;
    }
    if (isReturn(key)) {
        // The question about an invalid value may delete the table.
        const QPointer<ParameterSetTable> self(this);
        endEdit(m_currentRow, m_valueColumn, true, false);
        // The pointer has to be tested first, since m_editing may not be read in a deleted table.
        // If the value was refused, m_editing is still true and the row stays.
        if (self && !m_editing)
            activateNextCell();
        return true;
    }
    return false;
}

void ParameterSetTable::keyPressEvent(QKeyEvent* event)
{
    try {
        if (!m_editing && isReturn(event->key())) {
            // Left to the parent, a dialog's default button.
            event->ignore();
            return;
        }
        if (!m_editing && navigate(*event)) {
            event->accept();
            return;
        }
        Table::keyPressEvent(event);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_keyPressEvent, CLS_ParameterSetTable));
    }
}

// The search includes the starting row itself, and step must be 1 or -1, as zero would never leave
// a separator. If row 0 is a separator and row 1 is not, nearestRow(0, 1) gives 1 and
// nearestRow(0, -1) gives -1. A start outside the table also gives -1.
int ParameterSetTable::nearestRow(int from, int step) const
{
    for (int row = from; row >= 0 && row < numRows(); row += step)
        if (isSeparatorRow(row) == 0)
            return row;
    return -1;
}

void ParameterSetTable::makeRowCurrent(int row)
{
    // Rows outside the table are ignored, so callers may fall back to row 0 even when the table is
    // empty.
    if (row >= 0 && row < numRows())
        setCurrentCell(row, m_valueColumn);
}

// Returns whether the key was used; otherwise keyPressEvent passes it to the base class.
bool ParameterSetTable::navigate(QKeyEvent& event)
{
    const int key = event.key();
    const int current = m_currentRow;
    const int last = numRows() - 1;
    const auto first = [&] {
        const int row = nearestRow(0, 1);
        return row < 0 ? 0 : row;
    };
    const auto lastRow = [&] {
        const int row = nearestRow(last, -1);
        return row < 0 ? 0 : row;
    };
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        ParameterLabelItem* label = labelItemAt(current);
        if (!label)
            return false;
        const bool expandable = label->isExpandable();
        const bool expanded = label->getExpandedRowCount() > 0;
        // Right opens a closed row, with Ctrl passed on as an extra flag, and Left closes an open
        // one. On a row that is not open, Left goes to the parent label if the level is above 1.
        // An expandable row with nothing left to do still uses up the key; a plain row leaves it
        // to the base class.
        if (key == Qt::Key_Right && expandable && !expanded)
            changeExpansion(current, Expand, event.modifiers() & Qt::ControlModifier, label);
        else if (key == Qt::Key_Left && expandable && expanded)
            changeExpansion(current, Collapse, false, label);
        else if (key == Qt::Key_Left && !expanded && label->getLevel() > 1 && label->getParentLabel())
            makeRowCurrent(label->getParentLabel()->row());
        else if (!expandable)
            return false;
        return true;
    }
    case Qt::Key_Up: {
        // When only separators lie above, the first usable row is taken. With row 0 a separator
        // and row 1 current, the search gives -1 and first() gives 1, so the selection stays.
        const int row = current > 0 ? nearestRow(current - 1, -1) : -1;
        makeRowCurrent(row >= 0 ? row : first());
        return true;
    }
    case Qt::Key_Down: {
        // At the end of the table the search starts past the last row and gives -1, so lastRow()
        // keeps the selection on the last usable row.
        const int row = current >= 0 ? nearestRow(current + 1, 1) : nearestRow(0, 1);
        makeRowCurrent(row >= 0 ? row : lastRow());
        return true;
    }
    case Qt::Key_Home:
        makeRowCurrent(first());
        return true;
    case Qt::Key_End:
        makeRowCurrent(lastRow());
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        pageTo(key == Qt::Key_PageDown);
        return true;
    default:
        return false;
    }
}

void ParameterSetTable::pageTo(bool down)
{
    const int current = m_currentRow;
    const int last = numRows() - 1;
    if (last < 0)
        return;
    // Adding the scroll offset turns the row's viewport position into a content position. A row
    // shown at 40 in a table scrolled by 300 has its top at 340; with a viewport height of 200,
    // paging up aims at 140 and paging down at 540.
    const int top = current >= 0 ? rowViewportPosition(current) + contentsY() : 0;
    const int height = viewport()->height();
    if (!down) {
        int target = Q3Table::rowAt(std::max(0, top - height));
        if (target < 0)
            target = 0;
        // There is nothing further up, so the selection stays. This is the case on row 0, where
        // the target is 0 as well.
        if (current >= 0 && target >= current)
            return;
        // The first usable row from the target downwards is taken if it is still above the current
        // one. Suppose rows 1 and 2 are separators, row 3 is current and the target is 1: the
        // search gives 3, which is no progress, so the upward search from row 2 takes row 0.
        const int below = nearestRow(target, 1);
        if (below >= 0 && (current < 0 || below < current)) {
            makeRowCurrent(below);
            return;
        }
        const int above = below >= 0 ? nearestRow(below - 1, -1) : nearestRow(target, -1);
        const int home = nearestRow(0, 1);
        makeRowCurrent(above >= 0 ? above : (home < 0 ? 0 : home));
        return;
    }
    int target = Q3Table::rowAt(top + height);
    // A page that reaches beyond the rows has no row at its target position, so the last row is
    // taken instead.
    if (target < 0 || target > last)
        target = last;
    const int end = nearestRow(last, -1);
    if (target > current) {
        // The nearest usable row at or above the target is preferred. With row 2 current, the
        // target 5 and separators in rows 3 to 5, that search comes back to 2, so the next usable
        // row below the target, say 6, is taken.
        const int above = nearestRow(target, -1);
        if (above > current) {
            makeRowCurrent(above);
            return;
        }
        const int below = nearestRow(target + 1, 1);
        if (below >= 0) {
            makeRowCurrent(below);
            return;
        }
    }
    // Reached when the target is not below the current row or only separators follow it; the last
    // usable row is then made current.
    makeRowCurrent(end < 0 ? 0 : end);
}

void ParameterSetTable::activateNextCell()
{
    if (m_editing)
        return;
    // Only the selection moves; no editor is opened. On the last usable row the search gives -1
    // and the selection stays.
    const int row = nearestRow(m_currentRow + 1, 1);
    if (row >= 0)
        makeRowCurrent(row);
}

void ParameterSetTable::showCellToolTip(QHelpEvent& event)
{
    const QPoint at = event.pos();
    // The help event's position is relative to the viewport, so the scroll offsets are added
    // before the row and column are looked up.
    const int row = Q3Table::rowAt(at.y() + contentsY());
    const int column = Q3Table::columnAt(at.x() + contentsX());
    auto* cell = row >= 0 && column >= 0 ? dynamic_cast<ParameterTableItem*>(item(row, column)) : nullptr;
    // An empty bold element is put before the escaped text below so that Qt takes the whole as
    // rich text and turns the escapes back into characters. Without it, a tip containing < would
    // show the escape itself.
    const std::wstring tip = cell ? cell->getToolTip() : std::wstring();
    if (tip.empty()) {
        QToolTip::hideText();
        return;
    }
    // The text may come from a stored file: it is shown as text, never as markup.
    QToolTip::showText(event.globalPos(), toQString(L"<b></b>" + kvo::StringConverter::toXmlWString(tip)), viewport(),
                       visualItemRect(cell));
}

// ---- Mouse

void ParameterSetTable::expandOrCollapse(int row, ParameterLabelItem& label, Qt::KeyboardModifiers modifiers)
{
    if (!label.isExpandable())
        return;
    const bool expanded = label.getExpandedRowCount() > 0;
    // Here the modifiers must be exactly Ctrl, so Ctrl with Shift does not count, while the arrow
    // keys in navigate test for Ctrl alone.
    changeExpansion(row, expanded ? Collapse : Expand, modifiers == Qt::ControlModifier, &label);
}

void ParameterSetTable::contentsMousePressEvent(QMouseEvent* event)
{
    try {
        // If the value is refused, the click is dropped and the editor stays on its cell.
        if (!finishEdit(false))
            return;
        // This handler receives content coordinates, so rows and columns are looked up without
        // adding the scroll offset, unlike in showCellToolTip.
        const QPoint at = event->pos();
        const int row = Q3Table::rowAt(at.y());
        const int column = Q3Table::columnAt(at.x());
        if (row < 0) {
            Table::contentsMousePressEvent(event);
            return;
        }
        ParameterLabelItem* label = labelItemAt(row);
        // Tested before the separator check, so a separator row with an expander can still be
        // folded. The current row does not change on this path.
        if (column == m_labelColumn && label && label->isOnExpander(at, true)) {
            expandOrCollapse(row, *label, event->modifiers());
            return;
        }
        if (isSeparatorRow(row) != 0)
            return;
        makeRowCurrent(row);
        Table::contentsMousePressEvent(event);
        if (event->button() != Qt::LeftButton || column != m_valueColumn)
            return;
        ParameterValueItem* value = valueItemAt(row);
        if (!value)
            return;
        const QRect cell = visualItemRect(value);
        // The item's rectangle is in viewport coordinates and the click in content coordinates, so
        // the offset is added to the corner first. With the cell's left edge at 120, a scroll of
        // 50 and a click at 175, the position inside the cell is 5.
        const QPoint inCell = at - QPoint(cell.left() + contentsX(), cell.top() + contentsY());
        if (value->isOnComboArrow(inCell))
            beginEdit(row, column, false);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_contentsMousePressEvent, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::contentsMouseDoubleClickEvent(QMouseEvent* event)
{
    try {
        if (!finishEdit(false))
            return;
        Table::contentsMouseDoubleClickEvent(event);
        // The base class may have opened an editor on the double click; the row is then not
        // expanded or collapsed as well.
        if (m_editing)
            return;
        // The label is looked up after the base-class call, so it belongs to the rows as they are
        // then.
        const int row = Q3Table::rowAt(event->pos().y());
        if (ParameterLabelItem* label = labelItemAt(row))
            expandOrCollapse(row, *label, event->modifiers());
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_contentsMouseDoubleClickEvent, CLS_ParameterSetTable));
    }
}

// ---- Reference properties

void ParameterSetTable::showLinkProperties()
{
    try {
        // The row comes from the context menu and need not be the current one.
        ParameterValueItem* value = valueItemAt(getContextMenuRow());
        if (!value)
            return;
        const SmartItem<Parameter> parameter = value->getParameter(false);
        const SmartItem<Array> values = value->getValues(false);
        kvo::base::LinkParentBase* link = values->getLink(parameter->getIdentifier());
        auto* dialog = new LinkParentDialog(link, this);
        // show() returns at once and the dialog stays open beside the table, so it deletes itself
        // on closing instead of being freed here. The table is also its parent and deletes it if
        // it goes first.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    } catch (const kvo::Exception&) {
        logCurrentException(KVO_HERE(FNC_showLinkProperties, CLS_ParameterSetTable));
    }
}

} // namespace kvo::ui::qt::base
