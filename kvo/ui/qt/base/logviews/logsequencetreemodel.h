// kvo/ui/qt/base/logviews/logsequencetreemodel.h
#pragma once

#include <map>
#include <memory>

#include "kvo/base/smartitem.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/modularstandarditemsegment.h"

namespace kvo {
class LogItemBase;
}

namespace kvo::base {
class ChangeEvent;
class LogSequence;
class PermissionEvent;
}

namespace kvo::ui::qt::base {

// The column ids of the log views.
namespace LogColumn {
constexpr int Time = 0;
constexpr int Type = 1;
constexpr int Description = 2;
constexpr int Function = 3;
constexpr int Class = 4;
constexpr int Namespace = 5;
constexpr int Company = 6;
constexpr int File = 7;
constexpr int Line = 8;
constexpr int Comment = 9;
constexpr int Count = 10;
constexpr int Number = 11;
constexpr int DataMarker = 12;
} // namespace LogColumn

// Mirrors a log sequence into rows, one top-level row per item (a copy of its own) with the
// item's causes as child rows. Changes of the sequence and of the user's log rights are gathered
// and read 100 ms after the first of them.
class LogSequenceTreeModel : public kvo::ui::qt::ModularStandardItemModel
{
    Q_OBJECT

public:
    explicit LogSequenceTreeModel(QObject* parent);
    ~LogSequenceTreeModel() override;

    // Null allowed; the sequence is read at once.
    void setLogSequence(const kvo::base::SmartItem<kvo::base::LogSequence>& sequence);
    kvo::base::SmartItem<kvo::base::LogSequence> getLogSequence() const;
    void setColumn(int position, int columnId, const std::wstring& header, const QIcon& icon);
    void scheduleUpdate();
    // The copies of log items the rows stand for.
    size_t getCopyCount() const { return m_copies.size(); }

signals:
    void updateFinished();

private slots:
    void update();

private:
    void onSequenceChanged(kvo::base::ChangeEvent& event);
    void onPermissionChanged(kvo::base::PermissionEvent& event);
    void readSequence();
    void deleteCopies();

    kvo::base::SmartItem<kvo::base::LogSequence> m_sequence;
    QObject* m_changeRouter = nullptr;
    QObject* m_groupRouter = nullptr;
    QObject* m_detailsRouter = nullptr;
    bool m_updatePending = false;
    std::map<kvo::Iid, std::unique_ptr<kvo::LogItemBase>> m_copies;
};

// One column of a log view: fills the cells of a log item for its column id.
class LogSequenceSegment : public kvo::ui::qt::ModularStandardItemSegment
{
    Q_OBJECT

public:
    LogSequenceSegment(int columnId, QObject* parent, const std::wstring& name, const QIcon& icon, int width);

    int getColumnId() const { return m_columnId; }
    kvo::ui::qt::ModularStandardItem* createItem(const Identifiable* object) override;
    void updateItem(kvo::ui::qt::ModularStandardItem* item) override;

private:
    int m_columnId;
};

// The message-box kind (kvo::ui::qt::MessageBox) of a message-box data icon code: the two
// number the question and the exclamation the other way round.
int getMessageBoxKindOfIcon(int icon);

} // namespace kvo::ui::qt::base
