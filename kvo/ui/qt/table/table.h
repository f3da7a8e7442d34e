// kvo/ui/qt/table/table.h
#pragma once

#include <string>

#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"
#include "kvo/ui/qt/compat/q3table.h"

namespace kvo::ui::qt {

class Qt3ContextMenuOwner;

// The framework's table: wide texts, whole-row selection, clipboard slots for derived tables to
// fill with the nine signals that tell which of them are possible, and a context menu that the
// table and the widgets around it fill.
class Table : public Q3Table, public Identifiable, public kvo::base::ArraySupport, public NonCopyable
{
    Q_OBJECT

public:
    Table(QWidget* parent, const char* name);
    ~Table() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // No state of its own is stored.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    using Q3Table::setText;
    virtual void setText(int row, int col, const std::wstring& text);
    virtual void setViewportAcceptDrops(bool on);
    // Emits the nine availability signals; here all with false.
    virtual void updateActionAvailability();

    // With contents coordinates the row there; otherwise y counts from the table's top, so
    // the header gives -1.
    int rowAt(int y, bool contentsCoordinates) const;
    int columnAt(int x, bool contentsCoordinates) const;
    // Adds the whole row to the selection, or makes it the only one.
    void selectRow(int row, bool clearFirst);

    // The cell a context menu is built for while it is built, else -1.
    int getContextMenuRow() const { return m_contextMenuRow; }
    int getContextMenuColumn() const { return m_contextMenuColumn; }

public slots:
    virtual void undo();
    virtual void redo();
    virtual void cut();
    virtual void copy();
    virtual void pasteDefault();
    virtual void pasteAsValue();
    virtual void pasteAsReference();
    virtual void del();
    virtual void selectAll();
    virtual void clipboardDataChanged();
    virtual void extendContextMenu(Qt3ContextMenuOwner& owner);

signals:
    void undoAvailable(bool yes);
    void redoAvailable(bool yes);
    void cutAvailable(bool yes);
    void copyAvailable(bool yes);
    void deleteAvailable(bool yes);
    void selectAllAvailable(bool yes);
    void pasteDefaultAvailable(bool yes);
    void pasteAsValueAvailable(bool yes);
    void pasteAsReferenceAvailable(bool yes);

protected:
    // Where a derived table adds its entries; row and column as requested, perhaps outside.
    virtual void populateContextMenu(Qt3ContextMenuOwner& owner, int row, int col, const QPoint& pos);

    int m_contextMenuRow = -1;
    int m_contextMenuColumn = -1;

private slots:
    void createContextMenu(int row, int col, const QPoint& pos);
};

} // namespace kvo::ui::qt
