// kvo/ui/qt/actions/clipboardactioncontroller.h
#pragma once

#include "kvo/ui/qt/actions/actioncontroller.h"

class QWidget;

namespace kvo::ui::qt {

// An action controller with the nine clipboard operations: undo, redo, cut, copy, paste default,
// paste as value, paste as reference, delete and select all. Here only paste default is
// supported, as paste as reference or else as value; subclasses override what they offer.
class ClipboardActionController : public ActionController
{
    Q_OBJECT

public:
    explicit ClipboardActionController(QObject* parent);
    ~ClipboardActionController() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual TriState canUndo();
    virtual TriState canRedo();
    virtual TriState canCut();
    virtual TriState canCopy();
    virtual TriState canPasteDefault();
    virtual TriState canPasteAsValue();
    virtual TriState canPasteAsReference();
    virtual TriState canDelete();
    virtual TriState canSelectAll();

    // The standard action of an operation, owned by parent and wired to the operation and its
    // state; null when the operation is not supported and force is not set.
    virtual QAction* createUndoAction(QWidget* parent, bool force);
    virtual QAction* createRedoAction(QWidget* parent, bool force);
    virtual QAction* createCutAction(QWidget* parent, bool force);
    virtual QAction* createCopyAction(QWidget* parent, bool force);
    virtual QAction* createDeleteAction(QWidget* parent, bool force);
    virtual QAction* createPasteDefaultAction(QWidget* parent, bool force);
    virtual QAction* createSelectAllAction(QWidget* parent, bool force);

signals:
    void undoEnabled(bool state);
    void redoEnabled(bool state);
    void cutEnabled(bool state);
    void copyEnabled(bool state);
    void deleteEnabled(bool state);
    void selectAllEnabled(bool state);
    void pasteDefaultEnabled(bool state);
    void pasteAsValueEnabled(bool state);
    void pasteAsReferenceEnabled(bool state);

public slots:
    // The items' check, then each operation's state, reported when it changed or with forceEmit.
    void checkActionStates(bool forceEmit) override;
    // Undo, Redo, a separator, Cut, Copy, Paste, Delete, a separator, Select All; operations
    // that are not supported are left out.
    void populateContextMenu(ContextMenu& menu) override;
    // Checks the three paste states again; connect the clipboard notifier's dataChanged() here.
    virtual void clipboardDataChanged();
    virtual void undo();
    virtual void redo();
    virtual void cut();
    virtual void copy();
    virtual void pasteDefault();
    virtual void pasteAsValue();
    virtual void pasteAsReference();
    virtual void del();
    virtual void selectAll();

private:
    struct Operation;
    static const Operation operations[];

    // Checks the operations from first to last (indices into operations).
    void checkStates(int first, int last, bool forceEmit);
    QAction* createOperationAction(int index, QWidget* parent, bool force);

    TriState m_states[9];
};

} // namespace kvo::ui::qt
