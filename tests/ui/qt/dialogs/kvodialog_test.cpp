/*
 * Checks how the framework's Qt dialogs behave by building real widgets and driving them with
 * clicks, key events and posted events. TestDialog stands in for an application dialog: its flags
 * decide how the hooks answer, and its counters show how often the base class called them. The
 * helpers turn the button row into comparable values, deliver single key presses and wait for a
 * dialog to finish. The geometry tests pair a dialog with an in-memory settings store, so that
 * what one dialog writes on hiding can be read back by the next. A QApplication must exist before
 * these tests run, since Qt widgets cannot be created without one.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/dialogs/memorysettings.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/customevent.h"
#include "kvo/ui/qt/dialogs/kvodialog.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"
#include "kvo/util/messages.h"
#include "kvo/util/persistentsettings.h"

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::WStringPath;
using kvo::ui::qt::Dialog;
using kvo::ui::qt::KvoDialog;
using kvo::ui::qt::PushButton;
using kvo::ui::test::MemorySettings;

namespace {

// A dialog whose apply hook answers as told, counts its calls and its state transfers.
class TestDialog : public KvoDialog
{
public:
    explicit TestDialog(kvo::util::PersistentSettings* settings = nullptr) : KvoDialog(settings) {}

    using KvoDialog::setDataChanged;

    bool applyChanges() override
    {
        // Counted before the throw, so that a failing call still shows up as a call.
        ++applied;
        if (throwOnApply)
            throw std::runtime_error("apply");
        return answer;
    }
    void fillArray(Array& array) override
    {
        // Counts first and then lets the base class write its part, so the stored array holds what
        // a real dialog would store.
        ++filled;
        KvoDialog::fillArray(array);
    }
    void fromArray(const Array& array, bool notify) override
    {
        // The count rises even when the read fails, and the throw comes before the base class has
        // restored anything.
        ++read;
        if (throwOnRead)
            throw std::runtime_error("read");
        KvoDialog::fromArray(array, notify);
    }

    bool answer = true;
    bool throwOnApply = false;
    bool throwOnRead = false;
    int applied = 0;
    int filled = 0;
    int read = 0;
};

// What a test compares of one button: the text with its "&" mnemonic, the object name and whether
// Enter would trigger it as the default.
struct Row
{
    std::string text;
    std::string name;
    bool isDefault;
};

// The buttons of the row in layout order.
std::vector<Row> buttonRow(const KvoDialog& dialog)
{
    // Stays empty when the dialog has no "buttonLayout". Spacers and other items that are not push
    // buttons yield a null pointer from the cast and are skipped, so the expected rows list
    // buttons only.
    std::vector<Row> row;
    auto* layout = dialog.findChild<QHBoxLayout*>("buttonLayout");
    for (int i = 0; layout && i < layout->count(); ++i)
        if (auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget()))
            row.push_back({button->text().toStdString(), button->objectName().toStdString(), button->isDefault()});
    return row;
}

// Lives in the same namespace as Row, where argument-dependent lookup finds it when two vectors of
// rows are compared.
bool operator==(const Row& a, const Row& b)
{
    return a.text == b.text && a.name == b.name && a.isDefault == b.isDefault;
}

// Used by gtest to print a row that does not match: a default Ok button appears as "&Ok/ok*", a
// plain one as "&Ok/ok".
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.text << "/" << row.name << (row.isDefault ? "*" : "");
}

// Builds the settings key with a dot as second argument; L"ui.TestDialog" then reaches the entry
// that the tests put into the store under the same dotted text.
WStringPath key(const std::wstring& text)
{
    return WStringPath(text, L".");
}

void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers)
{
    // sendEvent delivers directly and returns after handling, so the event may live on the stack
    // and the widget needs no keyboard focus. No key release follows.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// Runs the event loop until the dialog finishes; false when it has not after a long while.
bool waitUntilFinished(QDialog& dialog)
{
    // quit() ends the loop with 0 and the guard ends it with 1, which is how the result tells them
    // apart. The dialog must not have finished before the call: the signal would be missed and the
    // wait would last the full 20 seconds.
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop]() { loop.exit(1); });
    guard.start(20000);
    return loop.exec() == 0;
}

} // namespace

TEST(Dialog, IsAFrameworkObjectWithoutContextHelpUnlessAskedFor)
{
    Dialog plain;
    EXPECT_EQ(plain.getUid(), 0xA0002u);
    EXPECT_TRUE(plain.isSubclassOf(0xA0002));
    EXPECT_EQ(plain.getClassName(), L"Dialog");
    EXPECT_TRUE(plain.isSizeGripEnabled());
    // Without flags the help button hint must be absent; the second dialog below passes the hint
    // explicitly and must keep it.
    EXPECT_FALSE(plain.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(int(Qt::WindowContextHelpButtonHint), 0x10000);

    Dialog withHelp(nullptr, Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(withHelp.windowFlags() & Qt::WindowContextHelpButtonHint);

    KvoDialog dialog(nullptr);
    EXPECT_EQ(dialog.getUid(), 0xA0017u);
    EXPECT_TRUE(dialog.isSubclassOf(0xA0017));
    EXPECT_TRUE(dialog.isSubclassOf(0xA0002));
    // An unrelated id must be refused, otherwise an isSubclassOf that accepts everything would
    // pass the two checks above.
    EXPECT_FALSE(dialog.isSubclassOf(0xA001B));
    EXPECT_EQ(dialog.getClassName(), L"KvoDialog");
    EXPECT_TRUE(dialog.isModal());
}

TEST(Dialog, TitleSettersAndGettersAgree)
{
    Dialog dialog;
    // The wide string and QString overloads must both set the same title. The umlaut and sharp s
    // make a conversion that handles only ASCII fail.
    dialog.setWindowTitle(std::wstring(L"Größe"));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Größe"));
    EXPECT_EQ(dialog.getWindowTitle(), L"Größe");
    EXPECT_EQ(dialog.getTitle(), L"Größe");
    dialog.setWindowTitle(QString("Plain"));
    EXPECT_EQ(dialog.getTitle(), L"Plain");
}

TEST(KvoDialog, BuildsAFramedWorkAreaAboveTheButtonRow)
{
    KvoDialog dialog(nullptr);
    auto* frame = dialog.findChild<kvo::ui::qt::Frame*>("kvoDialogWorkFrame");
    ASSERT_NE(frame, nullptr);
    // Qt style sheets write the "::" of a namespaced class as "--". The "#kvoDialogWorkFrame" part
    // restricts the border to this frame, so frames placed inside it do not get one.
    EXPECT_EQ(frame->styleSheet().toStdString(),
              "kvo--ui--qt--Frame#kvoDialogWorkFrame {  border: 2px solid palette(dark);  border-radius: 5px;}");

    auto* form = qobject_cast<QVBoxLayout*>(dialog.layout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "formLayout");
    ASSERT_EQ(form->count(), 2);
    EXPECT_EQ(form->itemAt(0)->widget(), frame);
    auto* buttons = qobject_cast<QHBoxLayout*>(form->itemAt(1)->layout());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->objectName(), "buttonLayout");
    auto* inFrame = qobject_cast<QVBoxLayout*>(frame->layout());
    ASSERT_NE(inFrame, nullptr);
    EXPECT_EQ(inFrame->objectName(), "frameLayout");

    // The button row is nested in the form, which already keeps 11 pixels from the window edge.
    // Its own margin is therefore 0; with another 11 the buttons would sit 22 pixels in and no
    // longer line up with the frame.
    const struct {
        QLayout* layout;
        int margin;
    } spacings[] = {{form, 11}, {inFrame, 11}, {buttons, 0}};
    for (const auto& s : spacings) {
        EXPECT_EQ(s.layout->contentsMargins(), QMargins(s.margin, s.margin, s.margin, s.margin))
            << s.layout->objectName().toStdString();
        EXPECT_EQ(s.layout->spacing(), 6) << s.layout->objectName().toStdString();
    }
}

TEST(KvoDialog, ButtonFlagsGiveOneAcceptingAndOneRejectingButton)
{
    // The first two cases ask for two buttons of the same role and get one: Ok wins over Yes,
    // Cancel over Close. A default that is not in the row, such as Ok for a lone Close, leaves the
    // row without a default button. No flags give an empty row.
    const struct {
        int buttons;
        int defaultButton;
        std::vector<Row> row;
    } cases[] = {
        {KvoDialog::Ok | KvoDialog::Yes, 0, {{"&Ok", "ok", false}}},
        {KvoDialog::Cancel | KvoDialog::Close, 0, {{"&Cancel", "cancel", false}}},
        {KvoDialog::Close, KvoDialog::Ok, {{"&Close", "close", false}}},
        {KvoDialog::Ok | KvoDialog::Cancel | KvoDialog::Apply, KvoDialog::Ok,
         {{"&Ok", "ok", true}, {"&Cancel", "cancel", false}, {"&Apply", "apply", false}}},
        {KvoDialog::Retry | KvoDialog::Stop, KvoDialog::Stop, {{"&Retry", "retry", false}, {"&Stop", "stop", true}}},
        {KvoDialog::Resume | KvoDialog::No, KvoDialog::Resume, {{"&Resume", "resume", true}, {"&No", "no", false}}},
        {KvoDialog::Yes | KvoDialog::No, KvoDialog::No, {{"&Yes", "yes", false}, {"&No", "no", true}}},
        {KvoDialog::Continue | KvoDialog::Cancel, KvoDialog::Apply,
         {{"C&ontinue", "continue", false}, {"&Cancel", "cancel", false}}},
        {KvoDialog::Apply, KvoDialog::Apply, {{"&Apply", "apply", true}}},
        {0, KvoDialog::Ok, {}},
    };
    for (const auto& c : cases) {
        KvoDialog dialog(nullptr);
        dialog.setButtons(c.buttons, c.defaultButton, true);
        EXPECT_EQ(buttonRow(dialog), c.row) << std::hex << c.buttons;
        // Counts the child buttons as well, since one created but never put into the layout would
        // not appear in the row.
        EXPECT_EQ(dialog.findChildren<PushButton*>().size(), int(c.row.size())) << std::hex << c.buttons;
    }
}

TEST(KvoDialog, ButtonsFollowTheButtonsADerivedDialogAdded)
{
    KvoDialog dialog(nullptr);
    auto* own = new PushButton(L"&Save Log", &dialog);
    own->setObjectName("save");
    // Added before setButtons, so the standard buttons are appended to its right.
    dialog.findChild<QHBoxLayout*>("buttonLayout")->addWidget(own);
    dialog.setButtons(KvoDialog::Close, KvoDialog::Close, true);
    EXPECT_EQ(buttonRow(dialog), (std::vector<Row>{{"&Save Log", "save", false}, {"&Close", "close", true}}));

    // A second row after deleting the first.
    dialog.deleteButtons();
    // deleteButtons must also forget its pointers, while the derived dialog's "save" button
    // survives and stays first in the new row.
    EXPECT_EQ(dialog.getRejectButton(), nullptr);
    dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel, KvoDialog::Ok, false);
    EXPECT_EQ(buttonRow(dialog), (std::vector<Row>{{"&Save Log", "save", false}, {"&Ok", "ok", true},
                                                   {"&Cancel", "cancel", false}}));
}

TEST(KvoDialog, ApplyIsEnabledExactlyWhileTheDataIsChanged)
{
    TestDialog dialog;
    dialog.setDataChanged(true);   // before the button exists: only kept
    dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel | KvoDialog::Apply, KvoDialog::Ok, true);
    PushButton* apply = dialog.getApplyButton();
    ASSERT_NE(apply, nullptr);
    // The Apply button takes over the state that was set before it existed.
    EXPECT_TRUE(apply->isEnabled());
    // Starting from true, the sequence covers both repeated values and both changes, so setting
    // the same state twice must not toggle the button.
    const bool states[] = {true, false, false, true};
    for (const bool state : states) {
        dialog.setDataChanged(state);
        EXPECT_EQ(apply->isEnabled(), state);
        EXPECT_EQ(dialog.isDataChanged(), state);
    }
}

TEST(KvoDialog, KeysClickTheButtonOfTheirLetterUnlessTheDialogHasApply)
{
    // A row with Apply ignores Escape and letters. Otherwise Escape goes to the rejecting button
    // and does nothing if there is none. Letters follow the mnemonic rather than the first
    // character, so O presses "C&ontinue", and a modifier such as Shift or Control stops the
    // match.
    const int okCancel = KvoDialog::Ok | KvoDialog::Cancel;
    const struct {
        int buttons;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* clicked;   // the button pressed down, none when null
    } cases[] = {
        {okCancel | KvoDialog::Apply, Qt::Key_Escape, Qt::NoModifier, nullptr},
        {okCancel | KvoDialog::Apply, Qt::Key_C, Qt::NoModifier, nullptr},
        {okCancel | KvoDialog::Apply, Qt::Key_O, Qt::NoModifier, nullptr},
        {okCancel, Qt::Key_Escape, Qt::NoModifier, "cancel"},
        {okCancel, Qt::Key_C, Qt::NoModifier, "cancel"},
        {okCancel, Qt::Key_O, Qt::NoModifier, "ok"},
        {okCancel, Qt::Key_C, Qt::ShiftModifier, nullptr},
        {okCancel, Qt::Key_O, Qt::ControlModifier, nullptr},
        {okCancel, Qt::Key_X, Qt::NoModifier, nullptr},
        {KvoDialog::Ok, Qt::Key_Escape, Qt::NoModifier, nullptr},
        {KvoDialog::Continue | KvoDialog::Stop, Qt::Key_O, Qt::NoModifier, "continue"},
    };
    for (const auto& c : cases) {
        TestDialog dialog;
        dialog.setButtons(c.buttons, 0, true);
        dialog.show();
        pressKey(dialog, c.key, c.modifiers);
        // A key starts an animated click, which leaves the button down until the event loop runs.
        // Reading isDown() right after the key therefore shows which button was hit. The names are
        // joined, so two pressed buttons would match no expected value.
        std::string down;
        for (PushButton* button : dialog.findChildren<PushButton*>())
            if (button->isDown())
                down += button->objectName().toStdString();
        EXPECT_EQ(down, c.clicked ? c.clicked : "") << std::hex << c.buttons << " key " << c.key;
        // Escape alone never closes the dialog.
        EXPECT_TRUE(dialog.isVisible()) << std::hex << c.buttons << " key " << c.key;
    }
}

TEST(KvoDialog, LettersClickOnlyVisibleEnabledButtons)
{
    enum State { Shown, Hidden, Disabled, Absent };
    // A hidden or disabled match is passed over and the search goes on: S reaches "&Sort" when
    // "&Save" is not usable. When both are usable, the one added first wins.
    const struct {
        State first;    // "&Save", before the standard buttons
        State second;   // "&Sort", after "&Save"
        int key;
        const char* clicked;
    } cases[] = {
        {Hidden, Absent, Qt::Key_S, nullptr},
        {Disabled, Absent, Qt::Key_S, nullptr},
        {Hidden, Shown, Qt::Key_S, "sort"},
        {Disabled, Shown, Qt::Key_S, "sort"},
        {Shown, Shown, Qt::Key_S, "save"},
        {Hidden, Absent, Qt::Key_O, "ok"},
    };
    for (const auto& c : cases) {
        TestDialog dialog;
        const auto add = [&dialog](State state, const char* text, const char* name) {
            if (state == Absent)
                return;
            auto* button = new PushButton(&dialog);
            button->setText(QString::fromLatin1(text));
            button->setObjectName(QString::fromLatin1(name));
            // An explicit hide survives the later show() of the dialog, while a button set visible
            // here appears only together with its parent.
            button->setVisible(state != Hidden);
            button->setEnabled(state != Disabled);
        };
        // The order of these calls fixes the order of the children, and so which of two equal
        // letters comes first.
        add(c.first, "&Save", "save");
        add(c.second, "&Sort", "sort");
        dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel, 0, true);
        dialog.show();
        pressKey(dialog, c.key, Qt::NoModifier);
        std::string down;
        for (PushButton* button : dialog.findChildren<PushButton*>())
            if (button->isDown())
                down += button->objectName().toStdString();
        EXPECT_EQ(down, c.clicked ? c.clicked : "") << c.first << c.second << " key " << c.key;
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST(KvoDialog, AnimatedKeyClicksFinishTheDialog)
{
    const struct {
        int key;
        int result;
    } cases[] = {{Qt::Key_O, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
    for (const auto& c : cases) {
        TestDialog dialog;
        dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel, KvoDialog::Ok, true);
        dialog.show();
        pressKey(dialog, c.key, Qt::NoModifier);
        // The key press returns while the button is still down, so the finished signal is yet to
        // come and the wait cannot miss it. For O the way leads through applyChanges, which
        // answers true by default.
        ASSERT_TRUE(waitUntilFinished(dialog)) << c.key;
        EXPECT_EQ(dialog.result(), c.result) << c.key;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(KvoDialog, OkClosesOnlyWhenTheChangesWereApplied)
{
    for (const bool answer : {false, true}) {
        TestDialog dialog;
        dialog.answer = answer;
        dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel, KvoDialog::Ok, true);
        dialog.show();
        dialog.getAcceptButton()->click();
        EXPECT_EQ(dialog.applied, 1);
        // Visibility is the telling check for a refused Ok: result() is Rejected, which is 0, even
        // before a dialog has finished.
        EXPECT_EQ(dialog.isVisible(), !answer);
        EXPECT_EQ(dialog.result(), answer ? QDialog::Accepted : QDialog::Rejected);
    }
    // Cancel does not ask the hook.
    TestDialog dialog;
    dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel, KvoDialog::Ok, true);
    dialog.show();
    dialog.getRejectButton()->click();
    EXPECT_EQ(dialog.applied, 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(KvoDialog, ApplyRunsLaterAndEnablesApplyAgainWhenItFails)
{
    // The third case answers true but throws, which shows that the exception decides and not the
    // prepared answer. Only that case leaves a log entry; a plain refusal is silent.
    const struct {
        bool answer;
        bool throws;
        bool changedAfter;
        size_t logged;
    } cases[] = {
        {true, false, false, 0},
        {false, false, true, 0},
        {true, true, true, 1},   // a failing hook is logged and counts as not applied
    };
    for (const auto& c : cases) {
        kvo::test::LogCapture log;
        TestDialog dialog;
        dialog.answer = c.answer;
        dialog.throwOnApply = c.throws;
        dialog.setButtons(KvoDialog::Ok | KvoDialog::Cancel | KvoDialog::Apply, KvoDialog::Ok, true);
        dialog.setDataChanged(true);
        dialog.show();
        dialog.getApplyButton()->click();
        // The click only posts an event and disables the button at once, so a second click cannot
        // start another apply. The hook has not run yet.
        EXPECT_EQ(dialog.applied, 0);
        EXPECT_FALSE(dialog.getApplyButton()->isEnabled());
        // Delivers just the posted apply event of this dialog, without running an event loop in
        // which other events could interfere.
        QCoreApplication::sendPostedEvents(&dialog, kvo::ui::qt::CustomEvent::Apply);
        EXPECT_EQ(dialog.applied, 1);
        EXPECT_EQ(dialog.isDataChanged(), c.changedAfter) << c.answer << c.throws;
        EXPECT_EQ(dialog.getApplyButton()->isEnabled(), c.changedAfter) << c.answer << c.throws;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(log.entries().size(), c.logged);
    }
}

TEST(KvoDialog, GeometryIsStoredAsLowerCaseHexAndRestored)
{
    kvo::util::PersistentSettings settings(new MemorySettings, false);
    QByteArray saved;
    QRect geometry;
    {
        TestDialog dialog(&settings);
        dialog.usePersistentSettings(key(L"ui.TestDialog"));
        EXPECT_EQ(dialog.read, 0);   // nothing stored yet
        dialog.setGeometry(60, 70, 320, 240);
        dialog.show();
        // Read back after show(), because the window system may have adjusted the requested
        // rectangle.
        geometry = dialog.geometry();
        dialog.hide();
        saved = dialog.saveGeometry();
        // Hiding stored the state once; showing and asking for the geometry did not.
        EXPECT_EQ(dialog.filled, 1);
    }
    const SmartItem<Array> stored = settings.restoreSettings(key(L"ui.TestDialog"));
    ASSERT_TRUE(stored);
    const std::wstring hex = stored->getWString(L"dialogGeometry");
    EXPECT_EQ(hex, kvo::ui::qt::byteArrayToHexWString(saved));
    // npos means that no other character occurs, so upper-case digits or separators would fail. An
    // empty string would pass as well, hence the size check below.
    EXPECT_EQ(hex.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
    EXPECT_GT(hex.size(), 0u);

    TestDialog restored(&settings);
    restored.usePersistentSettings(key(L"ui.TestDialog"));
    // Restoring happens inside usePersistentSettings, so the geometry is already right before the
    // second dialog is shown.
    EXPECT_EQ(restored.read, 1);
    EXPECT_EQ(restored.geometry(), geometry);
}

TEST(KvoDialog, StoredStateWithoutGeometryLeavesTheWindowAlone)
{
    auto* memory = new MemorySettings;
    SmartItem<Array> other(new Array);
    // The value is valid hex but sits under another name, so a dialog that took just any entry for
    // its geometry would be noticed.
    other->addWString(L"somethingElse", L"00ff", kvo::Iid::none());
    memory->put(L"ui.TestDialog", other);
    kvo::util::PersistentSettings settings(memory, false);
    kvo::test::LogCapture log;

    TestDialog dialog(&settings);
    dialog.setGeometry(30, 40, 200, 150);
    const QRect before = dialog.geometry();
    dialog.usePersistentSettings(key(L"ui.TestDialog"));
    // The array is handed to the dialog although it holds no geometry. That counts as a normal
    // state: the window keeps its rectangle and nothing is logged.
    EXPECT_EQ(dialog.read, 1);
    EXPECT_EQ(dialog.geometry(), before);
    EXPECT_TRUE(log.entries().empty());
}

TEST(KvoDialog, AFailedRestoreIsLoggedAndTheDialogGoesOn)
{
    // The read can fail in the store or in the dialog's own fromArray. Both give one entry with
    // the same message, but only the framework failure carries a message of its own as the cause;
    // a std::runtime_error has none, so the cause is null.
    const struct {
        MemorySettings::Failure storeFailure;
        bool dialogFailure;
        const kvo::LogMessage* cause;
    } cases[] = {
        {MemorySettings::Failure::Framework, false, &kvo::util::msg::UnableToReadThePersistentSettings},
        {MemorySettings::Failure::None, true, nullptr},
    };
    for (const auto& c : cases) {
        auto* memory = new MemorySettings;
        // Something must be stored under the key, otherwise fromArray would not be called and the
        // second case could not fail.
        memory->put(L"ui.TestDialog", SmartItem<Array>(new Array));
        memory->failReads(c.storeFailure);
        kvo::util::PersistentSettings settings(memory, false);
        kvo::test::LogCapture log;
        TestDialog dialog(&settings);
        dialog.throwOnRead = c.dialogFailure;
        dialog.usePersistentSettings(key(L"ui.TestDialog"));

        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u);
        // Messages are compared by address, so an equal text in another message object would not
        // pass. The lines below also pin the number, the namespace id and the text.
        EXPECT_EQ(entries[0].message, &kvo::ui::qt::msg::ExceptionRestoringUserInterfaceSettings);
        EXPECT_EQ(entries[0].message->number, 16);
        EXPECT_EQ(entries[0].message->ns->id, 10);
        EXPECT_EQ(std::wstring(entries[0].message->text), L"\xE000(dev) Exception restoring user interface settings.");
        EXPECT_EQ(entries[0].type, 3);
        EXPECT_EQ(entries[0].causeMessage, c.cause);

        // The key stays, so hiding still stores the state.
        dialog.show();
        dialog.hide();
        EXPECT_EQ(dialog.filled, 1);
    }
}

TEST(KvoDialog, WithoutSettingsOrKeyNothingIsReadOrStored)
{
    {
        // A key without a settings object is accepted, and the calls that follow simply store
        // nothing.
        TestDialog dialog(nullptr);
        dialog.usePersistentSettings(key(L"ui.TestDialog"));
        dialog.show();
        dialog.hide();
        EXPECT_EQ(dialog.read, 0);
        EXPECT_EQ(dialog.filled, 0);
    }
    kvo::util::PersistentSettings settings(new MemorySettings, false);
    {
        TestDialog dialog(&settings);   // no key given
        dialog.show();
        dialog.hide();
        EXPECT_EQ(dialog.filled, 0);
    }
    {
        TestDialog dialog(&settings);
        // An empty key counts the same as no key: hiding the dialog must not even ask it to fill
        // an array.
        dialog.usePersistentSettings(WStringPath());   // an empty key
        dialog.show();
        dialog.hide();
        EXPECT_EQ(dialog.filled, 0);
    }
}
