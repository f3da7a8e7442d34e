// kvo/ui/qt/itemviews/treeview.h
#pragma once

#include <QTreeView>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/autoqpointer.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

class ActionController;
class ContextMenu;

// The framework's tree view: an action controller, owned by the view, carries out its edit
// operations and fills its context menu; the read-only state passes on to the controller; the
// column widths are kept under "columnWidth".
class TreeView : public QTreeView, public ReadOnly, public Identifiable, public kvo::base::ArraySupport,
                 public NonCopyable
{
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent);
    ~TreeView() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // "columnWidth": one Int per header section, in section order.
    void fillArray(kvo::base::Array& array) override;
    // Applies the stored widths to the first columns, as many as both have; missing state and
    // negative widths change nothing.
    void fromArray(const kvo::base::Array& array, bool notify) override;

    // Null when the view has none, or it was deleted elsewhere.
    ActionController* getActionController() const;

public slots:
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override;
    // The controller's clipboard entries; nothing without a controller.
    virtual void populateContextMenu(ContextMenu& contextMenu);

public:
    // The view owns the controller: a different one replaces and deletes the previous one.
    // Either way a present controller then takes the view's read-only state.
    virtual void setActionController(ActionController* controller);

protected:
    // A click on a row selects its whole row and makes it current; then the context menu of
    // the view and its ancestors opens.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    AutoQPointer<ActionController> m_actionController;
};

} // namespace kvo::ui::qt
