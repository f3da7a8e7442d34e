/*
 * Builds a dialog around one log pane and keeps its data button in step with the active page.
 * setLogView adopts a pane and connects its page changes to onOtherLogActivated, which records the
 * current tree view and hands its action to the button. Saving walks the pages, gathers their
 * sequences into one LogFileData and writes that to an archive. The pane has to be set before
 * fromArray runs, because its state is restored only if it is there.
 */
#include "kvo/ui/qt/base/logviews/logviewdialog.h"

#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/os/windowspath.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/imageprovider.h"
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/images/imageproviderbase.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/widgets/toolbutton.h"
#include "kvo/util/logfile.h"

namespace kvo::ui::qt::base {

namespace {

// The archive value the log writer gets from the log dialogs.
constexpr uint16_t LogArchiveModule = 11;

QSize dataIconSize()
{
    // Asked for once, on the first call, and kept; a later change of the icon size is not picked
    // up.
    static const QSize size = kvo::ui::qt::ImageProviderBase::getSize(5, false);
    return size;
}

} // namespace

LogView::LogView(QWidget* parent) : TabLocationWidget(true, parent) {}

LogView::~LogView() = default;

LogViewDialog::LogViewDialog(kvo::util::PersistentSettings* settings, QWidget* parent, int buttons,
                             int defaultButton, const std::wstring& caption)
    : KvoDialog(settings, parent)
{
    m_saveLogButton = new kvo::ui::qt::PushButton(kvo::translate(L"&Save Log"), this);
    m_saveLogButton->setObjectName(QStringLiteral("saveLogButton"));
    m_buttonLayout->addWidget(m_saveLogButton);
    connect(m_saveLogButton, &QAbstractButton::clicked, this, &LogViewDialog::onSaveLog);

    m_dataButton = new kvo::ui::qt::ToolButton(this);
    const QSize iconSize = dataIconSize();
    m_dataButton->setIconSize(iconSize);
    // Leaves 8 pixels beyond the icon in each direction: a 16 by 16 icon gives a minimum of 24 by
    // 24.
    m_dataButton->setMinimumSize(iconSize.width() + 8, iconSize.height() + 8);
    m_dataButton->setObjectName(QStringLiteral("showDataButton"));
    m_dataButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_dataButton->setEnabled(false);
    // Qt style sheets write the :: of a namespace as two hyphens. The part after # must match the
    // object name set above, or the rule no longer applies.
    m_dataButton->setStyleSheet(QStringLiteral("kvo--ui--qt--ToolButton#showDataButton {  margin-top: 2px;  "
                                               "margin-bottom: 3px;  padding-right: 4px}"));
    m_buttonLayout->addWidget(m_dataButton);

    setButtons(buttons, defaultButton, true);
    setWindowTitle(caption);
    setWindowIcon(ImageProvider::getPixmap(4, L"ErrorLog"));
}

LogViewDialog::~LogViewDialog() = default;

void LogViewDialog::setLogView(LogView* logView)
{
    if (m_logView) {
        // The view pointer leads to a page of the old pane, so it is cleared before the pane is
        // deleted.
        m_currentView = nullptr;
        m_dataButton->setDefaultAction(nullptr);
        delete m_logView;
    }
    m_logView = logView;
    if (!m_logView)
        return;
    // The size is read before setParent and put back afterwards.
    const QSize size = m_logView->size();
    // Clearing the window type bits makes the pane an embedded child even if it was created as a
    // window; its other flags stay.
    m_logView->setParent(m_workFrame, m_logView->windowFlags() & ~Qt::WindowType_Mask);
    m_logView->setGeometry(0, 0, size.width(), size.height());
    // setParent hides a widget, so it must be shown again.
    m_logView->setVisible(true);
    m_frameLayout->addWidget(m_logView);
    connect(m_logView, &TabLocationWidget::currentChanged, this, &LogViewDialog::onOtherLogActivated);
    // Pages added before the connection sent no signal here, so the first page is announced by
    // hand. An empty pane gives null, which disables the button.
    onOtherLogActivated(m_logView->getWidget(0));
}

void LogViewDialog::onOtherLogActivated(QWidget* widget)
{
    try {
        auto* view = qobject_cast<LogSequenceTreeView*>(widget);
        m_currentView = view;
        if (view) {
            m_dataButton->setDefaultAction(view->getLogController().getShowDataAction(m_dataButton, true));
        } else {
            m_dataButton->setDefaultAction(nullptr);
            // A null default action does not disable a QToolButton, so this is done separately.
            m_dataButton->setEnabled(false);
        }
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onOtherLogActivated, CLS_LogViewDialog));
    }
}

void LogViewDialog::onSaveLog()
{
    // Exceptions must not leave a slot and pass through Qt's event loop.
    try {
        saveLog();
    } catch (const kvo::Exception& exception) {
        // Without a log handler a failed save would vanish and the user believe the log saved.
        kvo::ui::qt::execModal(new kvo::ui::qt::MessageBox(getWindowTitle(), kvo::translate(exception.getText()), 3,
                                                           QMessageBox::Ok, 0, 0, this));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onSaveLog, CLS_LogViewDialog));
    }
}

void LogViewDialog::saveLog()
{
    const kvo::os::WindowsPath path =
        kvo::ui::qt::FileDialog::saveAsDialog(kvo::util::LogFile::getDefaultFileName(),
                                              kvo::util::LogFile::getFileFilter(), 0, this,
                                              kvo::translate(L"Save Log As"), false);
    // An empty path ends the save without writing or a message.
    if (path.toWString().empty())
        return;
    kvo::base::SmartItem<kvo::base::LogFileData> data(new kvo::base::LogFileData());
    if (m_logView) {
        // The first null page ends the loop: with three pages, index 3 stops it. Pages of other
        // types and views without a sequence are skipped.
        for (int index = 0; QWidget* page = m_logView->getWidget(index); ++index) {
            auto* view = qobject_cast<LogSequenceTreeView*>(page);
            if (!view)
                continue;
            const kvo::base::SmartItem<kvo::base::LogSequence> sequence = view->getLogSequence();
            if (sequence.isValid())
                data->addSequence(sequence);
        }
    }
    kvo::util::LogFile::writeToZipArchive(*data, LogArchiveModule, path, true);
}

void LogViewDialog::fillArray(kvo::base::Array& array)
{
    KvoDialog::fillArray(array);
    if (m_logView)
        m_logView->fillArray(array);
}

void LogViewDialog::fromArray(const kvo::base::Array& array, bool notify)
{
    KvoDialog::fromArray(array, notify);
    if (m_logView)
        m_logView->fromArray(array, notify);
}

} // namespace kvo::ui::qt::base
