/*
 * Keeps clones of a sequence's log items by their ids and feeds them to the rows of a tree model.
 * Change and permission events only schedule an update; the update locks the sequence, matches its
 * items with the clones, passes these to the row functions and finally drops clones that no row
 * uses. The column segments then turn a log item into text, icon, alignment and font weight. Rows
 * hold plain pointers to the clones or to causes inside them, so a clone has to outlive its rows,
 * and every clean-up removes the rows first.
 */
#include "kvo/ui/qt/base/logviews/logsequencetreemodel.h"

#include <QFont>

#include <vector>

#include "kvo/ansitime.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/permissionevent.h"
#include "kvo/logitem.h"
#include "kvo/logitemfilter.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/permissions.h"
#include "kvo/translate.h"
#include "kvo/uid.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/itemviews/standarditem.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/timer.h"

namespace kvo::ui::qt::base {

namespace {

using ChangeRouter = kvo::ui::qt::EventRouter<LogSequenceTreeModel, kvo::base::ChangeEvent>;
using PermissionRouter = kvo::ui::qt::EventRouter<LogSequenceTreeModel, kvo::base::PermissionEvent>;

constexpr int UpdateDelayMs = 100;
// The permission group of the base library's log permissions.
constexpr uint16_t LogPermissionGroup = 2;

const kvo::base::MetaPermission& detailsPermission()
{
    return kvo::base::getBasePermission(kvo::base::BasePermission::LogDetailsView);
}

// The marker goes in front of the whole text because updateItem passes every cell through
// translate. "main.cpp" becomes the marker followed by "(dev) main.cpp", and an empty text still
// gives "(dev) ".
std::wstring developerText(const std::wstring& text)
{
    return std::wstring(1, kvo::NoTranslateMarker) + L"(dev) " + text;
}

// Follows the same rule as carriesShowableData in the action controller, which decides whether the
// "Data" action is possible; the two must stay in step.
bool showsDataMarker(const kvo::LogItemBase& item)
{
    return item.getData() || (!item.getComment().empty() && kvo::isPermitted(detailsPermission()));
}

} // namespace

int getMessageBoxKindOfIcon(int icon)
{
    switch (icon) {
    case kvo::base::MessageBoxData::NoIcon:
        return 0;
    case kvo::base::MessageBoxData::Info:
        return 1;
    case kvo::base::MessageBoxData::Exclamation:
        return 3;
    case kvo::base::MessageBoxData::Fatal:
        return 5;
    // The question has no case of its own and ends here as kind 4, as does any unknown code.
    default:
        return 4;
    }
}

// ---- LogSequenceTreeModel

LogSequenceTreeModel::LogSequenceTreeModel(QObject* parent) : ModularStandardItemModel(parent, 1)
{
    // Both routers lead to the same handler. If one change of rights reaches the model through
    // both, scheduleUpdate merges the two calls into one read.
    m_groupRouter = new PermissionRouter(kvo::getPermissionEventSender(LogPermissionGroup), this,
                                         &LogSequenceTreeModel::onPermissionChanged);
    m_detailsRouter = new PermissionRouter(kvo::getPermissionEventSender(detailsPermission()), this,
                                           &LogSequenceTreeModel::onPermissionChanged);
}

LogSequenceTreeModel::~LogSequenceTreeModel()
{
    // The routers go first, so that no event reaches a half-destroyed model.
    delete m_changeRouter;
    delete m_groupRouter;
    delete m_detailsRouter;
    // The rows must go while m_copies still exists; the member is destroyed only after this body
    // has ended, and until then the rows' pointers stay valid.
    clearRows();
}

// The old router is deleted before the sequence it listens to is replaced. The pointer is cleared
// at once, so that an exception further down cannot lead the destructor to delete the router
// twice.
void LogSequenceTreeModel::setLogSequence(const kvo::base::SmartItem<kvo::base::LogSequence>& sequence)
{
    delete m_changeRouter;
    m_changeRouter = nullptr;
    m_sequence = sequence;
    if (m_sequence.isValid())
        m_changeRouter = new ChangeRouter(*m_sequence, this, &LogSequenceTreeModel::onSequenceChanged);
    // Called directly rather than scheduled, so the rows are there when the setter returns. A
    // timer that is already running only causes one more read.
    update();
}

kvo::base::SmartItem<kvo::base::LogSequence> LogSequenceTreeModel::getLogSequence() const
{
    return m_sequence;
}

// The segment is given width 0 because LogSequenceTreeView sets the real widths on its own
// columns.
void LogSequenceTreeModel::setColumn(int position, int columnId, const std::wstring& header, const QIcon& icon)
{
    insertSegment(position, new LogSequenceSegment(columnId, this, header, icon, 0));
}

void LogSequenceTreeModel::scheduleUpdate()
{
    // Later events neither start a second timer nor push the first one back: events at 0, 40 and
    // 90 ms lead to one read at about 100 ms. A steady stream of changes therefore can't hold off
    // the update.
    if (m_updatePending)
        return;
    m_updatePending = true;
    kvo::ui::qt::Timer::singleShot(UpdateDelayMs, this, SLOT(update()));
}

void LogSequenceTreeModel::onSequenceChanged(kvo::base::ChangeEvent&)
{
    scheduleUpdate();
}

void LogSequenceTreeModel::onPermissionChanged(kvo::base::PermissionEvent&)
{
    scheduleUpdate();
}

void LogSequenceTreeModel::update()
{
    // Cleared before reading, so that a change arriving during the read schedules a new update,
    // and an exception can't leave the flag set and block all later ones.
    m_updatePending = false;
    try {
        if (m_sequence.isValid()) {
            readSequence();
        } else {
            // Rows first, clones second: in the other order the rows would point at deleted items
            // for a moment.
            clearRows();
            m_copies.clear();
        }
    } catch (...) {
        // A slot: nothing may reach Qt. The rows stay as far as they were brought.
        logCurrentException(KVO_HERE(FNC_update, CLS_LogSequenceTreeModel));
    }
    // Emitted after a failed read and for a null sequence too, because the view waits for it
    // before it sets its current row.
    emit updateFinished();
}

void LogSequenceTreeModel::readSequence()
{
    kvo::base::LogSequence& sequence = *m_sequence;
    sequence.lock();
    kvo::base::LogSequenceLockGuard guard(sequence);

    std::vector<const Identifiable*> objects;
    // The type filter is applied to causes only; top-level items are taken as the sequence
    // delivers them. A filter without patterns lets every cause through.
    const std::unique_ptr<kvo::LogItemFilter> causeFilter = kvo::base::createLogItemTypeFilter();
    for (auto it = sequence.createIterator(false); !it->isAtEnd(); ++(*it)) {
        const kvo::LogItemBase& item = it->getCurrent();
        // An item already known by its id keeps its clone, and with it the address the rows
        // identify it by. Only new ids are cloned.
        auto found = m_copies.find(item.getIid());
        if (found == m_copies.end()) {
            found = m_copies.emplace(item.getIid(), std::unique_ptr<kvo::LogItemBase>(item.createClone())).first;
        } else if (found->second->getCount() != item.getCount()) {
            // The clone's count is brought up in single steps: with 3 in the clone and 5 in the
            // item, incrementCount runs twice, and the row is then refreshed to show it.
            while (found->second->getCount() < item.getCount())
                found->second->incrementCount();
            updateRow(found->second.get(), false);
        }
        objects.push_back(found->second.get());
    }

    RowUpdateSwitches switches;
    switches.removals = true;
    switches.insertions = true;
    updateRows(objects, switches);

    for (size_t i = 0; i < objects.size(); ++i) {
        const auto* copy = static_cast<const kvo::LogItemBase*>(objects[i]);
        if (!copy)
            continue;
        if (int(i) < rowCount())
            insertRow(int(i), copy);
        else
            appendRow(copy);
        // The chain of causes is laid out flat: if A was caused by B and B by C, both B and C
        // become children of A. A cause the filter rejects is skipped, but the causes behind it
        // are still looked at. The pointers belong to the clone, not to the sequence.
        for (const kvo::LogItemBase* cause = copy->getCause(); cause; cause = cause->getCause()) {
            if (causeFilter->hasPatterns() && !causeFilter->matches(*cause))
                continue;
            appendChildRow(copy, cause);
        }
    }

    // Runs last because only now is it settled which clones still have a row. erase returns the
    // next entry, so the iterator is advanced by hand only when the clone stays.
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        if (!findItem(it->second.get()))
            it = m_copies.erase(it);
        else
            ++it;
    }
}

// ---- LogSequenceSegment

LogSequenceSegment::LogSequenceSegment(int columnId, QObject* parent, const std::wstring& name, const QIcon& icon,
                                       int width)
    : ModularStandardItemSegment(parent, name, icon, width), m_columnId(columnId)
{
}

// Null and objects that are not log items get a cell without an object, which updateItem leaves
// blank. This check is also what allows the static_cast there.
kvo::ui::qt::ModularStandardItem* LogSequenceSegment::createItem(const Identifiable* object)
{
    const bool isLogItem = object && object->isSubclassOf(kvo::Uid::LogItemBase);
    return new kvo::ui::qt::ModularStandardItem(isLogItem ? object : nullptr);
}

void LogSequenceSegment::updateItem(kvo::ui::qt::ModularStandardItem* item)
{
    const auto* logItem = static_cast<const kvo::LogItemBase*>(item->getObject());
    std::wstring text;
    Qt::Alignment alignment = Qt::AlignLeft;
    const wchar_t* image = nullptr;
    int weight = QFont::Normal;
    if (logItem) {
        switch (m_columnId) {
        case LogColumn::Time:
            text = logItem->getTime().toDisplayText();
            alignment = Qt::AlignRight;
            break;
        case LogColumn::Type: {
            text = kvo::LogItemBase::typeToDisplayWString(logItem->getType());
            const wchar_t* name =
                kvo::base::MessageBoxData::getIconName(kvo::base::MessageBoxData::getIconForLogType(logItem->getType()));
            // A type without an icon name gets the "Empty" picture, while columns that set no
            // image at all end with a null icon.
            image = name ? name : L"Empty";
            break;
        }
        case LogColumn::Description:
            text = logItem->getText();
            if (logItem->isHighImportance())
                weight = QFont::Bold;
            break;
        case LogColumn::Function:
            text = developerText(logItem->getFunctionText(true));
            break;
        case LogColumn::Class:
            text = developerText(logItem->getClassText(true));
            break;
        case LogColumn::Namespace:
            text = developerText(logItem->getNamespaceText(true));
            break;
        case LogColumn::Company:
            text = developerText(kvo::LogItemBase::companyToWString(logItem->getCompany()));
            break;
        case LogColumn::File:
            text = developerText(logItem->getFileText());
            break;
        case LogColumn::Line:
            text = developerText(logItem->getLineText());
            alignment = Qt::AlignRight;
            break;
        case LogColumn::Comment:
            text = developerText(logItem->getComment());
            break;
        case LogColumn::Count:
            text = kvo::toNoTranslateText(std::to_wstring(logItem->getCount()));
            alignment = Qt::AlignRight;
            break;
        case LogColumn::Number:
            text = logItem->getNumberText();
            alignment = Qt::AlignHCenter;
            break;
        case LogColumn::DataMarker:
            alignment = Qt::AlignHCenter;
            image = showsDataMarker(*logItem) ? L"Paperclip" : L"Empty";
            break;
        // An unknown column id leaves text and image unset, so its cells are blank.
        default:
            break;
        }
    }
    // Translation happens only here, for all columns at once. A case whose text must stay as it
    // is, such as the count or the developer columns, has to mark it beforehand.
    item->setText(toQString(kvo::translate(text)));
    item->setData(int(alignment | Qt::AlignTop), Qt::TextAlignmentRole);
    // Only the weight of the cell's own font is changed. Normal is written back explicitly, so a
    // cell that was bold before does not stay so.
    QFont font = item->font();
    font.setWeight(weight);
    item->setFont(font);
    item->setIcon(image ? kvo::ui::qt::ImageProvider::getIconSet(2, image) : QIcon());
}

} // namespace kvo::ui::qt::base
