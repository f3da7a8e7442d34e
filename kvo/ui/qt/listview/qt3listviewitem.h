// kvo/ui/qt/listview/qt3listviewitem.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3listview.h"
#include "kvo/ui/qt/listview/listviewitemparts.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

class Qt3ListView;

// The framework's list item: wide texts, elided cells with their tool tips, optional cell borders;
// read-only exactly while its list view is; renamed from the keyboard only.
class Qt3ListViewItem : public Q3ListViewItem, public ListViewItemBorder, public ReadOnlyBase,
                        public ListViewItemCommon, public Identifiable
{
public:
    // The item types (rtti) that answer as framework objects.
    enum : int { CheckListItemType = 1001, ItemType = 1002 };

    explicit Qt3ListViewItem(Q3ListView* parent);
    Qt3ListViewItem(Q3ListView* parent, Q3ListViewItem* after, const std::wstring& text0,
                    const std::wstring& text1 = std::wstring(), const std::wstring& text2 = std::wstring(),
                    const std::wstring& text3 = std::wstring(), const std::wstring& text4 = std::wstring(),
                    const std::wstring& text5 = std::wstring(), const std::wstring& text6 = std::wstring(),
                    const std::wstring& text7 = std::wstring());
    ~Qt3ListViewItem() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    bool isReadOnly() const override;
    // The list view decides.
    void setReadOnly(bool readOnly) override;

    // Repaints the item when the flags change.
    void setBorder(int flags) override;

    using Q3ListViewItem::setText;
    // A negative column is ignored.
    virtual void setText(int column, const std::wstring& text);
    // Empty for a negative column.
    virtual std::wstring getText(int column) const;
    virtual void insertItem(Qt3ListViewItem* item);
    virtual void takeItem(Qt3ListViewItem* item);

    // A tool tip of its own for the cell, shown whether or not its text is cut; an empty text
    // leaves the cell to the cut-text rule.
    void setToolTip(int column, const std::wstring& text);
    std::wstring getToolTip(int column) const;

    bool isRenaming() const { return m_renaming; }
    // Only from the keyboard and only while the list view is writable.
    void startRename(int column) override;
    void okRename(int column) override;
    void cancelRename(int column) override;

    void paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment) override;

private:
    bool m_renaming = false;
};

// Whether the item is a framework item of the class; false for null and for other items.
bool isSubclassOf(const Q3ListViewItem* item, uint32_t uid);

// What the framework's items share with their list view: the view, null when the item lies in
// none or in another kind; read-only exactly while that view is.
Qt3ListView* qt3ListViewOf(const QTreeWidgetItem* item);
bool isInReadOnlyView(const QTreeWidgetItem* item);
// Renaming starts only from the keyboard and only while the list view is writable.
bool mayStartRename(const Q3ListViewItem* item, int column);

} // namespace kvo::ui::qt
