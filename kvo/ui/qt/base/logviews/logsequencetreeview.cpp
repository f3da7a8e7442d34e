/*
 * Shows a log sequence as a read-only tree whose columns come from a table of headers, widths and
 * developer flags. setColumns creates the columns in the model, sizes them and hides the developer
 * ones from users without the details right; a change of that right repeats only the hiding. While
 * the model updates, rowsInserted expands new rows and remembers which one should become current,
 * and onUpdateFinished selects it once the controller reports the end. Sequence and title are read
 * through the controller's model, so the view keeps no copy of them.
 */
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>

#include "kvo/base/logs/logsequence.h"
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/permissionevent.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"
#include "kvo/ui/qt/base/logviews/logsequencetreemodel.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/images/imageprovider.h"

namespace kvo::ui::qt::base {

namespace {

using PermissionRouter = kvo::ui::qt::EventRouter<LogSequenceTreeView, kvo::base::PermissionEvent>;

struct ColumnInfo
{
    const wchar_t* header;
    bool developer;
    int width;
};

// Indexed by the LogColumn ids, so the order must match them and a new id needs an entry at its
// own place. Id 3 gives "Function", a developer column of 175 pixels; id 12, the data marker, is
// the last entry and has no header text.
const ColumnInfo columnInfos[] = {
    {L"Time", false, 140},    {L"Type", false, 88},       {L"Description", false, 430}, {L"Function", true, 175},
    {L"Class", true, 175},    {L"Namespace", true, 175},  {L"Company", true, 90},       {L"File", true, 175},
    {L"Line", true, 65},      {L"Comment", true, 175},    {L"Count", false, 50},        {L"Number", false, 60},
    {L"", false, 27},
};

// Guards every access to the table: negative ids and ids from 13 upwards are refused.
bool isKnownColumn(int columnId)
{
    return columnId >= 0 && columnId < int(std::size(columnInfos));
}

bool isDeveloperColumn(int columnId)
{
    return isKnownColumn(columnId) && columnInfos[columnId].developer;
}

const kvo::base::MetaPermission& detailsPermission()
{
    return kvo::base::getBasePermission(kvo::base::BasePermission::LogDetailsView);
}

} // namespace

LogSequenceTreeView::LogSequenceTreeView(QWidget* parent) : ModularStandardItemTreeView(parent, 0, 1)
{
    setReadOnly(true);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    // Qt's minimum would widen the 27-pixel data marker column.
    header()->setMinimumSectionSize(0);
    // The controller creates the model, so it has to exist before columns or a sequence can be
    // set.
    m_controller = new LogSequenceActionController(this);
    setActionController(m_controller);
    // This router only drives the hiding of columns, which happens at once; the model listens to
    // the same right itself and refreshes its cells later.
    m_permissionRouter = new PermissionRouter(kvo::getPermissionEventSender(detailsPermission()), this,
                                              &LogSequenceTreeView::onPermissionChanged);
    connect(this, &QAbstractItemView::doubleClicked, m_controller, &LogSequenceActionController::doubleClicked);
    connect(m_controller, &LogSequenceActionController::updateFinished, this, &LogSequenceTreeView::onUpdateFinished);
}

LogSequenceTreeView::~LogSequenceTreeView()
{
    // Deleted before the base class is torn down, so that no permission event can reach a
    // half-destroyed view.
    delete m_permissionRouter;
}

std::wstring LogSequenceTreeView::getColumnHeader(int columnId)
{
    if (!isKnownColumn(columnId))
        return std::wstring();
    const ColumnInfo& info = columnInfos[columnId];
    // Developer headers are marked as not to be translated, prefix included: "Function" becomes
    // "(dev) Function". Other headers are returned unmarked, and an unknown id gives an empty
    // text.
    return info.developer ? kvo::toNoTranslateText(std::wstring(L"(dev) ") + info.header) : info.header;
}

int LogSequenceTreeView::getColumnWidth(int columnId)
{
    return isKnownColumn(columnId) ? columnInfos[columnId].width : 0;
}

void LogSequenceTreeView::setColumns(const std::vector<int>& columnIds)
{
    m_columns = columnIds;
    LogSequenceTreeModel& model = m_controller->getModel();
    for (size_t position = 0; position < m_columns.size(); ++position) {
        const int id = m_columns[position];
        const QIcon icon =
            id == LogColumn::DataMarker ? kvo::ui::qt::ImageProvider::getIconSet(2, L"Paperclip") : QIcon();
        // The column must exist before its size is asked for below, since sectionSizeHint measures
        // the header that is set here.
        model.setColumn(int(position), id, getColumnHeader(id), icon);
        // A header's text, a message number and a cause's time below its parent's stay readable in
        // the style's font, whatever the table's width says; the data marker's picture fits its 27.
        int width = getColumnWidth(id);
        // The table's width is a lower limit: "Line" starts at 65 pixels and grows if "(dev) Line"
        // needs more in the current font.
        if (id != LogColumn::DataMarker)
            width = std::max(width, header()->sectionSizeHint(int(position)));
        const QFontMetrics metrics(font());
        if (id == LogColumn::Number)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("0000.0000")) + 12);
        else if (id == LogColumn::Time && position == 0)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("00/00/00 00:00:00")) + 2 * indentation());
        setColumnWidth(int(position), width);
    }
    // Left until after the loop, when every position in m_columns has its column in the model.
    updateColumnVisibility();
}

// Columns are hidden by position, while the developer flag is looked up by id. Without the right,
// LogHistoryTreeView keeps only time, type, data marker, number and description; once the right is
// granted, the same loop shows the others again.
void LogSequenceTreeView::updateColumnVisibility()
{
    const bool details = kvo::isPermitted(detailsPermission());
    for (size_t position = 0; position < m_columns.size(); ++position)
        setColumnHidden(int(position), !details && isDeveloperColumn(m_columns[position]));
}

void LogSequenceTreeView::onPermissionChanged(kvo::base::PermissionEvent&)
{
    try {
        updateColumnVisibility();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_updateColumnVisibility, CLS_LogSequenceTreeView));
    }
}

void LogSequenceTreeView::setLogSequence(const kvo::base::SmartItem<kvo::base::LogSequence>& sequence)
{
    m_controller->getModel().setLogSequence(sequence);
}

kvo::base::SmartItem<kvo::base::LogSequence> LogSequenceTreeView::getLogSequence() const
{
    return m_controller->getModel().getLogSequence();
}

std::wstring LogSequenceTreeView::getTitle() const
{
    const kvo::base::SmartItem<kvo::base::LogSequence> sequence = getLogSequence();
    return sequence.isValid() ? sequence->getName() : std::wstring();
}

QStyleOptionViewItem LogSequenceTreeView::viewOptions() const
{
    QStyleOptionViewItem options = ModularStandardItemTreeView::viewOptions();
    // Matches the top alignment that updateItem gives the texts, so in a row of several lines the
    // icon stays level with the first line.
    options.decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
    return options;
}

void LogSequenceTreeView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    ModularStandardItemTreeView::rowsInserted(parent, start, end);
    const QAbstractItemModel* shown = model();
    if (!shown)
        return;
    // Expanding each new row makes the causes below an item visible without a click.
    for (int row = start; row <= end; ++row)
        expand(shown->index(row, 0, parent));
    // The current row moves along only when the new rows follow it directly. With row 4 current,
    // inserting rows 5 to 7 makes 7 pending; with row 2 current, the user's place is kept. Later
    // insertions in the same update are measured against the pending row, and without any
    // reference the last new row is taken.
    const QModelIndex reference = m_pendingCurrent.isValid() ? QModelIndex(m_pendingCurrent) : currentIndex();
    if (!reference.isValid() || start == reference.row() + 1)
        m_pendingCurrent = shown->index(end, 0, parent);
}

void LogSequenceTreeView::onUpdateFinished()
{
    if (!m_pendingCurrent.isValid())
        return;
    // Selecting waits until the update is over, so the selection does not jump while rows are
    // still being added. The persistent index follows its row until then and turns invalid if the
    // row is removed. It is reset afterwards, so that the next update starts from the row the user
    // has chosen.
    setCurrentIndex(m_pendingCurrent);
    m_pendingCurrent = QPersistentModelIndex();
}

// ---- LogHistoryTreeView

LogHistoryTreeView::LogHistoryTreeView(QWidget* parent) : LogSequenceTreeView(parent)
{
    // Time stands first and so gets the extra width for indented causes. The count is not among
    // these columns.
    setColumns({LogColumn::Time, LogColumn::Type, LogColumn::DataMarker, LogColumn::Number, LogColumn::Description,
                LogColumn::Function, LogColumn::Class, LogColumn::Namespace, LogColumn::Company, LogColumn::Comment,
                LogColumn::File, LogColumn::Line});
}

LogHistoryTreeViewWithBugWorkaround::LogHistoryTreeViewWithBugWorkaround(QWidget* parent)
    : LogHistoryTreeView(parent)
{
}

QSize LogHistoryTreeViewWithBugWorkaround::sizeHint() const
{
    // A zero hint means the view asks for no space of its own, and the layout around it decides
    // its size.
    return QSize(0, 0);
}

} // namespace kvo::ui::qt::base
