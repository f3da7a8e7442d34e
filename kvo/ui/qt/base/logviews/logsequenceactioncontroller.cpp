/*
 * Opens whatever detail the selected log item carries, started by the "Data" action or by a double
 * click on the data marker. Both ways meet in showData, which clones the item and tries the
 * viewers in a fixed order: a resolved stack trace, a registered view for a structured record, the
 * plain data dialog and, for an item without data, a message box with its comment. A viewer that
 * returns false passes the item on to the next. The selection comes from the model's rows, whose
 * log items can be erased by an update, so the work is done on the clone.
 */
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"

#include <QPointer>
#include <QSize>
#include <QTreeView>

#include <memory>

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/logdata.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/stacktrace.h"
#include "kvo/os/windowspath.h"
#include "kvo/permissions.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/uid.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/globalcustomizableviewfactory.h"
#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/base/parametertable/customizableviewdialog.h"
#include "kvo/ui/qt/base/logviews/logdatadialog.h"
#include "kvo/ui/qt/base/logviews/logsequencetreemodel.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"

namespace kvo::ui::qt::base {

namespace {

const char* const ShowDataItemName = "showData";

const kvo::base::WStringPath& customizableViewSettingsKey()
{
    static const kvo::base::WStringPath key(L"base.CustomizableViewDialog", L".");
    return key;
}

bool hasDetailsPermission()
{
    return kvo::isPermitted(kvo::base::getBasePermission(kvo::base::BasePermission::LogDetailsView));
}

// Data alone is enough, but a comment without data counts only for users with the details right.
// showsDataMarker in the tree model applies the same rule to the paperclip, so change both
// together or the marker and the action will disagree.
bool carriesShowableData(const kvo::LogItemBase& item)
{
    return item.getData() || (!item.getComment().empty() && hasDetailsPermission());
}

} // namespace

// The selection model is built on the model created in the initializer list. The model's
// updateFinished is passed on as the controller's own signal, so the view needs to listen to the
// controller only.
LogSequenceActionController::LogSequenceActionController(QTreeView* view)
    : ModularStandardItemActionController(view), m_view(view), m_model(new LogSequenceTreeModel(this))
{
    setStandardItemSelectionModel(new kvo::ui::qt::ModularStandardItemSelectionModel(m_model, this));
    connect(m_model, &LogSequenceTreeModel::updateFinished, this, &LogSequenceActionController::updateFinished);
}

LogSequenceActionController::~LogSequenceActionController() = default;

// The controller item is registered on the first request and found by its name afterwards, so
// repeated calls create actions from the same item.
QAction* LogSequenceActionController::getShowDataAction(QObject* parent, bool force)
{
    if (!hasActionControllerItem(ShowDataItemName))
        addActionControllerItem(ShowDataItemName, new LogSequenceShowDataAci(this));
    return getActionControllerItem(ShowDataItemName)->createAction(parent, force);
}

// The result points into the model: a top-level row stands for one of its clones, a child row for
// a cause inside such a clone. The next update may erase that clone, so don't keep the pointer
// across anything that runs the event loop.
const kvo::LogItemBase* LogSequenceActionController::getCurrentLogItem() const
{
    const Identifiable* selected = getSelectedItem(0);
    if (!selected)
        return nullptr;
    return kvo::Cast::dynamicPointerCast<const kvo::LogItemBase>(selected);
}

void LogSequenceActionController::doubleClicked(const QModelIndex& index)
{
    try {
        if (!m_model->getItem(index))
            return;
        // The check uses the segment's column id, not its position, because each view orders its
        // columns freely: the marker has id 12 but sits at position 2 in LogHistoryTreeView.
        const auto* segment = dynamic_cast<const LogSequenceSegment*>(m_model->getSegment(index.column()));
        if (segment && segment->getColumnId() == LogColumn::DataMarker)
            showData();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_doubleClicked, CLS_LogSequenceActionController));
    }
}

void LogSequenceActionController::showData()
{
    const kvo::LogItemBase* current = getCurrentLogItem();
    if (!current)
        return;
    const std::unique_ptr<kvo::LogItemBase> copy(current->createClone());
    // The program dialog runs a loop of its own, in which the view may go, and this with it.
    const QPointer<QTreeView> view(m_view);
    // A view that was null from the start must not count as one that has vanished. Only a change
    // from set to null ends the method here, before m_view or any other member is read again.
    const bool hadView = !view.isNull();
    if (openStackTrace(copy->getData(), copy->getComment(), m_view) || (hadView && !view))
        return;

    const std::wstring title = kvo::translate(copy->getNumberText());
    // Data takes precedence: once an item has data, this branch returns and its comment box is not
    // reached.
    if (const kvo::LogDataBase* data = copy->getData()) {
        if (openCustomizableView(*data))
            return;
        auto* dialog = new LogDataDialog(nullptr, *data, title, m_view);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return;
    }
    // The right is checked again because a double click gets here without asking the action for
    // its state.
    if (!copy->getComment().empty() && hasDetailsPermission()) {
        // The log type becomes an icon code first and a box kind second, since the box numbers its
        // kinds differently from the icon codes.
        const int icon = kvo::base::MessageBoxData::getIconForLogType(copy->getType());
        auto* box = new kvo::ui::qt::MessageBox(title, copy->getComment(), getMessageBoxKindOfIcon(icon),
                                                QMessageBox::Ok, 0, 0, m_view,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    }
}

bool LogSequenceActionController::openCustomizableView(const kvo::LogDataBase& data)
{
    // This check is what makes the static_cast below valid. Each refusal returns false, and
    // showData then falls back to the plain data dialog.
    if (!data.isSubclassOf(kvo::base::Uid::LogDataArray))
        return false;
    const kvo::base::SmartItem<kvo::base::Array> array = static_cast<const kvo::base::LogDataArray&>(data).getArray();
    if (!array.isValid())
        return false;
    // The dialog works on a deep copy, so its record does not depend on the clone that showData
    // destroys on return.
    const kvo::base::SmartItem<kvo::base::Array> copy = array->deepCopy(true, false);
    if (!copy->isSubclassOf(kvo::base::Uid::Structured))
        return false;
    const kvo::base::SmartItem<kvo::base::Customizable> record =
        kvo::Cast::dynamicPointerCast<kvo::base::Customizable>(copy);
    // The view made here is only a probe: it is tested for validity and dropped, so that no dialog
    // is created for a record without a registered view.
    if (!kvo::ui::base::GlobalCustomizableViewFactory::make(*record, false).isValid())
        return false;
    // Not deleted on close: the view owns it.
    auto* dialog = new CustomizableViewDialog(record, true, 2, kvo::translate(L"Properties"), QSize(467, 377), nullptr,
                                              customizableViewSettingsKey(), m_view);
    dialog->show();
    return true;
}

// Picks the trace text from the data or the comment, asks for the program it belongs to and shows
// the resolved result. It returns false when the right is missing, there is no trace or no program
// is chosen, and the caller can then show the item some other way.
bool LogSequenceActionController::openStackTrace(const kvo::LogDataBase* data, const std::wstring& comment,
                                                 QWidget* parent)
{
    std::wstring candidate;
    if (data) {
        if (data->isSubclassOf(kvo::Uid::LogDataWString)) {
            candidate = kvo::translate(data->getText());
        } else if (data->isSubclassOf(kvo::base::Uid::LogDataArray)) {
            // An array counts as text only when it has exactly one element and that element's id
            // is "Text"; other arrays leave the candidate empty.
            const kvo::base::SmartItem<kvo::base::Array> array = static_cast<const kvo::base::LogDataArray*>(data)->getArray();
            if (array.isValid() && array->getSize() == 1 && array->getId(0) == L"Text")
                candidate = array->getWString(0u);
        }
        // Ordinary text is dropped here, so that below a non-empty candidate always means a stack
        // trace.
        if (!kvo::os::isStackTrace(candidate))
            candidate.clear();
    }
    if (!hasDetailsPermission())
        return false;
    int buildType = kvo::os::StackTraceBuildType::Unknown;
    // A trace in the comment replaces one found in the data. Only this path sets the build type; a
    // trace from the data keeps Unknown and the caption then says "debug/release".
    if (!comment.empty() && kvo::os::isStackTrace(comment)) {
        candidate = comment;
        buildType = kvo::os::getBuildTypeOfStackTrace(comment);
    }
    if (candidate.empty())
        return false;

    const wchar_t* word = buildType == kvo::os::StackTraceBuildType::Debug     ? L"debug"
                          : buildType == kvo::os::StackTraceBuildType::Release ? L"release"
                                                                               : L"debug/release";
    // Marked as a whole: a marker inside a text would stay in it.
    const std::wstring caption =
        kvo::translate(kvo::toNoTranslateText(kvo::StringConverter::format(L"Open a %1 stack trace", word)));
    kvo::base::FileFilter filter;
    filter.addFilter(kvo::toNoTranslateText(L"Programs"), L"*.exe");
    const kvo::os::WindowsPath program = kvo::ui::qt::FileDialog::openDialog(
        kvo::os::FileSystem::getProgramFilesDirectory(), filter, 0, parent, caption);
    // An empty path means no program was chosen. After this false, showData goes on to show the
    // same data or comment unresolved.
    if (program.toWString().empty())
        return false;

    const kvo::LogDataWString resolved(kvo::toNoTranslateText(kvo::os::resolveStackTrace(program, candidate)));
    // The dialog shows its title as given: untranslated, without the marker.
    auto* dialog = new LogDataDialog(nullptr, resolved, L"Stack Trace", parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

// ---- LogSequenceShowDataAci

LogSequenceShowDataAci::LogSequenceShowDataAci(LogSequenceActionController* controller)
    : ActionControllerItem(controller), m_controller(controller)
{
}

// Worked out from the current selection on each call; without a selected log item the action is
// not possible.
TriState LogSequenceShowDataAci::getState()
{
    const kvo::LogItemBase* item = m_controller->getCurrentLogItem();
    return item && carriesShowableData(*item) ? TriStateValue::Possible : TriStateValue::NotPossible;
}

// An exception from any of the viewers is logged here, so that it does not travel on into the code
// that triggered the action.
void LogSequenceShowDataAci::performAction()
{
    try {
        m_controller->showData();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_performAction, CLS_LogSequenceActionController));
    }
}

QAction* LogSequenceShowDataAci::makeAction(QObject* parent)
{
    return new kvo::ui::qt::Action(kvo::ui::qt::ImageProvider::getIconSet(2, L"Paperclip"), kvo::translate(L"Data"),
                                   parent);
}

} // namespace kvo::ui::qt::base
