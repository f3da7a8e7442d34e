// kvo/ui/qt/listboxes/qt3checklistitem.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3checklistitem.h"
#include "kvo/ui/qt/listview/listviewitemparts.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

// A check-box item of the framework's list view: read-only exactly while its list view is, and
// then neither a click nor a call changes its state.
class Qt3CheckListItem : public Q3CheckListItem, public ListViewItemBorder, public ReadOnlyBase,
                         public ListViewItemCommon, public Identifiable
{
public:
    Qt3CheckListItem(Q3ListViewItem* parent, Q3CheckListItem::Type type);
    ~Qt3CheckListItem() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    bool isReadOnly() const override;
    // The list view decides.
    void setReadOnly(bool readOnly) override;

    void activate() override;
    void setOn(bool on) override;

    bool isRenaming() const { return m_renaming; }
    // Only from the keyboard and only while the list view is writable.
    void startRename(int column) override;
    void okRename(int column) override;
    void cancelRename(int column) override;

    // The framework's painter, for derived items' paintCell: a read-only item's text is greyed
    // while its check box keeps showing the state.
    virtual void paintCheckListCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment);
    using Q3CheckListItem::setText;
    // A negative column is ignored.
    virtual void setText(int column, const std::wstring& text);
    // Empty for a negative column.
    virtual std::wstring getText(int column) const;

protected:
    void stateChange(bool on) override;

private:
    bool m_renaming = false;
};

} // namespace kvo::ui::qt
