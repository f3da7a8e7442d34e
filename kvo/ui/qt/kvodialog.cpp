/*
 * Builds a modal dialog with a framed work area above a row of buttons, and routes clicks and keys
 * to accepting, rejecting or applying. Ok and Apply both go through applyChanges(), whose result
 * decides whether the dialog closes or the changed state is cleared; Apply does so through a
 * posted event. Shortcut keys and Escape animate a click on a button, so they take the same path
 * as the mouse. With persistent settings and a key from usePersistentSettings, the dialog's state
 * is restored at once and stored whenever the dialog is hidden.
 */
#include "kvo/ui/qt/kvodialog.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/buttons.h"
#include "kvo/ui/qt/customevent.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/frame.h"
#include "kvo/ui/qt/layouts.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/uid.h"
#include "kvo/util/persistentsettings.h"

namespace kvo::ui::qt {

namespace {

// Log readers know the two restore failures by the lines they have always been reported at.
constexpr int ReportedLineWithCause = 137;
constexpr int ReportedLineWithoutCause = 143;

// Key codes without their modifier bits.
constexpr int KeyCodeMask = 0x1FFFFFF;

// A null cause means that something other than a kvo::Exception was thrown, so there is no log
// item to build the new one on.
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
    // In a Qt style sheet the \"::\" of a namespaced class is written \"--\". The selector also
    // names the object, so the border stays off other frames; the name set above must match it.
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
    // The button layout was created without a parent; adding it here hands it to the form layout.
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

PushButton* KvoDialog::createButton(const wchar_t* text, const char* name, void (KvoDialog::*slot)())
{
    auto* button = new PushButton(kvo::translate(text), this);
    button->setObjectName(name);
    m_buttonLayout->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, slot);
    return button;
}

// Takes a set of flags and builds at most one accepting, one rejecting and one Apply button. The
// member pointers are overwritten, so deleteButtons() has to run before a second set is built.
void KvoDialog::setButtons(int buttons, int defaultButton, bool leadingStretch)
{
    if (leadingStretch)
        m_buttonLayout->addItem(new SpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    if (buttons & AcceptButtons) {
        // A single flag gets its own text. Yes alone gives a \"Yes\" button, while Yes and Retry
        // together match no case and give \"Ok\".
        switch (buttons & AcceptButtons) {
        case Retry:
            m_acceptButton = createButton(L"&Retry", "retry", &KvoDialog::ok);
            break;
        case Resume:
            m_acceptButton = createButton(L"&Resume", "resume", &KvoDialog::ok);
            break;
        case Yes:
            m_acceptButton = createButton(L"&Yes", "yes", &KvoDialog::ok);
            break;
        case Continue:
            m_acceptButton = createButton(L"C&ontinue", "continue", &KvoDialog::ok);
            break;
        default:   // Ok, and any combination of accepting flags
            m_acceptButton = createButton(L"&Ok", "ok", &KvoDialog::ok);
            break;
        }
    }
    if (buttons & RejectButtons) {
        switch (buttons & RejectButtons) {
        case Close:
            m_rejectButton = createButton(L"&Close", "close", &KvoDialog::cancel);
            break;
        case No:
            m_rejectButton = createButton(L"&No", "no", &KvoDialog::cancel);
            break;
        case Stop:
            m_rejectButton = createButton(L"&Stop", "stop", &KvoDialog::cancel);
            break;
        default:   // Cancel, and any combination of rejecting flags
            m_rejectButton = createButton(L"&Cancel", "cancel", &KvoDialog::cancel);
            break;
        }
    }
    if (buttons & Apply) {
        m_applyButton = createButton(L"&Apply", "apply", &KvoDialog::apply);
        // The data may have been marked as changed before the button existed, so its state is
        // taken from the flag.
        m_applyButton->setEnabled(m_dataChanged);
        // With Apply, typing in the dialog's fields must not press buttons, nor Escape drop edits.
        m_plainKeyShortcuts = false;
        m_escapeClicksReject = false;
    }

    PushButton* chosen = nullptr;
    // The flag chooses a role, not a text: Ok as the default also picks a button that was built as
    // \"Yes\". If that role has no button, the pointer is null and no default is set.
    switch (defaultButton) {
    case Ok:
    case Retry:
    case Resume:
    case Yes:
    case Continue:
        chosen = m_acceptButton;
        break;
    case Cancel:
    case Close:
    case No:
    case Stop:
        chosen = m_rejectButton;
        break;
    case Apply:
        chosen = m_applyButton;
        break;
    default:
        break;
    }
    if (chosen)
        chosen->setDefault(true);
}

void KvoDialog::deleteButtons()
{
    delete m_acceptButton;
    delete m_rejectButton;
    delete m_applyButton;
    // The other methods test these pointers before use, so they must not keep the addresses of
    // deleted buttons.
    m_acceptButton = nullptr;
    m_rejectButton = nullptr;
    m_applyButton = nullptr;
}

void KvoDialog::usePersistentSettings(const kvo::base::WStringPath& key)
{
    if (!m_persistentSettings)
        return;
    // Remembered before the restore, so that a failed restore does not stop hideEvent from storing
    // the state later. Without settings the method has already returned and the key stays unset.
    m_settingsKey = key;
    try {
        const kvo::base::SmartItem<kvo::base::Array> stored = m_persistentSettings->restoreSettings(key);
        // A null result means there is nothing to restore, and the dialog keeps its initial state.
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
    // Reports success without doing anything, so Ok closes the dialog at once and Apply clears the
    // changed state.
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
    // Stays false when applyChanges() throws, so a failure is logged and the dialog remains open
    // with the user's input.
    bool applied = false;
    try {
        applied = applyChanges();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_ok, CLS_KvoDialog));
    }
    if (applied)
        accept();
}

void KvoDialog::cancel()
{
    reject();
}

void KvoDialog::apply()
{
    if (m_applyButton) {
        // Disabled at once so that a second click cannot post another event while the first is
        // waiting. The repaint shows this before the work starts, as a normal update would wait
        // for the event loop.
        m_applyButton->setEnabled(false);
        m_applyButton->repaint();
    }
    // Posting lets the click handler return before the changes are applied in customEvent. Qt's
    // event queue takes ownership of the event.
    QCoreApplication::postEvent(this, new CustomEvent(CustomEvent::Apply));
}

bool KvoDialog::clickButtonOfShortcut(int key)
{
    // A key code of 0 after masking cannot identify a button and would otherwise need separating
    // from an empty shortcut.
    const int pressed = key & KeyCodeMask;
    if (pressed == 0)
        return false;
    // findChildren walks depth first, in child order.
    for (PushButton* button : findChildren<PushButton*>()) {
        // The search covers push buttons anywhere below the dialog, not just those in the button
        // row, and the first match wins.
        const QKeySequence shortcut = button->shortcut();
        // Masking drops the Alt of the "&" mnemonic.
        const int first = shortcut.isEmpty() ? 0 : (shortcut[0] & KeyCodeMask);
        // The mnemonic of \"&Ok\" is Alt+O, 0x0800004F; masked it is 0x4F, the code of a plain O,
        // so pressing O alone matches. Only the first key of a sequence is compared.
        if (first != 0 && first == pressed) {
            button->animateClick(100);
            return true;
        }
    }
    return false;
}

void KvoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape never closes the dialog by itself.
        if (m_escapeClicksReject && m_rejectButton)
            m_rejectButton->animateClick(100);
        // Accepted even when no button is clicked; passed on, the key would make QDialog reject.
        event->accept();
        return;
    }
    // With a modifier held, the key goes to the base class. So does a plain key that matches no
    // button, which keeps Qt's handling of Enter for the default button.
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
    // As in ok(), an exception counts as not applied.
    bool applied = false;
    try {
        applied = applyChanges();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_customEvent, CLS_KvoDialog));
    }
    // Success clears the changed state, which leaves the button disabled. After a failure the
    // button is enabled directly: apply() disabled it without touching the flag, so
    // setDataChanged(true) could find the flag already true and return early.
    if (applied)
        setDataChanged(false);
    else if (m_applyButton)
        m_applyButton->setEnabled(true);
}

void KvoDialog::hideEvent(QHideEvent* event)
{
    // Both parts are needed: a dialog that never called usePersistentSettings has an empty key and
    // stores nothing.
    if (m_persistentSettings && m_settingsKey.getSize() > 0) {
        try {
            m_persistentSettings->storeSettings(m_settingsKey, toArray(), false);
        } catch (const kvo::Exception&) {
            // Losing the window's geometry is no reason to disturb the user.
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_hideEvent, CLS_KvoDialog));
        }
    }
    // Reached after a failed store too, since both handlers swallow the exception; hiding must go
    // on regardless.
    Dialog::hideEvent(event);
}

} // namespace kvo::ui::qt
