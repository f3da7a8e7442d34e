// kvo/ui/qt/base/logviews/logsequencetreeview.h
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/itemviews/standarditemtreeview.h"

namespace kvo::base {
class LogSequence;
class PermissionEvent;
}

namespace kvo::ui::qt::base {

class LogSequenceActionController;

// A read-only tree of a log sequence: one row per item with its causes below, one column per
// chosen piece of the item. The developer columns show only while the user may see log details;
// the newest item becomes current while the user stays at the end of the log.
class LogSequenceTreeView : public kvo::ui::qt::ModularStandardItemTreeView
{
    Q_OBJECT

public:
    explicit LogSequenceTreeView(QWidget* parent);
    ~LogSequenceTreeView() override;

    // Meant to be called once: each call inserts another set of columns.
    void setColumns(const std::vector<int>& columnIds);
    const std::vector<int>& getColumns() const { return m_columns; }
    void updateColumnVisibility();
    void setLogSequence(const kvo::base::SmartItem<kvo::base::LogSequence>& sequence);
    kvo::base::SmartItem<kvo::base::LogSequence> getLogSequence() const;
    // The name of the shown sequence; empty without one.
    std::wstring getTitle() const;
    LogSequenceActionController& getLogController() const { return *m_controller; }

    // The header text and width of a column id; any other id gets an empty header and width 0.
    static std::wstring getColumnHeader(int columnId);
    static int getColumnWidth(int columnId);

protected:
    QStyleOptionViewItem viewOptions() const override;

protected slots:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private slots:
    void onUpdateFinished();

private:
    void onPermissionChanged(kvo::base::PermissionEvent& event);

    QObject* m_permissionRouter = nullptr;
    std::vector<int> m_columns;
    QPersistentModelIndex m_pendingCurrent;
    LogSequenceActionController* m_controller;
};

// The log view of a log history, with its fixed columns (no repeat count).
class LogHistoryTreeView : public LogSequenceTreeView
{
    Q_OBJECT

public:
    explicit LogHistoryTreeView(QWidget* parent);
};

// A history view that asks for no room of its own: its size hint is (0, 0).
class LogHistoryTreeViewWithBugWorkaround : public LogHistoryTreeView
{
    Q_OBJECT

public:
    explicit LogHistoryTreeViewWithBugWorkaround(QWidget* parent);

    QSize sizeHint() const override;
};

} // namespace kvo::ui::qt::base
