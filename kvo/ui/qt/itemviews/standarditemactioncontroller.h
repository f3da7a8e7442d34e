// kvo/ui/qt/itemviews/standarditemactioncontroller.h
#pragma once

#include <QIcon>
#include <QItemSelection>
#include <QModelIndexList>

#include "kvo/base/storage/transferabledata.h"
#include "kvo/ui/qt/autoqpointer.h"
#include "kvo/ui/qt/actions/clipboardactioncontroller.h"

namespace kvo::ui::qt {

class StandardItemSelectionModel;

// The clipboard controller of a standard-item tree view: the clipboard operations act on the
// selected model indexes and on the process-wide clipboard data, and the operation states are
// checked again 25 ms after the selection changes. It owns its selection model, which owns the
// model. Every operation here answers 2 (not supported) or does nothing; a derived controller
// overrides those it offers. A class that overrides one overload of a name needs a using
// declaration for the others.
class StandardItemActionController : public ClipboardActionController
{
    Q_OBJECT

public:
    explicit StandardItemActionController(QObject* parent);
    ~StandardItemActionController() override;

    // Replaces (and deletes) the selection model, passes the read-only state to its model, and
    // tells the views. Null is the fatal "The body of the AutoQPointer is not valid.".
    void setStandardItemSelectionModel(StandardItemSelectionModel* selectionModel);
    // The fatal "The body of the AutoQPointer is not valid." without one.
    StandardItemSelectionModel* getStandardItemSelectionModel() const;
    bool hasStandardItemSelectionModel() const;
    // One index per selected cell; the same fatal error without a selection model.
    QModelIndexList getSelectedIndexes() const;
    // Whether a delayed state check is scheduled.
    bool isCheckPending() const { return m_checkPending; }

    // The inherited states and operations, redirected to the selection and the clipboard data.
    // Without a selection model the states are those of an empty selection.
    TriState canCut() override;
    TriState canCopy() override;
    TriState canDelete() override;
    TriState canPasteDefault() override;
    TriState canPasteAsValue() override;
    TriState canPasteAsReference() override;

signals:
    void standardItemSelectionModelAboutToBeSet();
    void standardItemSelectionModelSet();

public slots:
    // The model takes the state first; then the states are reported anew.
    void setReadOnly(bool readOnly) override;
    void cut() override;
    void copy() override;
    void del() override;
    void pasteDefault() override;
    void pasteAsValue() override;
    void pasteAsReference() override;
    virtual TriState canCutItems(const QModelIndexList& modelIndexList);
    virtual TriState canCopyItems(const QModelIndexList& modelIndexList);
    virtual TriState canDeleteItems(const QModelIndexList& modelIndexList);
    virtual TriState canPasteDefault(const kvo::base::TransferableData& data);
    virtual TriState canPasteAsValue(const kvo::base::TransferableData& data);
    virtual TriState canPasteAsReference(const kvo::base::TransferableData& data);
    virtual void cutItems(const QModelIndexList& modelIndexList);
    // Copies to the process-wide clipboard data.
    void copyItems(const QModelIndexList& modelIndexList);
    virtual void copyItems(const QModelIndexList& modelIndexList, kvo::base::TransferableData& data);
    virtual void deleteItems(const QModelIndexList& modelIndexList);
    virtual void pasteDefault(const kvo::base::TransferableData& data);
    virtual void pasteAsValue(const kvo::base::TransferableData& data);
    virtual void pasteAsReference(const kvo::base::TransferableData& data);
    // For the view's doubleClicked signal, connected by whoever builds view and controller.
    virtual void doubleClicked(const QModelIndex& index);
    void setDragDropIcon(const QIcon& dragDropIcon);
    QIcon getDragDropIcon() const;

private slots:
    void delayedCheckActionStatesSlot();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    // The selection, empty without a selection model: state checks run at any time.
    QModelIndexList getSelectionForStates() const;

    AutoQPointer<StandardItemSelectionModel> m_selectionModel;
    bool m_checkPending = false;
    QIcon m_dragDropIcon;
};

} // namespace kvo::ui::qt
