#include "kvo/ui/qt/base/logviews/logmessagebox.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/imageprovider.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/widgets/toolbutton.h"

namespace kvo::ui::qt::base {

namespace {

const wchar_t* const KeyInfoVisible = L"Info_visible";
const wchar_t* const KeyInfoWidth = L"Info_width";
const wchar_t* const KeyInfoHeight = L"Info_height";
const wchar_t* const HideLogText = L"Hide &Log";
const wchar_t* const ShowLogText = L"Show &Log";
constexpr uint32_t OwnHistoryCapacity = 2000;

const kvo::base::WStringPath& settingsKey()
{
    static const kvo::base::WStringPath key(L"base.LogMessageBox", L".");
    return key;
}

// The data's history when it holds items; an empty history shows nothing worth a pane.
kvo::base::SmartItem<kvo::base::LogHistory> historyOf(const kvo::base::MessageBoxData& data)
{
    if (!data.hasLogHistory())
        return kvo::base::SmartItem<kvo::base::LogHistory>();
    kvo::base::SmartItem<kvo::base::LogHistory> history = data.getLogHistory();
    if (history->getCount() == 0)
        return kvo::base::SmartItem<kvo::base::LogHistory>();
    return history;
}

bool hasItemWithCause(kvo::base::LogHistory& history)
{
    history.lock();
    kvo::base::LogSequenceLockGuard guard(history);
    for (auto it = history.makeIterator(false); !it->isAtEnd(); ++(*it)) {
        if (it->getCurrent().getCause())
            return true;
    }
    return false;
}

void invalidateLayoutTree(QLayout* layout)
{
    if (!layout)
        return;
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        item->invalidate();
        invalidateLayoutTree(item->layout());
    }
    layout->invalidate();
}

// The dialog's size with the log pane open: wide enough for the pane's visible columns and high
// enough for a few rows, as far as the screen allows.
QSize roomForLog(QWidget& dialog, QWidget& logView)
{
    int columnsWidth = 0;
    int rowHeight = logView.fontMetrics().height() + 6;
    if (const auto* tree = logView.findChild<LogSequenceTreeView*>()) {
        columnsWidth = tree->header()->length() + 2 * tree->frameWidth() +
                       tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        rowHeight = std::max(rowHeight, tree->header()->sizeHint().height());
    }
    // What lies beside and around the pane: the dialog's own margins and its button row.
    const QSize closed = dialog.size().expandedTo(dialog.sizeHint());
    QSize room(std::max(closed.width(), columnsWidth + 40), closed.height() + 9 * rowHeight);
    if (const QScreen* screen = dialog.screen())
        room = room.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return room;
}

// A dialog grown to the right or down is moved back to lie whole on its screen.
void keepOnScreen(QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    if (!screen || !dialog.isVisible())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    QPoint shift(std::min(0, available.right() - frame.right()), std::min(0, available.bottom() - frame.bottom()));
    shift.setX(std::max(shift.x(), available.left() - frame.left()));
    shift.setY(std::max(shift.y(), available.top() - frame.top()));
    if (!shift.isNull())
        dialog.move(dialog.pos() + shift);
}

} // namespace

int LogMessageBox::toButtonFlag(int code)
{
    switch (code) {
    case 1:
        return Ok;
    case 2:
        return Cancel;
    case 3:
        return Stop;
    case 4:
        return Yes;
    case 5:
        return No;
    case 6:
        return Retry;
    case 7:
        return Resume;
    case 8:
        return Continue;
    default:
        return 0;
    }
}

int LogMessageBox::toButtonFlags(const kvo::base::MessageBoxData& data)
{
    return toButtonFlag(data.getSetting(1)) | toButtonFlag(data.getSetting(2)) | toButtonFlag(data.getSetting(3));
}

LogMessageBox::LogMessageBox(const kvo::base::MessageBoxData& data, kvo::util::PersistentSettings* settings,
                             const kvo::base::WStringPath& key, QWidget* parent, int detailsMode, bool ownHistory)
    : LogViewDialog(settings, parent, toButtonFlags(data), toButtonFlag(data.getSetting(4)), data.getCaption())
{
    const kvo::base::SmartItem<kvo::base::LogHistory> dataHistory = historyOf(data);
    bool wantsButton = false;
    if (dataHistory.isValid()) {
        if (detailsMode == DetailsWithHistory)
            wantsButton = true;
        else if (detailsMode == DetailsWithCause)
            wantsButton = hasItemWithCause(*dataHistory);
    }
    if (wantsButton) {
        m_detailsButton = new kvo::ui::qt::PushButton(kvo::translate(ShowLogText), this);
        m_detailsButton->setObjectName(QStringLiteral("_showDetailsButton"));
        m_buttonLayout->insertWidget(2, m_detailsButton);
        connect(m_detailsButton, &QAbstractButton::clicked, this, &LogMessageBox::onShowDetails);
    }

    m_label = new kvo::ui::qt::CompositeLabel(m_workFrame);
    m_label->setWordWrap(true);
    m_label->setObjectName(QStringLiteral("_label"));
    if (ownHistory)
        m_history = new kvo::base::LogHistory(OwnHistoryCapacity);
    setMessageBoxData(data);
    m_frameLayout->addWidget(m_label);

    if (dataHistory.isValid()) {
        auto* logView = new LogView(this);
        auto* treeView = new LogHistoryTreeViewWithBugWorkaround(m_workFrame);
        treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        treeView->setLogSequence(m_history);
        logView->addWidget(treeView, ImageProvider::getIconSet(0, L"ErrorLog"), kvo::translate(treeView->getTitle()));
        setLogView(logView);
        logView->hide();
        getDataButton()->hide();
    }
    usePersistentSettings(key);
}

LogMessageBox::~LogMessageBox() = default;

kvo::base::SmartItem<kvo::base::LogHistory> LogMessageBox::getLogHistory()
{
    return m_history;
}

void LogMessageBox::setMessageBoxData(const kvo::base::MessageBoxData& data)
{
    if (const wchar_t* image = kvo::base::MessageBoxData::getIconName(data.getIcon()))
        m_label->setPixmap(kvo::ui::qt::ImageProvider::getPixmap(6, image));
    m_label->setText(kvo::translate(data.getText()));

    const kvo::base::SmartItem<kvo::base::LogHistory> dataHistory = historyOf(data);
    if (m_history.isValid()) {
        if (dataHistory.isValid() && dataHistory.get() != m_history.get())
            dataHistory->copyTo(*m_history, kvo::Iid::null());
    } else if (dataHistory.isValid()) {
        m_history = dataHistory;
    } else {
        getSaveLogButton()->hide();
        getDataButton()->setVisible(m_history.isValid() && getLogView() && getLogView()->isVisible());
    }

    setWindowTitle(kvo::translate(data.getCaption()));
    deleteButtons();
    setButtons(toButtonFlags(data), toButtonFlag(data.getSetting(4)), false);
}

void LogMessageBox::setDetailsVisible(bool visible, bool rememberSize)
{
    const QSize noted = size();
    LogView* logView = getLogView();
    if (!logView) {
        getDataButton()->hide();
        return;
    }
    if (m_detailsButton)
        m_detailsButton->setText(toQString(kvo::translate(visible ? HideLogText : ShowLogText)));
    logView->setVisible(visible);
    getDataButton()->setVisible(m_history.isValid() && logView->isVisible());
    if (!rememberSize)
        return;
    // The pane asks for no room of its own: its first opening gives it its columns and a few rows.
    if (visible && (m_otherWidth < 0 || m_otherHeight < 0)) {
        const QSize room = roomForLog(*this, *logView);
        m_otherWidth = room.width();
        m_otherHeight = room.height();
    }
    if (m_otherWidth >= 0 && m_otherHeight >= 0) {
        invalidateLayoutTree(layout());
        layout()->activate();
        resize(m_otherWidth, m_otherHeight);
        keepOnScreen(*this);
    } else {
        adjustSize();
    }
    m_otherWidth = noted.width();
    m_otherHeight = noted.height();
}

void LogMessageBox::onShowDetails()
{
    try {
        if (LogView* logView = getLogView())
            setDetailsVisible(logView->isHidden(), true);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onShowDetails, CLS_LogMessageBox));
    }
}

void LogMessageBox::fillArray(kvo::base::Array& array)
{
    LogViewDialog::fillArray(array);
    // Explicitly hidden or not: the store is written while the dialog itself hides.
    array.addBool(KeyInfoVisible, getLogView() && !getLogView()->isHidden(), kvo::Iid::none());
    array.addInt(KeyInfoWidth, m_otherWidth, kvo::Iid::none());
    array.addInt(KeyInfoHeight, m_otherHeight, kvo::Iid::none());
}

void LogMessageBox::fromArray(const kvo::base::Array& constArray, bool notify)
{
    LogViewDialog::fromArray(constArray, notify);
    auto& array = const_cast<kvo::base::Array&>(constArray);   // the Array's readers take its lock
    const bool visible = array.getBool(KeyInfoVisible, false);
    m_otherWidth = array.getInt(KeyInfoWidth, -1);
    m_otherHeight = array.getInt(KeyInfoHeight, -1);
    setDetailsVisible(visible, false);
}

kvo::base::SmartItem<kvo::base::MessageBoxData> LogMessageBox::createMessageBoxData(const std::wstring& caption,
                                                                                    const kvo::LogItemBase& item,
                                                                                    int first, int second,
                                                                                    int defaultButton)
{
    const std::wstring text = kvo::toNoTranslateText(kvo::StringConverter::format(
        L"%1 %2\n\n%3", kvo::translate(kvo::LogItemBase::typeToDisplayWString(item.getType())),
        kvo::translate(item.getNumberText()), kvo::translate(item.getText())));
    return kvo::base::SmartItem<kvo::base::MessageBoxData>(new kvo::base::MessageBoxData(
        text, caption, &item, kvo::base::MessageBoxData::getIconForLogType(item.getType()), first, second, 0,
        defaultButton));
}

int LogMessageBox::exec(kvo::util::PersistentSettings* settings, const kvo::base::MessageBoxData& data,
                        bool allowDetails, QWidget* parent)
{
    // On the heap: the parent may be deleted while the box runs, and the box with it.
    auto* box = new LogMessageBox(data, settings, settingsKey(), parent,
                                  allowDetails ? DetailsWithHistory : NoDetailsButton, false);
    box->setObjectName(QStringLiteral("LogMessageBox"));
    return kvo::ui::qt::execModal(box);
}

int LogMessageBox::show(kvo::util::PersistentSettings* settings, const std::wstring& caption,
                        const kvo::LogItemBase& item, int first, int second, int defaultButton, bool allowDetails,
                        QWidget* parent)
{
    const kvo::base::SmartItem<kvo::base::MessageBoxData> data =
        createMessageBoxData(caption, item, first, second, defaultButton);
    return exec(settings, *data, allowDetails, parent);
}

void LogMessageBox::showLog(kvo::util::PersistentSettings* settings, const kvo::LogItemBase& item, bool allowDetails,
                            QWidget* parent)
{
    exec(settings, *createMessageBoxData(L"Log", item, 1, 0, 1), allowDetails, parent);
}

} // namespace kvo::ui::qt::base
