/*
 * Joins the system clipboard, which holds the text, with framework data kept in this process. One
 * data object and one notifier are made together on first use; the notifier listens to the system
 * clipboard, lets the data object release what is outdated and then tells its own listeners. The
 * flag m_updating separates changes made here from those made elsewhere. Without a system
 * clipboard the text operations do nothing or answer empty.
 */
#include "kvo/ui/qt/actions/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "kvo/base/exitfunctions.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

// Both pointers are null before first use and after destroy; created tests only data, so the two
// must be set and cleared together.
struct ClipboardObjects
{
    ClipboardData* data = nullptr;
    ClipboardNotifier* notifier = nullptr;
};

ClipboardObjects& clipboardObjects()
{
    static ClipboardObjects objects;
    return objects;
}

// Null without a GUI application.
QClipboard* systemClipboard()
{
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// Makes the clipboard objects on first use and deletes them at exit.
struct ClipboardLifetime
{
    // Both accessors come through here, so whichever is called first makes the pair and the
    // connection.
    static ClipboardObjects& created()
    {
        ClipboardObjects& objects = clipboardObjects();
        if (objects.data)
            return objects;
        // The static initialiser runs once, so the exit function is registered a single time.
        static const bool registered = (kvo::base::registerExitFunction(&destroy, 0), true);
        (void)registered;
        objects.data = new ClipboardData();
        // The notifier keeps a reference to the data object, which therefore has to exist first.
        objects.notifier = new ClipboardNotifier(*objects.data);
        if (QClipboard* clipboard = systemClipboard())
            QObject::connect(clipboard, &QClipboard::dataChanged, objects.notifier,
                             &ClipboardNotifier::clipboardDataChanged);
        return objects;
    }

    static void destroy()
    {
        ClipboardObjects& objects = clipboardObjects();
        // Deleted before the data it refers to; this also ends its connection to the system
        // clipboard.
        delete objects.notifier;
        objects.notifier = nullptr;
        delete objects.data;
        objects.data = nullptr;
    }
};

ClipboardData& ClipboardData::getInstance()
{
    return *ClipboardLifetime::created().data;
}

ClipboardNotifier& ClipboardData::getNotifier()
{
    return *ClipboardLifetime::created().notifier;
}

ClipboardData::ClipboardData() = default;

ClipboardData::~ClipboardData() = default;

void ClipboardData::setText(const std::wstring& text)
{
    // A call made while an update is running is dropped, which stops recursion through listeners
    // of the clipboard.
    if (m_updating)
        return;
    // Set before the clipboard is touched: a change signal delivered during the call reaches
    // systemClipboardChanged, which then returns without releasing anything.
    m_updating = true;
    if (QClipboard* clipboard = systemClipboard()) {
        if (text.empty())
            clipboard->clear(QClipboard::Clipboard);
        else
            clipboard->setText(toQString(text), QClipboard::Clipboard);
    }
    // Ends the setter's chain as the base's setText does: keeps what the chain stored.
    DefaultTransferableData::clear();
    m_updating = false;
}

std::wstring ClipboardData::getText()
{
    QClipboard* clipboard = systemClipboard();
    return clipboard ? toWString(clipboard->text(QClipboard::Clipboard)) : std::wstring();
}

bool ClipboardData::isValid()
{
    QClipboard* clipboard = systemClipboard();
    // Tests for null, not for empty: a text of length zero that is not null still counts as valid.
    return clipboard && !clipboard->text(QClipboard::Clipboard).isNull();
}

void ClipboardData::clear()
{
    // Unlike setText, this does not test the flag first, so it also takes effect during an update.
    m_updating = true;
    DefaultTransferableData::clear();
    if (QClipboard* clipboard = systemClipboard())
        clipboard->clear(QClipboard::Clipboard);
    m_updating = false;
}

void ClipboardData::systemClipboardChanged()
{
    if (m_updating)
        return;
    // While the old data is released, a setText called from its clean-up is ignored.
    m_updating = true;
    DefaultTransferableData::clear();
    m_updating = false;
}

ClipboardNotifier::ClipboardNotifier(ClipboardData& data) : m_data(data)
{
}

ClipboardNotifier::~ClipboardNotifier() = default;

void ClipboardNotifier::clipboardDataChanged()
{
    try {
        // The data object goes first, so that listeners of dataChanged no longer meet data of the
        // earlier content. The signal is emitted for changes made by this process too, as the flag
        // only guards the release.
        m_data.systemClipboardChanged();
        emit dataChanged();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_clipboardDataChanged, CLS_ClipboardNotifier));
    }
}

void setClipboardText(const std::wstring& text)
{
    ClipboardData::getInstance().setText(text);
}

std::wstring getClipboardText()
{
    return ClipboardData::getInstance().getText();
}

bool hasClipboardText()
{
    return ClipboardData::getInstance().isValid();
}

} // namespace kvo::ui::qt
