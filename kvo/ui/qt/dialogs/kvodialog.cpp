#include "kvo/ui/qt/dialogs/kvodialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/customevent.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/uid.h"
#include "kvo/util/persistentsettings.h"

namespace kvo::ui::qt {

// A standard button: its flag, text and object name.
struct ButtonKind
{
    int flag;
    const wchar_t* text;
    const char* name;
};

namespace {

// Log readers know the two restore failures by the lines they have always been reported at.
constexpr int ReportedLineWithCause = 137;
constexpr int ReportedLineWithoutCause = 143;

// Key codes without their modifier bits.
constexpr int KeyCodeMask = 0x1FFFFFF;

// The kind of the flag; any other value gives the kind of the fallback flag.
const ButtonKind& buttonKind(int flag, int fallback)
{
    static const ButtonKind kinds[] = {
        {KvoDialog::Ok, L"&Ok", "ok"},
        {KvoDialog::Cancel, L"&Cancel", "cancel"},
        {KvoDialog::Close, L"&Close", "close"},
        {KvoDialog::Apply, L"&Apply", "apply"},
        {KvoDialog::Retry, L"&Retry", "retry"},
        {KvoDialog::Resume, L"&Resume", "resume"},
        {KvoDialog::Yes, L"&Yes", "yes"},
        {KvoDialog::No, L"&No", "no"},
        {KvoDialog::Stop, L"&Stop", "stop"},
        {KvoDialog::Continue, L"C&ontinue", "continue"},
    };
    for (const ButtonKind& kind : kinds)
        if (kind.flag == flag)
            return kind;
    for (const ButtonKind& kind : kinds)
        if (kind.flag == fallback)
            return kind;
    return kinds[0];
}

// Exactly one flag, and one of the group.
bool isOneFlagOf(int flags, int group)
{
    return flags != 0 && (flags & (flags - 1)) == 0 && (flags & group) == flags;
}

// A failing hook is logged and counts as not applied: no exception may reach Qt.
bool applyLoggingFailure(KvoDialog& dialog, const LogLocation& location)
{
    try {
        return dialog.applyChanges();
    } catch (...) {
        logCurrentException(location);
    }
    return false;
}

void writeRestoreFailure(const kvo::LogItemBase* cause)
{
    const LogLocation location(&FNC_usePersistentSettings, &CLS_KvoDialog, KVO_SOURCE_FILE,
                               cause ? ReportedLineWithCause : ReportedLineWithoutCause);
    if (cause)
        kvo::Log::write(kvo::LogItem(*cause, kvo::LogText(msg::ExceptionRestoringUserInterfaceSettings), location,
                                     kvo::LogType::Development, nullptr, kvo::LogImportance::Normal, std::wstring()));
    else
        kvo::Log::write(kvo::LogItem(kvo::LogText(msg::ExceptionRestoringUserInterfaceSettings), location,
                                     kvo::LogType::Development, nullptr, kvo::LogImportance::Normal, std::wstring()));
}

} // namespace

KvoDialog::KvoDialog(kvo::util::PersistentSettings* settings, QWidget* parent, Qt::WindowFlags flags)
    : Dialog(parent, flags), m_persistentSettings(settings)
{
    setModal(true);

    m_formLayout = new VBoxLayout(this);
    m_formLayout->setObjectName("formLayout");
    m_formLayout->setContentsMargins(11, 11, 11, 11);
    m_formLayout->setSpacing(6);

    m_workFrame = new Frame(this);
    m_workFrame->setObjectName("kvoDialogWorkFrame");
    m_workFrame->setStyleSheet(
        "kvo--ui--qt--Frame#kvoDialogWorkFrame {  border: 2px solid palette(dark);  border-radius: 5px;}");

    m_frameLayout = new VBoxLayout(m_workFrame);
    m_frameLayout->setObjectName("frameLayout");
    m_frameLayout->setContentsMargins(11, 11, 11, 11);
    m_frameLayout->setSpacing(6);

    m_buttonLayout = new HBoxLayout();
    m_buttonLayout->setObjectName("buttonLayout");
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(6);

    m_formLayout->addWidget(m_workFrame);
    m_formLayout->addLayout(m_buttonLayout);
}

KvoDialog::~KvoDialog() = default;

uint32_t KvoDialog::getUid() const
{
    return Uid::KvoDialog;
}

bool KvoDialog::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::KvoDialog || Dialog::isSubclassOf(uid);
}

std::wstring KvoDialog::getClassName() const
{
    return L"KvoDialog";
}

PushButton* KvoDialog::createButton(const ButtonKind& kind, void (KvoDialog::*slot)())
{
    auto* button = new PushButton(kvo::translate(kind.text), this);
    button->setObjectName(kind.name);
    m_buttonLayout->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, slot);
    return button;
}

void KvoDialog::setButtons(int buttons, int defaultButton, bool leadingStretch)
{
    if (leadingStretch)
        m_buttonLayout->addItem(new SpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // A combination of flags of one group gives the group's plain button.
    if (buttons & AcceptButtons)
        m_acceptButton = createButton(buttonKind(buttons & AcceptButtons, Ok), &KvoDialog::ok);
    if (buttons & RejectButtons)
        m_rejectButton = createButton(buttonKind(buttons & RejectButtons, Cancel), &KvoDialog::cancel);
    if (buttons & Apply) {
        m_applyButton = createButton(buttonKind(Apply, Apply), &KvoDialog::apply);
        m_applyButton->setEnabled(m_dataChanged);
        // With Apply, typing in the dialog's fields must not press buttons, nor Escape drop edits.
        m_plainKeyShortcuts = false;
        m_escapeClicksReject = false;
    }

    PushButton* chosen = nullptr;
    if (isOneFlagOf(defaultButton, AcceptButtons))
        chosen = m_acceptButton;
    else if (isOneFlagOf(defaultButton, RejectButtons))
        chosen = m_rejectButton;
    else if (defaultButton == Apply)
        chosen = m_applyButton;
    if (chosen)
        chosen->setDefault(true);
}

void KvoDialog::deleteButtons()
{
    delete m_acceptButton;
    delete m_rejectButton;
    delete m_applyButton;
    m_acceptButton = nullptr;
    m_rejectButton = nullptr;
    m_applyButton = nullptr;
}

void KvoDialog::usePersistentSettings(const kvo::base::WStringPath& key)
{
    if (!m_persistentSettings)
        return;
    m_settingsKey = key;
    try {
        const kvo::base::SmartItem<kvo::base::Array> stored = m_persistentSettings->restoreSettings(key);
        if (stored)
            fromArray(*stored, true);
    } catch (const kvo::Exception& exception) {
        writeRestoreFailure(&exception);
    } catch (...) {
        writeRestoreFailure(nullptr);
    }
}

bool KvoDialog::applyChanges()
{
    return true;
}

void KvoDialog::setDataChanged(bool state)
{
    if (state == m_dataChanged)
        return;
    m_dataChanged = state;
    if (m_applyButton)
        m_applyButton->setEnabled(state);
}

void KvoDialog::ok()
{
    if (applyLoggingFailure(*this, KVO_HERE(FNC_ok, CLS_KvoDialog)))
        accept();
}

void KvoDialog::cancel()
{
    reject();
}

void KvoDialog::apply()
{
    if (m_applyButton) {
        m_applyButton->setEnabled(false);
        m_applyButton->repaint();
    }
    QCoreApplication::postEvent(this, new CustomEvent(CustomEvent::Apply));
}

bool KvoDialog::clickButtonOfShortcut(int key)
{
    const int pressed = key & KeyCodeMask;
    if (pressed == 0)
        return false;
    bool unavailable = false;
    // findChildren walks depth first, in child order.
    for (PushButton* button : findChildren<PushButton*>()) {
        const QKeySequence shortcut = button->shortcut();
        // Masking drops the Alt of the "&" mnemonic.
        const int first = shortcut.isEmpty() ? 0 : (shortcut[0] & KeyCodeMask);
        if (first == 0 || first != pressed)
            continue;
        // A hidden or disabled button is not there for the user: a later one may answer.
        if (!button->isVisibleTo(this) || !button->isEnabled()) {
            unavailable = true;
            continue;
        }
        button->animateClick(100);
        return true;
    }
    // The letter of a button that cannot be pressed now does nothing at all.
    return unavailable;
}

void KvoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape never closes the dialog by itself.
        if (m_escapeClicksReject && m_rejectButton)
            m_rejectButton->animateClick(100);
        event->accept();
        return;
    }
    if (m_plainKeyShortcuts && (event->modifiers() & Qt::KeyboardModifierMask) == 0
        && clickButtonOfShortcut(event->key())) {
        event->accept();
        return;
    }
    Dialog::keyPressEvent(event);
}

void KvoDialog::customEvent(QEvent* event)
{
    if (event->type() != CustomEvent::Apply)
        return;
    // Applying may ask the user, and the dialog may go while the question is open.
    const QPointer<KvoDialog> self(this);
    const bool applied = applyLoggingFailure(*this, KVO_HERE(FNC_customEvent, CLS_KvoDialog));
    if (!self)
        return;
    if (applied)
        setDataChanged(false);
    else if (m_applyButton)
        m_applyButton->setEnabled(true);
}

void KvoDialog::hideEvent(QHideEvent* event)
{
    if (m_persistentSettings && m_settingsKey.getSize() > 0) {
        try {
            m_persistentSettings->storeSettings(m_settingsKey, toArray(), false);
        } catch (const kvo::Exception&) {
            // Losing the window's geometry is no reason to disturb the user.
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_hideEvent, CLS_KvoDialog));
        }
    }
    Dialog::hideEvent(event);
}

} // namespace kvo::ui::qt
