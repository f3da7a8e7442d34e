// kvo/ui/qt/itemviews/standarditemtreeview.h
#pragma once

#include "kvo/ui/qt/itemviews/treeview.h"

namespace kvo::ui::qt {

class ItemDelegate;
class StandardItemModel;

// A tree view of a standard-item model with the framework's cell delegate and look. It shows the
// model and selection model of its standard-item action controller, and follows the controller
// when that gets a new selection model.
class StandardItemTreeView : public TreeView
{
    Q_OBJECT

public:
    // mode 1: fixed columns, whose widths the model dictates; any other value: free columns,
    // the last one stretching. rowMode is the delegate's row mode.
    StandardItemTreeView(QWidget* parent, int mode, int rowMode);
    ~StandardItemTreeView() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Accepts a StandardItemActionController or null; any other controller is a fatal cast
    // error and leaves the view as it was.
    void setActionController(ActionController* controller) override;
    // The root is decorated when the model's rows nest; in fixed-column mode every column takes
    // the model's width, a width below 1 stretching.
    virtual void adaptToModel(StandardItemModel* model);
    // In fixed-column mode the stored widths are ignored: the model's widths win.
    void fromArray(const kvo::base::Array& array, bool notify) override;

    int getMode() const { return m_mode; }
    ItemDelegate* getItemDelegate() const;

private slots:
    void onStandardItemSelectionModelSet();

private:
    // Shows the controller's model and selection model; nothing while it has none.
    void showControllerModel();

    AutoQPointer<ItemDelegate> m_itemDelegate;
    int m_mode;
};

// The standard-item tree view of modular standard-item models.
class ModularStandardItemTreeView : public StandardItemTreeView
{
    Q_OBJECT

public:
    ModularStandardItemTreeView(QWidget* parent, int mode, int rowMode);
    ~ModularStandardItemTreeView() override;
};

} // namespace kvo::ui::qt
