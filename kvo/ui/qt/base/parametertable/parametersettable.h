// kvo/ui/qt/base/parametertable/parametersettable.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kvo/base/array/wstringpath.h"
#include "kvo/base/smartitem.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/table/table.h"

namespace kvo::base {
class Array;
class ArrayChange;
class ChangeEvent;
class Parameter;
class ParameterOptions;
class ParameterSet;
class SmartBodyBase;
class Timeout;
struct MessageKind;
class TransferableData;
template <typename T>
class MultiLevelSet;
template <typename Key, typename Value>
class Cache;
using ValueTypeFlags = uint8_t;
}

class QHelpEvent;
class QKeyEvent;

namespace kvo::ui::base {
class ParameterSetProvider;
}

namespace kvo::ui::qt::base {

class ParameterLabelItem;
class ParameterSetTableWhatsThis;
class ParameterValueClipboardHandler;
class ParameterValueItem;

// Shows one parameter set as a table of labelled values: nested sets open below their rows,
// the rows follow the set and its values, expanded rows are remembered per set, and values are
// edited in place.
class ParameterSetTable : public kvo::ui::qt::Table
{
    Q_OBJECT

public:
    using ExpansionState = kvo::base::MultiLevelSet<std::wstring>;
    using ExpansionMemory = kvo::base::Cache<std::wstring, ExpansionState>;

    // The custom event that asks the table to rebuild.
    enum : int { RebuildEventType = 1002 };
    // Modes of changeExpansion.
    enum : int { Collapse = 0, Expand = 1, Toggle = 2, Refresh = 3 };

    ParameterSetTable(QWidget* parent, const char* name);
    ~ParameterSetTable() override;

    // The provider must be a reference-counted body; it is asked for the set at once and on
    // every request of the values.
    void setParameterSetProvider(kvo::ui::base::ParameterSetProvider* provider,
                                 const kvo::base::ParameterOptions& options);
    void setParameterSet(kvo::base::ParameterSet* set, bool check);
    kvo::base::SmartItem<kvo::base::ParameterSet> getParameterSet() const;

    // Ends an open edit, writing the value; silent asks nothing. False when the value stays
    // in the editor.
    bool finishEdit(bool silent);
    void cancelEdit();
    // The validation at every end of an edit; true when the edit may end. accept false reverts.
    bool processEditValue(bool accept, bool silent);
    // A dialog of the open edit runs inside the editor (a browse dialog): finishes meanwhile
    // give the edit up instead of ending it under the dialog, the editor stays until the dialog
    // returns, and the provider's requests wait.
    void beginEditDialog(QWidget* editor);
    // True when the edit was given up while the dialog ran: it has then ended without touching
    // its cell, which may be gone.
    bool endEditDialog();
    // Opens the cell's editor as the view's own triggers do.
    using Table::edit;

    // Answers the number of rows added.
    int expandRow(int row, ParameterLabelItem& label, bool recursive, bool adjust);
    void collapseRow(int row, ParameterLabelItem& label);
    void changeExpansion(int row, int mode, bool recursive, ParameterLabelItem* label);
    void adjustValueColumn();

    // The current row; -1 for none.
    int getCurrentRow() const { return m_currentRow; }
    // Makes the row current and tells the parent; outside the table there is no current row.
    void selectRow(int row);
    using Table::selectRow;
    int getValueColumn() const { return m_valueColumn; }
    int getLabelColumn() const { return m_labelColumn; }
    int getExpansionLevel() const { return m_expansionLevel; }
    void setExpansionLevel(int level) { m_expansionLevel = level; }
    bool isReadOnly() const { return m_readOnly; }
    bool isEditing() const { return m_editing; }
    bool areFlagIndicatorsVisible(kvo::base::ValueTypeFlags flags) const;
    // The remembered expansion state of a set; null when none. Counts as a use of the entry.
    const ExpansionState* getExpansionState(const std::wstring& setIdentifier);
    // The originator of the changes this table writes.
    const kvo::Iid& getIid() const { return m_iid; }
    // The table with an open editor; null when none.
    static ParameterSetTable* getEditingTable();

    // The items of a row; null for an empty cell or a separator row.
    ParameterLabelItem* labelItemAt(int row) const;
    ParameterValueItem* valueItemAt(int row) const;
    kvo::base::SmartItem<kvo::base::Parameter> parameterAt(int row) const;
    // 2 outside the rows, 1 for a separator, else 0.
    int isSeparatorRow(int row) const;
    // The identifier path and the translated name path of a row.
    void getRowPaths(int row, kvo::base::WStringPath& internalPath, kvo::base::WStringPath& displayPath) const;

    QSize sizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Rebuild of the rows; public for the widgets around the table.
    void insertParameterRows(kvo::base::ParameterSet& set, int& row, ParameterLabelItem* parentLabel,
                             ParameterValueItem* parentValueItem, const ExpansionState* state, int level,
                             bool parentReference, bool expand);
    void insertParameterRow(kvo::base::Parameter& parameter, kvo::base::Array& values, int& row,
                            ParameterLabelItem* parentLabel, ParameterValueItem* parentValueItem,
                            const ExpansionState* state, int level, bool parentReference, bool expand);

    // The Table's hook: the clipboard states of the current value cell.
    void updateActionAvailability() override;
    void updateClipboardAvailability();

signals:
    void showDetails(kvo::base::Parameter& parameter, kvo::base::Array& data, bool readOnly);
    void hideDetails();
    void showDescription(std::wstring description);
    void currentPathChanged(kvo::base::WStringPath currentInternalPath, kvo::base::WStringPath currentDisplayPath);

public slots:
    virtual void updateLabels();
    virtual void updateValues();
    virtual void updateAll();
    void clipboardDataChanged() override;
    virtual void resetClipboardHandler(bool all);
    void pasteDefault() override;
    void pasteAsValue() override;
    void pasteAsReference() override;
    void copy() override;
    void del() override;
    void cut() override;
    ParameterValueItem* createValueItem(kvo::base::Parameter& parameter, kvo::base::Array& values,
                                        ParameterValueItem* parentValueItem, int level, bool parentReference);
    virtual void setReadOnly(bool state);
    virtual void endEdit(bool accept);
    void replaceItems(int row);
    void setFlagIndicatorsVisible(bool state, kvo::base::ValueTypeFlags flags);
    void setFlagIndicatorsVisible(bool state);
    bool setCurrentPath(kvo::base::WStringPath internalPath);

protected:
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contentsMousePressEvent(QMouseEvent* event) override;
    void contentsMouseDoubleClickEvent(QMouseEvent* event) override;
    void activateNextCell() override;
    QWidget* beginEdit(int row, int column, bool replace) override;
    void endEdit(int row, int column, bool accept, bool replace) override;
    // The view's own edit triggers, commits and closes pass through beginEdit and endEdit.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contentsDragEnterEvent(QDragEnterEvent* event) override;
    void contentsDragMoveEvent(QDragMoveEvent* event) override;
    void contentsDropEvent(QDropEvent* event) override;
    Q3StoredDrag* dragObject() override;
    void populateContextMenu(Qt3ContextMenuOwner& owner, int row, int col, const QPoint& pos) override;

    // A new clipboard handler for the cell (null for none); the caller deletes it.
    virtual ParameterValueClipboardHandler* createClipboardHandler(ParameterValueItem* item);
    // The handler of the current value cell, made on first use.
    virtual ParameterValueClipboardHandler& getClipboardHandler();

private slots:
    void onCurrentChanged(int row, int col);
    void provideParameterSetRequest();
    void showLinkProperties();
    void toggleItemExpansion();
    void changeUnit(int id);

private:
    // Deletes a clipboard handler where its class is known.
    struct ClipboardHandlerDeleter
    {
        void operator()(ParameterValueClipboardHandler* handler) const;
    };
    using ClipboardHandlerPointer = std::unique_ptr<ParameterValueClipboardHandler, ClipboardHandlerDeleter>;

    static void setEditingTable(ParameterSetTable* table);
    // Editing set: another table's open edit is finished silently first.
    void setEditing(bool editing);
    bool applyOrRevert(ParameterValueItem& valueItem, QWidget* editor);
    // Writes the editor's value the user asked for; a value the parameter refuses is not
    // dropped: the user is told and keeps editing (false). With anyway, refusal codes count too.
    bool applyOrTell(ParameterValueItem& valueItem, QWidget* editor, bool anyway);
    // False when the table was deleted while the user read it.
    bool tellRefusal(const std::wstring& message);
    // The silent finish of the table that had the open editor until now.
    static void finishOtherTable(ParameterSetTable& other);
    // 0 revert, 1 write anyway, 2 keep editing; -1 when the table was deleted while it asked.
    int askAboutInvalidValue(const std::wstring& message, const kvo::base::MessageKind& kind);
    // Keys typed into the open editor; true when consumed.
    bool filterEditorKey(QKeyEvent& event);
    // The row moves and expansion keys while no edit is open; true when handled.
    bool navigate(QKeyEvent& event);
    void pageTo(bool down);
    // The nearest row from `from` on in direction step that is not a separator; -1 for none.
    int nearestRow(int from, int step) const;
    void makeRowCurrent(int row);
    void showCellToolTip(QHelpEvent& event);
    void expandOrCollapse(int row, ParameterLabelItem& label, Qt::KeyboardModifiers modifiers);

    void rebuild(kvo::base::ParameterSet& set, bool check);
    void insertContainerRows(kvo::base::Parameter& parameter, kvo::base::Array& values, int& row,
                             ParameterLabelItem& label, const ExpansionState* state, int level,
                             bool parentReference, bool expand);
    void refreshValues(kvo::base::Array& values, int row, int endRow, bool parentReference);
    void updateDetails(bool force);
    void saveExpansionState();
    std::unique_ptr<ExpansionState> captureExpansionState(const ExpansionState* previous) const;
    void onParameterSetChanged(kvo::base::ChangeEvent& event);
    void onValuesChanged(kvo::base::ArrayChange& change);
    void scheduleUpdateValues();
    // Asks the provider for its set and shows it; does nothing without a provider.
    void requestParameterSet();
    void replaceValuesRouter(kvo::base::Array& values);
    void addClipboardActions(ParameterValueItem& item, Qt3ContextMenuOwner& owner);
    // A clipboard slot chosen from the menu of a row: it acts on that row's cell, and on
    // nothing when the rows were rebuilt under the menu.
    void runForMenuRow(int row, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                       const kvo::base::SmartItem<kvo::base::Array>& values, void (ParameterSetTable::*slot)());
    void addReferencePropertiesAction(kvo::base::Parameter& parameter, kvo::base::Array& values,
                                      Qt3ContextMenuOwner& owner);
    void addExpansionAction(ParameterLabelItem& label, Qt3ContextMenuOwner& owner);
    // The transferable data a drag event carries; null for none.
    kvo::base::TransferableData* getDraggedData(QDropEvent* event) const;
    // Whether the data can be dropped as a reference on the row at the viewport point; selects it.
    ParameterValueItem* findDropTarget(QDropEvent* event, kvo::base::TransferableData& data);

    kvo::base::SmartItem<kvo::base::ParameterSet> m_set;
    kvo::ui::base::ParameterSetProvider* m_provider = nullptr;
    kvo::base::SmartItem<kvo::base::SmartBodyBase> m_providerBody;
    std::unique_ptr<kvo::base::ParameterOptions> m_options;
    ParameterSetTableWhatsThis* m_whatsThis = nullptr;
    int m_currentRow = -1;
    int m_valueColumn;
    int m_labelColumn;
    int m_expansionLevel = 2;
    bool m_insertingRows = false;
    bool m_editing = false;
    bool m_readOnly = false;
    ClipboardHandlerPointer m_dropHandler;
    std::unique_ptr<ExpansionMemory> m_expansionMemory;
    std::unique_ptr<kvo::base::Timeout> m_editPromptGuard;
    bool m_firstKeyPending = true;
    // Set while the table's own endEdit or beginEdit runs the view's editing.
    bool m_endingEdit = false;
    bool m_beginningEdit = false;
    // A dialog of the open edit is open: the validation question, a refusal, a browse dialog.
    bool m_editDialogOpen = false;
    // A silent finish came while it was open: the rows it was about may be gone.
    bool m_editAbandoned = false;
    kvo::base::SmartItem<kvo::base::Parameter> m_currentParameter;
    ClipboardHandlerPointer m_clipboardHandler;
    QObject* m_setRouter = nullptr;
    QObject* m_valuesRouter = nullptr;
    bool m_valuesUpdatePending = false;
    kvo::Iid m_iid;
    ParameterLabelItem* m_detailsRow = nullptr;
    QSize m_sizeHint{-1, -1};
    kvo::base::ValueTypeFlags m_flagIndicatorMask = 7;
};

} // namespace kvo::ui::qt::base
