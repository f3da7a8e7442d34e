/*
 * Runs message boxes whose icon, button texts and optional countdown follow from plain integers.
 * The static functions turn their arguments into a call of show, which settles the owner and
 * title, creates the box and runs it modally. Both constructors use init to create the buttons
 * first, then mark the default and escape ones, and finally apply the icon and translated texts.
 * With a countdown, secondEllapsed updates the text and starts the next one-second timer until the
 * box closes itself with the timeout result.
 */
#include "kvo/ui/qt/dialogs/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvo/translate.h"
#include "kvo/ui/qt/dialogs/dialog.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/timer.h"

namespace kvo::ui::qt {

namespace {

// The 48-pixel form ("_HN.png") of the images.
constexpr int IconUsage = 6;

// These bits mark a button rather than name it, and must be cleared before the value is used as a
// StandardButton. Yes with Default is 0x4100; without the flags it is 0x4000, plain Yes.
constexpr int ButtonFlags = QMessageBox::Default | QMessageBox::Escape | QMessageBox::FlagMask;

// A given parent wins, then the active modal widget, then the active window. The modal one comes
// first so that the box belongs to the dialog that currently holds the user's input.
QWidget* parentOrActive(QWidget* parent)
{
    // Without an application object there are no active windows to ask for, so null stays null.
    if (parent || !QApplication::instance())
        return parent;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// An empty text becomes a null string, which asks show() to find the title.
QString toNullableQString(const std::wstring& text)
{
    return text.empty() ? QString() : toQString(text);
}

// Any other number gives null; init then sets no icon and leaves Qt's own button texts in place.
const wchar_t* imageOfKind(int kind)
{
    switch (kind) {
    case 1:
        return L"Info";
    case 2:
        return L"Question";
    case 3:
        return L"Exclamation";
    case 4:
        return L"Critical";
    case 5:
        return L"Fatal";
    default:
        return nullptr;
    }
}

// The parent must not be null; show calls this only when it has an owner. The title comes from the
// parent's top-level window, not from the parent itself.
QString titleOfWindow(QWidget* parent)
{
    QWidget* window = parent->window();
    // The framework's main window would come first; this system has none.
    if (auto* dialog = qobject_cast<Dialog*>(window))
        return toQString(dialog->getTitle());
    return window->windowTitle();
}

} // namespace

MessageBox::MessageBox(int countdownSeconds, int timeoutResult, const QString& title, const QString& text, int kind,
                       int button0, int button1, int button2, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parentOrActive(parent), flags)
    , m_messageText(text)
    , m_timeoutResult(timeoutResult)
{
    init(kind, button0, button1, button2);
    // A negative count would never reach zero: it counts as none.
    if (countdownSeconds > 0) {
        // One more than asked for, because the call below takes one off at once: a count of 5
        // becomes 6, is shown as 5 immediately, and runs out after five one-second timers.
        m_remainingSeconds = countdownSeconds + 1;
        secondEllapsed();
    }
}

// Takes the parent as it is, with no search for an active window, and starts no countdown.
MessageBox::MessageBox(const std::wstring& title, const std::wstring& text, int kind, int button0, int button1,
                       int button2, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::NoButton, parent, flags)
    , m_messageText(toQString(text))
{
    init(kind, button0, button1, button2);
}

MessageBox::~MessageBox() = default;

void MessageBox::init(int kind, int button0, int button1, int button2)
{
    const int buttons[] = {button0, button1, button2};
    int standardButtons = 0;
    // An unused button is 0 and adds nothing, and a button given twice still appears once.
    for (const int button : buttons)
        standardButtons |= button & ~ButtonFlags;
    // The buttons must exist before the loop below can look them up and before applyKind can set
    // their texts.
    setStandardButtons(QMessageBox::StandardButtons(standardButtons));
    for (const int button : buttons) {
        // Null for an unused button, which the checks below skip. If two buttons carry the same
        // flag, the later one wins.
        QAbstractButton* standard = this->button(QMessageBox::StandardButton(button & ~ButtonFlags));
        if (standard && (button & QMessageBox::Default))
            setDefaultButton(qobject_cast<QPushButton*>(standard));
        if (standard && (button & QMessageBox::Escape))
            setEscapeButton(standard);
    }

    const wchar_t* image = imageOfKind(kind);
    if (image)
        applyKind(image);

    // Setting the icon rebuilds Qt's grid, so the extension goes in afterwards, below the buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        m_extensionLayout = new QVBoxLayout();
        grid->addLayout(m_extensionLayout, 4, 0, 1, 2);
    }
}

void MessageBox::applyKind(const wchar_t* image)
{
    setIconPixmap(ImageProvider::getPixmap(IconUsage, image));
    static const struct {
        QMessageBox::StandardButton button;
        const wchar_t* text;
    } texts[] = {
        {QMessageBox::Ok, L"&Ok"},
        {QMessageBox::Cancel, L"&Cancel"},
        {QMessageBox::Yes, L"&Yes"},
        {QMessageBox::No, L"&No"},
        {QMessageBox::Abort, L"&Abort"},
        {QMessageBox::Retry, L"&Retry"},
        {QMessageBox::Ignore, L"&Ignore"},
        {QMessageBox::YesToAll, L"Yes to &All"},
        {QMessageBox::NoToAll, L"N&o to All"},
    };
    // Buttons that the box does not have come back as null and are passed over.
    for (const auto& entry : texts)
        if (QAbstractButton* standard = this->button(entry.button))
            standard->setText(toQString(kvo::translate(entry.text)));
}

void MessageBox::secondEllapsed()
{
    --m_remainingSeconds;
    // The message is shown as given, so a "%1" in it (a file name, say) stays.
    const QString unit = m_remainingSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds");
    // The count follows the message directly: "Closing in " with 5 left reads "Closing in 5
    // seconds".
    setText(m_messageText + QString::number(m_remainingSeconds) + QLatin1Char(' ') + unit);
    // Closes the box with the caller's result and returns before another timer is started.
    if (m_remainingSeconds <= 0) {
        done(m_timeoutResult);
        return;
    }
    // The slot is named by a string, so renaming the method without changing this text would still
    // compile but stop the countdown.
    Timer::singleShot(1000, this, SLOT(secondEllapsed()));
}

int MessageBox::show(const QString& title, QWidget* parent, const QString& text, int kind, int button0,
                     int button1, int button2, int countdownSeconds, int timeoutResult)
{
    QWidget* owner = parentOrActive(parent);
    QString shownTitle = title;
    // Only a null title is replaced; one that is empty but not null stays empty.
    if (shownTitle.isNull() && owner)
        shownTitle = titleOfWindow(owner);
    // The owner may be deleted while the box runs, and the box with it: no button then.
    return execModal(new MessageBox(countdownSeconds, timeoutResult, shownTitle, text, kind, button0, button1,
                                    button2, owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
                     QMessageBox::NoButton);
}

int MessageBox::information(const std::wstring& text, QWidget* parent, const std::wstring& title)
{
    // Kind 1 with a single button; the last two zeros mean no countdown.
    return show(toNullableQString(title), parent, toNullableQString(text), 1, QMessageBox::Ok, 0, 0, 0, 0);
}

int MessageBox::question(const std::wstring& text, QWidget* parent, const std::wstring& title)
{
    // No button carries a flag here, so Qt chooses the default itself and lets Escape answer
    // Cancel.
    return show(toNullableQString(title), parent, toNullableQString(text), 2, QMessageBox::Yes, QMessageBox::No,
                QMessageBox::Cancel, 0, 0);
}

// The caller may add the Default or Escape flag to any button and passes 0 for those it does not
// need.
int MessageBox::warning(const std::wstring& text, int button0, int button1, int button2, QWidget* parent,
                        const std::wstring& title)
{
    return show(toNullableQString(title), parent, toNullableQString(text), 3, button0, button1, button2, 0, 0);
}

} // namespace kvo::ui::qt
