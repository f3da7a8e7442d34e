// kvo/ui/qt/base/parametertable/browseparameteritems.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::base {
class ChangeEvent;
}

namespace kvo::ui::qt {
template <class Receiver, class Event>
class EventRouter;
}

namespace kvo::ui::qt::base {

// A value chosen in a dialog: by the parameter's browse mode the editor gets a browse button "..."
// (read-only beside it in mode 1). A choice that differs from the text is written at once and
// ends the edit; a cancelled dialog ends an unmodified edit.
class BrowseParameterItem : public ParameterValueItem
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;

    // Shows the dialog starting at current; true with the chosen text in result.
    virtual bool browse(QWidget* parent, const std::wstring& current, std::wstring& result) = 0;

private:
    // The browse button's callback.
    bool onBrowse(QWidget* editor);
};

// A file: the open dialog for a file that must exist, else the save-as dialog. The cell follows
// the parameter's changes, as its base folder may move.
class WindowsFileParameterItem : public BrowseParameterItem
{
public:
    WindowsFileParameterItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                             ParameterValueItem* parentValueItem, const kvo::base::SmartItem<kvo::base::Array>& values);
    ~WindowsFileParameterItem() override;

    QWidget* createEditor() const override;
    bool browse(QWidget* parent, const std::wstring& current, std::wstring& result) override;
    // The full path where the cell shows it shortened to its base folder.
    std::wstring getToolTip() const override;

private:
    using ChangeRouter = kvo::ui::qt::EventRouter<WindowsFileParameterItem, kvo::base::ChangeEvent>;

    void onParameterChanged(kvo::base::ChangeEvent& event);

    ChangeRouter* m_router;
};

// A folder, chosen in the folder dialog.
class WindowsDirectoryParameterItem : public BrowseParameterItem
{
public:
    using BrowseParameterItem::BrowseParameterItem;

    bool browse(QWidget* parent, const std::wstring& current, std::wstring& result) override;
};

} // namespace kvo::ui::qt::base
