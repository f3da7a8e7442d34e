// kvo/ui/qt/listview/qt3listview.h
#pragma once

#include <array>
#include <vector>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3listview.h"
#include "kvo/ui/readonly.h"

class QAction;

namespace kvo::ui::qt {

class Action;
class Qt3ContextMenuOwner;
class Qt3ListViewItem;

// The framework's multi-column list: a read-only mode; an anchor item, the item the user last
// chose deliberately, which a listener may veto; seven edit operations whose availability comes
// from overridable hooks; an elide mode per column with tool tips for cut cells; renaming from
// the keyboard only; column widths and sorting as user-interface state.
class Qt3ListView : public Q3ListView, public ReadOnly, public Identifiable, public kvo::base::ArraySupport,
                    public NonCopyable
{
    Q_OBJECT

public:
    // The availability code of the edit operations and their hooks.
    enum : int { Possible = 0, NotPossible = 1, NotSupported = 2 };

    explicit Qt3ListView(QWidget* parent, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Qt3ListView() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // "columnWidths" (one Int per column: its width in mode Maximum, -1 otherwise),
    // "sortColumn" (only when sorted), "sortIndicator" and "sortOrder" (true for ascending).
    void fillArray(kvo::base::Array& array) override;
    // Widths only when there is one entry per column; missing keys keep the current state.
    void fromArray(const kvo::base::Array& array, bool notify) override;

    using Q3ListView::addColumn;
    // A negative width gives a column that grows to its content.
    int addColumn(const std::wstring& label, int width);
    // A negative column is ignored; columns added on the way get mode 2 (right).
    void setColumnElideMode(int column, int mode);
    // 2 (right) for a column never set.
    int getColumnElideMode(int column) const;

    // Deletes the item; the anchor moves up out of it.
    void deleteItem(Q3ListViewItem* item);
    Q3ListViewItem* getAnchorItem() const { return m_anchor; }
    bool isKeyPressing() const { return m_keyPressing; }
    // The edit operation's last published code, in the order cut, copy, paste default, paste as
    // value, paste as reference, create, delete.
    int getEditState(int operation) const;
    QAction* getCreateAction() const;
    QAction* getDeleteAction() const;

    virtual void setAcceptDrops(bool accept);
    using Q3ListView::insertItem;
    using Q3ListView::takeItem;
    virtual void insertItem(Qt3ListViewItem* item);
    virtual void takeItem(Qt3ListViewItem* item);
    using Q3ListView::setResizeMode;
    // 0 to 2 the Qt 3 modes; 3 lets only the first column stretch.
    virtual void setResizeMode(int mode);
    virtual void setHeaderResizeEnabled(bool enabled, int section);
    virtual void setHeaderClickEnabled(bool enabled, int section);
    virtual void setHeaderMovingEnabled(bool enabled);
    virtual void setHeaderVisible(bool visible);
    // Whether item is other or one of its ancestors.
    virtual bool isAncestorOrSelf(Q3ListViewItem* item, Q3ListViewItem* other) const;

    // The hooks: the code of each operation for the item; all NotSupported here.
    virtual int canCut(Q3ListViewItem* item);
    virtual int canCopy(Q3ListViewItem* item);
    virtual int canPasteDefault(Q3ListViewItem* item);
    virtual int canPasteAsValue(Q3ListViewItem* item);
    virtual int canPasteAsReference(Q3ListViewItem* item);
    virtual int canCreate(Q3ListViewItem* item);
    virtual int canDelete(Q3ListViewItem* item);
    // Adds the entries of the supported operations.
    virtual void populateContextMenu(Qt3ContextMenuOwner& owner, Q3ListViewItem* item, const QPoint& position,
                                     int column);

public slots:
    void clear() override;
    virtual void undo();
    virtual void redo();
    virtual void cut();
    virtual void copy();
    virtual void pasteDefault();
    virtual void pasteAsValue();
    virtual void pasteAsReference();
    virtual void create();
    virtual void del();
    virtual void selectAll();
    virtual void clipboardDataChanged();
    void setReadOnly(bool readOnly) override;
    virtual void extendContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner);
    virtual void setAnchorItem(Q3ListViewItem* item);

signals:
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void cutAvailable(bool available);
    void copyAvailable(bool available);
    void createAvailable(bool available);
    void deleteAvailable(bool available);
    void selectAllAvailable(bool available);
    void pasteDefaultAvailable(bool available);
    void pasteAsValueAvailable(bool available);
    void pasteAsReferenceAvailable(bool available);
    void anchorChanged(Q3ListViewItem* newItem, Q3ListViewItem* oldItem);
    void vetoAnchorChanged(Q3ListViewItem* newItem, Q3ListViewItem* oldItem, bool& allow);

protected slots:
    virtual void checkAlterableEditActions(bool forceEmit);

protected:
    // Called when the read-only state changes.
    virtual void onReadOnlyChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void forgetItem(const Q3ListViewItem* item) override;

private slots:
    void createContextMenu(Q3ListViewItem* item, const QPoint& position, int column);
    void onAboutToHideContextMenu();
    void onCurrentChanged(Q3ListViewItem* item);
    void checkSelection();

private:
    enum Operation { Cut, Copy, PasteDefault, PasteAsValue, PasteAsReference, Create, Delete, OperationCount };

    int askHook(int operation, Q3ListViewItem* item);
    void emitAvailable(int operation, bool available);
    Action* newCreateAction(QObject* parent);
    void selectAnchorIfNothingSelected();
    bool showCellToolTip(const QPoint& position, const QPoint& globalPosition);

    std::array<int, OperationCount> m_states;
    Action* m_createAction;
    QAction* m_deleteAction;
    Q3ListViewItem* m_anchor = nullptr;
    Q3ListViewItem* m_pressed = nullptr;
    bool m_pressedWasOpen = false;
    bool m_settingAnchor = false;
    bool m_mousePressing = false;
    bool m_keyPressing = false;
    bool m_deleting = false;
    std::vector<int> m_elideModes;
};

} // namespace kvo::ui::qt
