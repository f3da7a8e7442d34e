/*
 * Shows a parameter set as a two-column tree of label and value rows and keeps it in step with the
 * set. A set arrives directly or from a provider; rebuild saves the old expansion, recreates the
 * rows, restores the current row and connects routers to the set and its values. Value changes are
 * gathered into a delayed refresh, while a removed parameter is taken out at once. The children of
 * a row follow it directly, and the label's expanded row count gives their extent, so expanding
 * and collapsing must keep counts, rows and m_currentRow consistent. While m_insertingRows is set,
 * current-cell signals are ignored.
 */
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "kvo/base/array/array.h"
#include "kvo/base/array/arraychange.h"
#include "kvo/base/cache.h"
#include "kvo/base/events/changeevent.h"
#include "kvo/base/logs/timeout.h"
#include "kvo/base/multilevelset.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/base/parametersetprovider.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/parametersettablewhatsthis.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/customevent.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/timer.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;

namespace {

using SetRouter = kvo::ui::qt::EventRouter<ParameterSetTable, kvo::base::ChangeEvent>;
using ValuesRouter = kvo::ui::qt::EventRouter<ParameterSetTable, kvo::base::ArrayChange>;

constexpr unsigned ExpansionMemoryCapacity = 109;
constexpr int ValuesRefreshDelay = 150;
constexpr int ProviderRequestDelay = 100;
// The change kind of a set that lost a parameter; its key is the row number.
constexpr int ParameterRemovedKind = 5;

// Built on first use and shared by the tables, which copy it into their own options and do not
// change it.
const kvo::base::ParameterOptions& defaultOptions()
{
    static const kvo::base::ParameterOptions options(true, true);
    return options;
}

// One slot for the whole process, so it names at most one table as the editing one. The destructor
// of that table empties it.
ParameterSetTable*& editingTable()
{
    static ParameterSetTable* table = nullptr;
    return table;
}

// Switches repainting off for its life and restores the state it found.
class RepaintingOff
{
public:
    // Remembering the earlier state lets these objects nest: when setCurrentPath has already
    // switched repainting off, an inner one leaves it off on its way out.
    explicit RepaintingOff(QWidget& widget) : m_widget(widget), m_wasEnabled(widget.updatesEnabled())
    {
        m_widget.setUpdatesEnabled(false);
    }
    ~RepaintingOff() { m_widget.setUpdatesEnabled(m_wasEnabled); }
    RepaintingOff(const RepaintingOff&) = delete;
    RepaintingOff& operator=(const RepaintingOff&) = delete;

private:
    QWidget& m_widget;
    bool m_wasEnabled;
};

// The key of a row in a path: the identifier, or "[n]" of the value index without one.
std::wstring rowKey(const Parameter& parameter, Array* values)
{
    if (!parameter.getIdentifier().empty() || !values)
        return parameter.getIdentifier();
    // A parameter not found in the array gives a negative index, which is turned into 0 before the
    // unsigned conversion.
    const int index = parameter.getValueIndex(*values);
    return kvo::StringConverter::indexToWString(uint32_t(index < 0 ? 0 : index));
}

} // namespace

ParameterSetTable::ParameterSetTable(QWidget* parent, const char* name)
    : Table(parent, name),
      m_options(std::make_unique<kvo::base::ParameterOptions>(defaultOptions())),
      m_expansionMemory(std::make_unique<ExpansionMemory>(ExpansionMemoryCapacity)),
      m_editPromptGuard(std::make_unique<kvo::base::Timeout>(0.0, false))
{
    // Read once, at construction. In a right-to-left layout the labels are in column 1 and the
    // values in column 0, so cells must be addressed through these two members and not by fixed
    // numbers.
    const bool leftToRight = QApplication::layoutDirection() == Qt::LeftToRight;
    m_labelColumn = leftToRight ? 0 : 1;
    m_valueColumn = leftToRight ? 1 : 0;
    m_whatsThis = new ParameterSetTableWhatsThis(this);
    m_sizeHint = Table::sizeHint();

    setNumCols(2);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Separator rows are lower than a line of text.
    verticalHeader()->setMinimumSectionSize(1);
    QStringList headers;
    headers << QString() << QString();
    headers[m_labelColumn] = toQString(kvo::translate(L"Parameter"));
    headers[m_valueColumn] = toQString(kvo::translate(L"Value"));
    setHorizontalHeaderLabels(headers);
    setShowGrid(false);
    setColumnStretchable(1, m_valueColumn == 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMinimumSize(1, 1);
    setViewportAcceptDrops(true);
    setDragEnabled(true);
    connect(this, &Q3Table::currentChanged, this, &ParameterSetTable::onCurrentChanged);
    // Tool tips of the cells.
    viewport()->installEventFilter(this);
}

ParameterSetTable::~ParameterSetTable()
{
    // An exception must not leave a destructor, so a failing edit is logged and the destruction
    // goes on.
    try {
        finishEdit(true);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_destructor, CLS_ParameterSetTable));
    }
    if (editingTable() == this)
        editingTable() = nullptr;
    // The routers go first, so that no event reaches a table being destroyed.
    delete m_setRouter;
    delete m_valuesRouter;
    m_setRouter = nullptr;
    m_valuesRouter = nullptr;
}

void ParameterSetTable::setParameterSetProvider(kvo::ui::base::ParameterSetProvider* provider,
                                                const kvo::base::ParameterOptions& options)
{
    m_providerBody = provider ? SmartItem<kvo::base::SmartBodyBase>(
                                    kvo::Cast::dynamicPointerCast<kvo::base::SmartBodyBase>(provider, kvo::Cast::Side))
                              : SmartItem<kvo::base::SmartBodyBase>();
    m_provider = provider;
    *m_options = options;
    requestParameterSet();
}

void ParameterSetTable::setParameterSet(ParameterSet* set, bool check)
{
    // Without a provider a later requestParameterSet returns at once, so a delayed request still
    // under way cannot replace the set given here.
    m_provider = nullptr;
    m_providerBody = nullptr;
    *m_options = defaultOptions();
    rebuild(*SmartItem<ParameterSet>(set), check);
}

SmartItem<ParameterSet> ParameterSetTable::getParameterSet() const
{
    return m_set;
}

void ParameterSetTable::provideParameterSetRequest()
{
    // Runs from a timer as well: what the provider or the rebuild refuses is logged here.
    try {
        // A dialog about the edited value holds its row: the rows stay until it is answered.
        if (m_editDialogOpen) {
            // Tries again after the same delay, as often as needed, until the dialog is closed.
            Timer::singleShot(ProviderRequestDelay, this, SLOT(provideParameterSetRequest()));
            return;
        }
        requestParameterSet();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_provideParameterSetRequest, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::requestParameterSet()
{
    if (!m_provider)
        return;
    const SmartItem<ParameterSet> set = m_provider->getParameterSet(*m_options);
    rebuild(*set, true);
}

void ParameterSetTable::rebuild(ParameterSet& set, bool check)
{
    // Held for the rebuild: the set may be the one shown so far.
    const SmartItem<ParameterSet> holder(&set);
    if (check)
        set.checkValues(kvo::Iid::null());
    RepaintingOff repainting(*this);
    // Clearing and filling the rows moves the view's current cell. The flag keeps onCurrentChanged
    // from selecting half-built rows, and the catch block below resets it before passing the
    // exception on.
    m_insertingRows = true;
    try {
        finishEdit(true);
        // Saved before the current row is cleared, so that the state keeps it.
        saveExpansionState();
        if (m_currentRow >= 0)
            selectRow(-1);
        // The rows go: no handler may keep a cell of them.
        resetClipboardHandler(true);

        // Counts the visible top-level parameters, which are the rows inserted first. If one of
        // them has visible children, the top rows start at level 1 to leave room for the expander;
        // otherwise they start at level 0 without an indent.
        int rowCount = 0;
        bool nested = false;
        const unsigned size = set.getNumberOfParameters();
        for (unsigned index = 0; index < size; ++index) {
            const SmartItem<Parameter> parameter = set.getParameter(index);
            if (parameter->isVisible())
                ++rowCount;
            if (!nested && parameter->hasVisibleParameters())
                nested = true;
        }
        // Going through 0 discards the old cells. Setting the new count alone would keep the cells
        // of the rows that remain.
        setNumRows(0);
        setNumRows(rowCount);
        m_detailsRow = nullptr;

        if (rowCount > 0) {
            // Looked up after saveExpansionState, so rebuilding the set already shown finds the
            // state that was just saved.
            const ExpansionState* state = m_expansionMemory->get(set.getIdentifier());
            int row = 0;
            insertParameterRows(set, row, nullptr, nullptr, state, nested ? 1 : 0, false, nested);
            m_insertingRows = false;
            int current = -1;
            // A saved current row is used if it still exists. If a state exists but its row does
            // not, the last row that is no separator is taken: a saved row 7 in a table of 5 rows
            // gives row 4, or an earlier one if that is a separator. With no state the first such
            // row is taken.
            if (state && state->getCurrentRow() >= 0 && state->getCurrentRow() < numRows()) {
                current = state->getCurrentRow();
            } else if (state) {
                for (int candidate = numRows() - 1; candidate >= 0 && current < 0; --candidate)
                    if (isSeparatorRow(candidate) == 0)
                        current = candidate;
            } else {
                for (int candidate = 0; candidate < numRows() && current < 0; ++candidate)
                    if (isSeparatorRow(candidate) == 0)
                        current = candidate;
            }
            selectRow(current);
            // Set after selectRow, because making a cell current can scroll the view and would
            // undo the saved position.
            verticalScrollBar()->setValue(state ? state->getContentsY() : 0);
        }
        m_insertingRows = false;

        // Assigned after the rows are built: saveExpansionState above still needs the previous set
        // to file the old state under the right identifier.
        m_set = &set;
        delete m_setRouter;
        // Cleared before the new router is created, so that an exception from its constructor
        // leaves no dangling pointer for the destructor to delete.
        m_setRouter = nullptr;
        m_setRouter = new SetRouter(set, this, &ParameterSetTable::onParameterSetChanged);
        const SmartItem<Array> values = set.getValues();
        replaceValuesRouter(*values);
        resetClipboardHandler(true);
    } catch (...) {
        m_insertingRows = false;
        throw;
    }
    viewport()->update();
}

void ParameterSetTable::replaceValuesRouter(Array& values)
{
    delete m_valuesRouter;
    m_valuesRouter = nullptr;
    m_valuesRouter = new ValuesRouter(values, this, &ParameterSetTable::onValuesChanged);
}

void ParameterSetTable::customEvent(QEvent* event)
{
    if (event->type() != CustomEvent::Rebuild) {
        Table::customEvent(event);
        return;
    }
    try {
        const SmartItem<ParameterSet> set = m_set;
        setParameterSet(&*set, true);
        if (m_currentRow >= 0)
            scrollToItem(QTableWidget::item(m_currentRow, m_valueColumn));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_customEvent, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::onValuesChanged(kvo::base::ArrayChange& change)
{
    // A request asks for a new set from the provider, while the other kinds only refresh the
    // values of the present rows. Both are delayed, so the rows are not changed from within the
    // notification.
    if (change.getKind() == kvo::base::ArrayChange::Request) {
        Timer::singleShot(ProviderRequestDelay, this, SLOT(provideParameterSetRequest()));
        return;
    }
    scheduleUpdateValues();
}

// Gathers changes: the first one starts the timer, and those that follow before updateValues runs
// find the flag set and are covered by the same refresh.
void ParameterSetTable::scheduleUpdateValues()
{
    if (m_valuesUpdatePending)
        return;
    m_valuesUpdatePending = true;
    Timer::singleShot(ValuesRefreshDelay, this, SLOT(updateValues()));
}

void ParameterSetTable::onParameterSetChanged(kvo::base::ChangeEvent& event)
{
    if (!m_set)
        return;
    // The set now has another values array. The router still watches the old one, so it is
    // replaced before the refresh is scheduled.
    if (event.getText(2) == L"values") {
        const SmartItem<Array> values = m_set->getValues();
        replaceValuesRouter(*values);
        scheduleUpdateValues();
        return;
    }
    if (event.getModification() != ParameterRemovedKind)
        return;
    const std::wstring& key = event.getText(2);
    // Accepts digits alone and at most 9 of them. The largest value, 999999999, fits a 32-bit int,
    // so std::stoi below can neither overflow nor meet a sign.
    if (key.empty() || key.find_first_not_of(L"0123456789") != std::wstring::npos || key.size() > 9)
        return;
    const int row = std::stoi(key);
    if (row >= numRows())
        return;
    // The open edit ends while its row is where the editor was opened: collapsing and removing
    // move the rows under it.
    finishEdit(true);
    // Collapsed first because removeRow takes a single row; the nested rows would otherwise stay
    // behind and appear to belong to the row above.
    if (ParameterLabelItem* label = labelItemAt(row); label && label->isExpandable() && label->getExpandedRowCount() > 0)
        changeExpansion(row, Collapse, false, label);
    // The label item goes with its row, so the pointer must be dropped before the removal.
    if (m_detailsRow && m_detailsRow->row() == row)
        m_detailsRow = nullptr;
    {
        // The view moves its current cell while rows go; the table chooses its own afterwards.
        const bool inserting = m_insertingRows;
        m_insertingRows = true;
        removeRow(row);
        m_insertingRows = inserting;
    }
    m_currentRow = -1;
    // Selects the row that moved up into the gap, or the new last row: removing row 4 of 5 leaves
    // rows 0 to 3 and selects 3. An empty table gets -1, which clears the description and the
    // path.
    selectRow(numRows() == 0 ? -1 : std::min(row, numRows() - 1));
    resetClipboardHandler(false);
}

void ParameterSetTable::updateLabels()
{
    for (int row = 0; row < numRows(); ++row)
        if (ParameterLabelItem* label = labelItemAt(row))
            label->updateText();
}

void ParameterSetTable::updateValues()
{
    // Reset before the work, so that a change reported during the refresh can schedule another
    // one.
    m_valuesUpdatePending = false;
    if (m_set) {
        try {
            const SmartItem<Array> values = m_set->getValues();
            refreshValues(*values, 0, numRows(), false);
        } catch (const kvo::Exception&) {
            // The rows keep their texts; the next change refreshes them again.
            return;
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_updateValues, CLS_ParameterSetTable));
            return;
        }
    }
    viewport()->update();
    try {
        // Forced, because the details show values that may have changed although the details row
        // is still the same.
        updateDetails(true);
        resetClipboardHandler(false);
        updateClipboardAvailability();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_updateValues, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::updateAll()
{
    updateLabels();
    updateValues();
}

// Hands the values to the rows from row up to but not including endRow, which must belong to one
// level and its shown descendants. An expanded row passes its nested array to a recursive call for
// its children. The loop then jumps over them: row 2 with 5 expanded rows recurses into 3 to 7 and
// goes on at 8.
void ParameterSetTable::refreshValues(Array& values, int row, int endRow, bool parentReference)
{
    const SmartItem<Array> holder(&values);
    while (row < endRow && row < numRows()) {
        if (isSeparatorRow(row) != 0) {
            ++row;
            continue;
        }
        ParameterValueItem* valueItem = valueItemAt(row);
        ParameterLabelItem* label = labelItemAt(row);
        if (!valueItem || !label) {
            ++row;
            continue;
        }
        valueItem->setParentReference(parentReference);
        const SmartItem<Parameter> parameter = label->getParameter(true);
        const SmartItem<ParameterSet> nestedSet = parameter ? parameter->getParameterSet() : SmartItem<ParameterSet>();
        if (!label->isExpandable() || !nestedSet) {
            valueItem->queryNestedArray();
            valueItem->setValues(&values);
            ++row;
            continue;
        }
        const int index = parameter->getValueIndex(values);
        kvo::base::ValueType* value = index >= 0 ? values.getValue(unsigned(index)) : nullptr;
        // Once a value on the way down is a reference, the rows below it are marked as having a
        // parent reference, however deep they are.
        const bool childrenBelowReference =
            parentReference || (value && value->getType() == kvo::base::ValueTypeCode::Reference);
        valueItem->setValues(&values);
        const int expanded = label->getExpandedRowCount();
        SmartItem<Array> nested = value ? value->toArray(false) : SmartItem<Array>();
        if (expanded > 0 && nested)
            refreshValues(*nested, row + 1, row + 1 + expanded, childrenBelowReference);
        row += 1 + std::max(expanded, 0);
    }
}

void ParameterSetTable::onCurrentChanged(int row, int col)
{
    if (m_insertingRows)
        return;
    try {
        if (isSeparatorRow(row) != 0) {
            // A separator cannot be current, so the cell goes back to the previous row. An invalid
            // row such as -1 takes the same way, because isSeparatorRow returns 2 for it. If there
            // is no valid previous row, nothing is selected.
            if (m_currentRow >= 0 && m_currentRow < numRows() && row != m_currentRow)
                setCurrentCell(m_currentRow, m_valueColumn);
            return;
        }
        if (col != m_valueColumn) {
            // Moves to the value column of the same row. This raises the signal again, and that
            // nested call does the selecting.
            setCurrentCell(row, m_valueColumn);
            return;
        }
        if (row != m_currentRow)
            selectRow(row);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onCurrentChanged, CLS_ParameterSetTable));
    }
}

// Makes a row current and publishes what depends on it: description, paths, details and clipboard
// handler. A row out of range clears the selection instead. It also runs when the row is already
// current, so callers can use it to publish again after a change.
void ParameterSetTable::selectRow(int row)
{
    m_currentRow = row;
    if (row < 0 || row >= numRows()) {
        m_currentRow = -1;
        m_currentParameter = nullptr;
        if (m_detailsRow) {
            m_detailsRow = nullptr;
            emit hideDetails();
        }
        emit showDescription(std::wstring());
        emit currentPathChanged(kvo::base::WStringPath(), kvo::base::WStringPath());
        return;
    }
    if (currentRow() != row || currentColumn() != m_valueColumn) {
        const bool inserting = m_insertingRows;
        // Keeps the signal raised by setCurrentCell from entering selectRow a second time. The
        // earlier value is restored rather than false, since a caller may have set the flag
        // itself.
        m_insertingRows = true;
        setCurrentCell(row, m_valueColumn);
        m_insertingRows = inserting;
    }
    const SmartItem<Parameter> parameter = parameterAt(row);
    m_currentParameter = &*parameter;
    emit showDescription(parameter->getDescription());
    kvo::base::WStringPath internalPath;
    kvo::base::WStringPath displayPath;
    getRowPaths(row, internalPath, displayPath);
    emit currentPathChanged(internalPath, displayPath);
    updateDetails(false);
    // The handler follows the current row also without the focus (a breadcrumb click, a drop);
    // only the availability waits for it.
    resetClipboardHandler(false);
    if (hasFocus())
        updateClipboardAvailability();
}

void ParameterSetTable::updateDetails(bool force)
{
    // Walks from the current row to the top without stopping at the first match, so the outermost
    // label with a detail option wins.
    ParameterLabelItem* candidate = nullptr;
    for (ParameterLabelItem* label = m_currentRow >= 0 ? labelItemAt(m_currentRow) : nullptr; label;
         label = label->getParentLabel()) {
        const SmartItem<Parameter> parameter = label->getParameter(true);
        if (parameter && parameter->getDetailOption() != 0)
            candidate = label;
    }
    if (!force && candidate == m_detailsRow)
        return;
    m_detailsRow = candidate;
    if (!candidate) {
        emit hideDetails();
        return;
    }
    ParameterValueItem* valueItem = valueItemAt(candidate->row());
    const SmartItem<Parameter> parameter = valueItem ? valueItem->getParameter(true) : SmartItem<Parameter>();
    const SmartItem<Array> values = valueItem ? valueItem->getValues(true) : SmartItem<Array>();
    const bool readOnly = !parameter->isEditable() || valueItem->isReference() || valueItem->hasParentReference();
    emit showDetails(*parameter, *values, readOnly);
}

void ParameterSetTable::getRowPaths(int row, kvo::base::WStringPath& internalPath,
                                    kvo::base::WStringPath& displayPath) const
{
    // Goes from the row up to its top-level ancestor and prepends at each step, which leaves the
    // outermost name first. The internal path uses rowKey, which setCurrentPath compares against,
    // and the display path uses translated names.
    for (ParameterLabelItem* label = labelItemAt(row); label; label = label->getParentLabel()) {
        const SmartItem<Parameter> parameter = label->getParameter(true);
        if (!parameter)
            continue;
        ParameterValueItem* valueItem = valueItemAt(label->row());
        const SmartItem<Array> values = valueItem ? valueItem->getValues(true) : SmartItem<Array>();
        internalPath.prepend(rowKey(*parameter, values.get()));
        displayPath.prepend(kvo::translate(parameter->getName()));
    }
}

bool ParameterSetTable::setCurrentPath(kvo::base::WStringPath internalPath)
{
    // An empty path names no row, so it counts as reached just when the table has no rows.
    if (internalPath.getSize() == 0)
        return numRows() == 0;
    if (numRows() == 0)
        return false;
    finishEdit(true);
    RepaintingOff repainting(*this);
    unsigned depth = 0;
    ParameterLabelItem* matched = nullptr;
    // A single pass is enough, because children directly follow their parent and numRows is read
    // anew after an expansion. For a path of two components, the first match is expanded if needed
    // and the scan goes on into its children. If a later component is not found, the result is
    // false and the rows opened on the way stay open.
    for (int row = 0; row < numRows(); ++row) {
        ParameterLabelItem* label = labelItemAt(row);
        // Considers only the children of the last matched label. At the start matched is null,
        // which selects the top-level rows.
        if (!label || label->getParentLabel() != matched)
            continue;
        const SmartItem<Parameter> parameter = label->getParameter(true);
        if (!parameter)
            continue;
        ParameterValueItem* valueItem = valueItemAt(row);
        const SmartItem<Array> values = valueItem ? valueItem->getValues(true) : SmartItem<Array>();
        if (rowKey(*parameter, values.get()) != internalPath.getComponent(int(depth)))
            continue;
        ++depth;
        if (depth == internalPath.getSize()) {
            selectRow(row);
            scrollToItem(QTableWidget::item(row, m_valueColumn));
            return true;
        }
        matched = label;
        if (parameter->hasVisibleParameters() && label->getExpandedRowCount() <= 0)
            expandRow(row, *label, false, false);
    }
    return false;
}

// Inserts the visible children of a collapsed row directly below it and returns how many rows were
// added, including those from recursive calls. It does not check for rows already expanded;
// changeExpansion does that first.
int ParameterSetTable::expandRow(int row, ParameterLabelItem& label, bool recursive, bool adjust)
{
    const SmartItem<Parameter> parameter = label.getParameter(true);
    const SmartItem<ParameterSet> set = parameter->getParameterSet();
    const int count = set ? set->getNumberOfVisibleParameters() : 0;
    if (count <= 0)
        return 0;
    ParameterValueItem* valueItem = valueItemAt(row);
    const bool inserting = m_insertingRows;
    m_insertingRows = true;
    int added = count;
    try {
        label.addExpandedRows(count);
        insertRows(row + 1, count);
        if (valueItem)
            valueItem->setCollapsed(false);
        const SmartItem<Array> values = valueItem ? valueItem->getValues(true) : SmartItem<Array>();
        const bool belowReference =
            valueItem && (valueItem->hasParentReference() || (valueItem->isReference() && valueItem->getLinkUsage() == 1));
        int next = row + 1;
        SmartItem<Array> nested;
        if (values) {
            const int index = parameter->getValueIndex(*values);
            kvo::base::ValueType* value = index >= 0 ? values->getValue(unsigned(index)) : nullptr;
            nested = value ? value->toArray(false) : SmartItem<Array>();
        }
        // The nested set receives the array of this value before its rows are created from it.
        if (nested)
            set->setValues(nested, false, kvo::Iid::null());
        insertParameterRows(*set, next, &label, valueItem, nullptr, label.getLevel() + 1, belowReference, false);
    } catch (...) {
        m_insertingRows = inserting;
        throw;
    }
    m_insertingRows = inserting;
    // The signals are suppressed here, so the row number is moved by hand: with row 2 expanded by
    // 3, a current row 5 becomes 8. Recursive calls add their own shift.
    if (m_currentRow > row)
        m_currentRow += count;
    if (recursive) {
        // The bound grows with added, so children pushed down by an expanded sibling are still
        // reached. The parent test skips deeper rows, which the recursive call has already
        // handled.
        for (int child = row + 1; child < row + 1 + added; ++child) {
            ParameterLabelItem* childLabel = labelItemAt(child);
            if (childLabel && childLabel->getParentLabel() == &label && childLabel->isExpandable()
                && childLabel->getExpandedRowCount() <= 0)
                added += expandRow(child, *childLabel, true, false);
        }
    }
    if (adjust)
        adjustValueColumn();
    return added;
}

void ParameterSetTable::collapseRow(int row, ParameterLabelItem& label)
{
    const int count = label.getExpandedRowCount();
    // With row 2 and a count of 3, a current row from 3 to 5 is about to vanish and the selection
    // moves to row 2. A current row 6 lies behind the block and becomes 3. This must happen while
    // the old rows still exist.
    if (m_currentRow > row && m_currentRow <= row + count) {
        const bool inserting = m_insertingRows;
        m_insertingRows = true;
        setCurrentCell(row, m_valueColumn);
        m_insertingRows = inserting;
        selectRow(row);
    } else if (m_currentRow > row + count) {
        m_currentRow -= count;
    }
    if (m_detailsRow) {
        // The details row may be among the removed rows.
        const int detailsRow = m_detailsRow->row();
        if (detailsRow > row && detailsRow <= row + count)
            m_detailsRow = nullptr;
    }
    // The count was read beforehand because this call takes it off this label as well, leaving 0,
    // and off the ancestors.
    label.removeExpandedRows(count);
    if (ParameterValueItem* valueItem = valueItemAt(row))
        valueItem->setCollapsed(true);
    const bool inserting = m_insertingRows;
    m_insertingRows = true;
    removeRows(row + 1, count);
    m_insertingRows = inserting;
    resetClipboardHandler(false);
    adjustValueColumn();
}

void ParameterSetTable::changeExpansion(int row, int mode, bool recursive, ParameterLabelItem* label)
{
    if (!label)
        label = labelItemAt(row);
    if (!label || !label->isExpandable())
        return;
    RepaintingOff repainting(*this);
    // Inserting and removing rows or moving the current cell can scroll the view, so the position
    // is kept and set again at the end.
    const int contentsY = verticalScrollBar()->value();
    const int previousRow = m_currentRow;
    const bool expanded = label->getExpandedRowCount() > 0;
    switch (mode) {
    case Collapse:
        if (expanded)
            collapseRow(row, *label);
        break;
    case Expand:
        if (!expanded)
            expandRow(row, *label, recursive, true);
        break;
    case Toggle:
        if (expanded)
            collapseRow(row, *label);
        else
            expandRow(row, *label, recursive, true);
        break;
    // Collapsing and expanding again recreates the child rows. A row that was collapsed is
    // expanded too, unlike in replaceItems, which leaves collapsed rows alone. Deeper expansions
    // return only if recursive is set.
    case Refresh:
        if (expanded)
            collapseRow(row, *label);
        expandRow(row, *label, recursive, true);
        break;
    default:
        break;
    }
    // Expanding and collapsing may have changed m_currentRow by arithmetic alone, so the view's
    // current cell is brought in line with it, without a new selection.
    if (m_currentRow != previousRow && m_currentRow >= 0) {
        const bool inserting = m_insertingRows;
        m_insertingRows = true;
        setCurrentCell(m_currentRow, m_valueColumn);
        m_insertingRows = inserting;
    }
    verticalScrollBar()->setValue(contentsY);
    viewport()->update();
}

void ParameterSetTable::replaceItems(int row)
{
    ParameterLabelItem* label = labelItemAt(row);
    if (label && label->isExpandable() && label->getExpandedRowCount() > 0)
        changeExpansion(row, Refresh, false, label);
}

void ParameterSetTable::toggleItemExpansion()
{
    try {
        // The menu also opens when the press before it could not end the edit; the rows must not
        // move under an open editor.
        if (m_contextMenuRow >= 0 && finishEdit(true))
            changeExpansion(m_contextMenuRow, Toggle, false, labelItemAt(m_contextMenuRow));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_toggleItemExpansion, CLS_ParameterSetTable));
    }
}

void ParameterSetTable::adjustValueColumn()
{
    // The size hint is taken while both columns have the width of their contents. After that the
    // value column gets what the labels leave: a viewport of 300 with labels of 120 gives 180.
    adjustColumn(m_labelColumn);
    adjustColumn(m_valueColumn);
    m_sizeHint = Table::sizeHint();
    const int width = viewport()->width() - columnWidth(m_labelColumn);
    if (width > 0)
        setColumnWidth(m_valueColumn, width);
}

QSize ParameterSetTable::sizeHint() const
{
    return m_sizeHint;
}

void ParameterSetTable::setFlagIndicatorsVisible(bool state, kvo::base::ValueTypeFlags flags)
{
    // Changes just the given bits: hiding flag 2 in a mask of 7 leaves 5.
    if (state)
        m_flagIndicatorMask = kvo::base::ValueTypeFlags(m_flagIndicatorMask | flags);
    else
        m_flagIndicatorMask = kvo::base::ValueTypeFlags(m_flagIndicatorMask & ~flags);
    viewport()->update();
}

void ParameterSetTable::setFlagIndicatorsVisible(bool state)
{
    setFlagIndicatorsVisible(state, 7);
}

bool ParameterSetTable::areFlagIndicatorsVisible(kvo::base::ValueTypeFlags flags) const
{
    // One shared bit is enough; the flags need not all be visible.
    return (m_flagIndicatorMask & flags) != 0;
}

ParameterSetTable* ParameterSetTable::getEditingTable()
{
    return editingTable();
}

void ParameterSetTable::setEditingTable(ParameterSetTable* table)
{
    editingTable() = table;
}

ParameterLabelItem* ParameterSetTable::labelItemAt(int row) const
{
    if (row < 0 || row >= numRows())
        return nullptr;
    Q3TableItem* cell = item(row, m_labelColumn);
    // A row whose cell spans both columns has its label in column 0. That differs from the label
    // column in a right-to-left layout, hence the second lookup.
    if (!cell && columnSpan(row, 0) > 1)
        cell = item(row, 0);
    if (!cell)
        return nullptr;
    return &kvo::Cast::dynamicReferenceCast<ParameterLabelItem>(*cell);
}

ParameterValueItem* ParameterSetTable::valueItemAt(int row) const
{
    if (row < 0 || row >= numRows())
        return nullptr;
    // Null for a row without a value item. In a right-to-left layout the value column of a
    // spanning row holds the label, which the cast turns into null too.
    return dynamic_cast<ParameterValueItem*>(item(row, m_valueColumn));
}

SmartItem<Parameter> ParameterSetTable::parameterAt(int row) const
{
    ParameterLabelItem* label = labelItemAt(row);
    return label ? label->getParameter(true) : SmartItem<Parameter>();
}

// Returns 1 for a separator, 0 for another row and 2 for a row out of range. Comparing with 0
// therefore accepts only rows that exist and can be selected.
int ParameterSetTable::isSeparatorRow(int row) const
{
    if (row < 0 || row >= numRows())
        return 2;
    const SmartItem<Parameter> parameter = parameterAt(row);
    return parameter && parameter->isSeparator() ? 1 : 0;
}

void ParameterSetTable::saveExpansionState()
{
    if (!m_set)
        return;
    const std::wstring& key = m_set->getIdentifier();
    const ExpansionState* previous = key.empty() ? nullptr : m_expansionMemory->get(key);
    std::unique_ptr<ExpansionState> state = captureExpansionState(previous);
    // The memory takes over the state. The release follows the call, so an exception from put
    // still frees it. The previous state was copied during the capture and is not used after this
    // point.
    m_expansionMemory->put(key, state.get(), true);
    state.release();
}

const ParameterSetTable::ExpansionState* ParameterSetTable::getExpansionState(const std::wstring& setIdentifier)
{
    return m_expansionMemory->get(setIdentifier);
}

std::unique_ptr<ParameterSetTable::ExpansionState>
ParameterSetTable::captureExpansionState(const ExpansionState* previous) const
{
    // Starts from a copy of the earlier entries and removes each expandable row shown now, since
    // its present state is known. If A was saved as expanded and is now shown collapsed, it leaves
    // the copy and is not added to the new state, so it stays collapsed next time. Entries are
    // keyed by level and identifier, so equal identifiers under different parents at one level are
    // not told apart.
    ExpansionState remaining = previous ? *previous : ExpansionState();
    auto state = std::make_unique<ExpansionState>(m_currentRow, verticalScrollBar()->value());
    for (int row = 0; row < numRows(); ++row) {
        ParameterLabelItem* label = labelItemAt(row);
        if (!label || !label->isExpandable())
            continue;
        const int level = label->getLevel();
        if (level < 1)
            continue;
        const std::wstring& identifier = label->getParameter(true)->getIdentifier();
        if (label->getExpandedRowCount() > 0)
            state->add(std::size_t(level), identifier);
        remaining.remove(std::size_t(level), identifier);
    }
    // Rows not shown now, such as those below a collapsed parent, keep what they had.
    state->merge(remaining);
    return state;
}

} // namespace kvo::ui::qt::base
