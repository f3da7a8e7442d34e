/*
 * Tests LogMessageBox from the data it shows to the file it saves. createMessageBoxData turns a
 * log item into text, icon, button settings and a small history; the box shows these and can open
 * a pane with the history below them. Some tests build a box directly and click its buttons,
 * others go through show() or exec(), which block until a prepared ModalSteps entry closes the
 * box. A settings store can carry the pane's state from one box to the next. The save tests write
 * real files and read them back with other programs.
 */
#include "tests/base/transitiontestsupport.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"
#include "tests/ui/qt/dialogs/memorysettings.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/buildsecrets.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/platform/drives.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/widgets/toolbutton.h"
#include "kvo/util/persistentsettings.h"

using kvo::base::MessageBoxData;
using kvo::base::SmartItem;
using kvo::ui::qt::base::LogMessageBox;
using kvo::ui::test::LogPermissions;
using kvo::ui::test::makeItem;
using kvo::ui::test::makeItemWithCauses;
using kvo::ui::test::ModalSteps;

namespace {

const kvo::base::WStringPath& boxKey()
{
    // Built on first use and then shared. The settings test reads and writes the store under this
    // same key.
    static const kvo::base::WStringPath key(L"base.LogMessageBox", L".");
    return key;
}

class LogMessageBoxTest : public ::testing::Test
{
protected:
    kvo::test::TempDir m_temp;
    // Without the details right from the start, unlike the fixture of the data dialog tests.
    LogPermissions m_permissions{false};
};

// The texts of the box's visible push buttons, left to right.
std::vector<std::string> buttonTexts(QDialog& box)
{
    std::vector<QPushButton*> buttons;
    // isHidden() is true only for buttons hidden on purpose, so this also works for a box that has
    // not been shown.
    for (QPushButton* button : box.findChildren<QPushButton*>())
        if (!button->isHidden())
            buttons.push_back(button);
    // findChildren returns children by their place in the object tree, not on screen, hence the
    // sort. x() counts from the parent widget, so the order means something for buttons with the
    // same parent.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    std::vector<std::string> texts;
    for (QPushButton* button : buttons)
        texts.push_back(button->text().toStdString());
    return texts;
}

// Saving writes stored forms, which need the base library registered as main does.
class LogSaveTest : public kvo::test::BaseLibraryTest
{
protected:
    kvo::test::TempDir m_temp;
    LogPermissions m_permissions{false};
};

SmartItem<MessageBoxData> errorData()
{
    // The three numbers become settings 1, 2 and 4 of the data. Other tests show what they choose:
    // 8 goes with "C&ontinue", 2 with "&Cancel", and the last one names the default button.
    return LogMessageBox::createMessageBoxData(L"Error", makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error), 1, 0,
                                               1);
}

} // namespace

TEST_F(LogMessageBoxTest, MessageBoxDataShowsTheHeadlineAndKeepsACopyOfTheItem)
{
    const kvo::LogItem item = makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error);
    const SmartItem<MessageBoxData> data = LogMessageBox::createMessageBoxData(L"Error", item, 1, 0, 1);

    // The text is a marker character, the translated type name and the number, then an empty line
    // and the message. It is put together from parts already translated.
    const std::wstring expected = std::wstring(1, kvo::NoTranslateMarker)
                                  + kvo::translate(kvo::LogItemBase::typeToDisplayWString(kvo::LogType::Error))
                                  + L" 0095.0012\n\nThe disk is full.";
    EXPECT_EQ(data->getText(), expected);
    EXPECT_EQ(data->getCaption(), L"Error");
    EXPECT_EQ(data->getIcon(), 4);
    // The arguments 1, 0, 1 come back under the indexes 1, 2 and 4.
    EXPECT_EQ(data->getSetting(1), 1);
    EXPECT_EQ(data->getSetting(2), 0);
    EXPECT_EQ(data->getSetting(4), 1);

    const SmartItem<kvo::base::LogHistory> history = data->getLogHistory();
    // Checked before the iterator is used, as getCurrent() needs an entry to stand on.
    ASSERT_EQ(history->getCount(), 1u);
    auto it = history->makeIterator(false);
    // Different addresses prove that the history holds its own copy, so the data does not depend
    // on the caller's item.
    EXPECT_NE(&it->getCurrent(), static_cast<const kvo::LogItemBase*>(&item));
    EXPECT_EQ(kvo::translate(it->getCurrent().getNumberText()), L"0095.0012");

    // The type's icon: an icon code for each type the installer meets.
    const struct
    {
        int type;
        int icon;
    } icons[] = {{kvo::LogType::Info, 1}, {kvo::LogType::Warning, 2}, {kvo::LogType::Error, 4},
                 {kvo::LogType::FatalError, 5}, {kvo::LogType::Trace, 0}};
    // Builds new data for each type and looks at the icon alone, for example 2 for a warning and 0
    // for a trace.
    for (const auto& c : icons)
        EXPECT_EQ(LogMessageBox::createMessageBoxData(L"x", makeItem(kvo::ui::test::DiskFull, c.type), 1, 0, 1)->getIcon(),
                  c.icon)
            << c.type;
}

TEST_F(LogMessageBoxTest, ContinueAnswersOneCancelAndClosingZero)
{
    const kvo::LogItem item = makeItem(kvo::ui::test::DiskFull, kvo::LogType::Warning);
    enum Press { Continue, Cancel, CloseWindow };
    const struct
    {
        Press press;
        int result;
    } cases[] = {{Continue, 1}, {Cancel, 0}, {CloseWindow, 0}};
    // Each pass opens its own box and ends it in another way: accept button, reject button or
    // closing the window.
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        std::string defaultText;
        QString name;
        bool detailsButton = true;
        // Whatever the checks need is copied into locals here, since the box cannot be looked at
        // once show() has returned.
        ModalSteps steps({[&](QWidget* modal) {
            auto* box = qobject_cast<LogMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            name = box->objectName();
            texts = buttonTexts(*box);
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->isDefault())
                    defaultText = button->text().toStdString();
            detailsButton = box->findChild<QPushButton*>("_showDetailsButton") != nullptr;
            if (c.press == Continue)
                box->getAcceptButton()->click();
            else if (c.press == Cancel)
                box->getRejectButton()->click();
            else
                box->close();
        }});
        // Blocks until the step above has ended the box. Both 2s mean "&Cancel": once as the
        // second button and once as the default.
        const int result = LogMessageBox::show(nullptr, L"Activate CMM Settings", item, 8, 2, 2, false, nullptr);
        EXPECT_EQ(steps.done(), 1u);
        // Closing the window counts as a refusal: it gives 0 just like "&Cancel".
        EXPECT_EQ(result, c.result) << c.press;
        EXPECT_EQ(name, "LogMessageBox");
        // "&Save Log" stays while the box holds a history, also without details.
        EXPECT_EQ(texts, (std::vector<std::string>{"&Save Log", "C&ontinue", "&Cancel"}));
        EXPECT_EQ(defaultText, "&Cancel");
        EXPECT_FALSE(detailsButton);
    }
}

TEST_F(LogMessageBoxTest, WithoutHistoryTheLetterOfTheHiddenSaveLogClicksNothing)
{
    // The null third argument is the missing history, which leaves the box with nothing to save.
    const MessageBoxData withoutHistory(L"text", L"caption", nullptr, 1, 1, 0, 0, 1);
    LogMessageBox box(withoutHistory, nullptr, boxKey(), nullptr, 0, false);
    box.show();
    ASSERT_TRUE(box.getSaveLogButton()->isHidden());
    // A plain S with no modifier, the letter marked in "&Save Log". It goes to the box itself, not
    // to a button.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    // Looked at before events run, while a button pressed by the key would still be down.
    EXPECT_FALSE(box.getSaveLogButton()->isDown());
    // Lets anything the key may have set off happen, so that the next check would notice a box
    // that had closed.
    QApplication::processEvents();
    EXPECT_TRUE(box.isVisible());
}

TEST_F(LogMessageBoxTest, DetailsFollowTheHistoryAndTheMode)
{
    const MessageBoxData withoutHistory(L"text", L"caption", nullptr, 1, 1, 0, 0, 1);
    const SmartItem<MessageBoxData> plain = errorData();
    const SmartItem<MessageBoxData> withCause =
        LogMessageBox::createMessageBoxData(L"Error", makeItemWithCauses(1), 1, 0, 1);
    // The pane and "&Save Log" depend only on there being a history. The mode decides about the
    // details button: 0 shows it, 1 leaves it out, and 2 shows it only when the item has a cause.
    const struct
    {
        const char* name;
        const MessageBoxData* data;
        int mode;
        bool detailsButton;
        bool pane;
        bool saveLog;
    } cases[] = {
        {"no history", &withoutHistory, 0, false, false, false},
        {"mode 0", plain.get(), 0, true, true, true},
        {"mode 1", plain.get(), 1, false, true, true},
        {"mode 2 without cause", plain.get(), 2, false, true, true},
        {"mode 2 with cause", withCause.get(), 2, true, true, true},
    };
    for (const auto& c : cases) {
        LogMessageBox box(*c.data, nullptr, boxKey(), nullptr, c.mode, false);
        // The box has to be on screen, or the isVisible() checks below would pass for any child.
        box.show();
        EXPECT_EQ(box.getDetailsButton() != nullptr, c.detailsButton) << c.name;
        EXPECT_EQ(box.findChild<QPushButton*>("_showDetailsButton") != nullptr, c.detailsButton) << c.name;
        EXPECT_EQ(box.getLogView() != nullptr, c.pane) << c.name;
        EXPECT_EQ(!box.getSaveLogButton()->isHidden(), c.saveLog) << c.name;
        // The pane opens closed, and the data button shows only with it.
        EXPECT_FALSE(box.getDataButton()->isVisible()) << c.name;
        // Without a history there is no view at all, so the pointer is null in the first case.
        if (box.getLogView()) {
            EXPECT_FALSE(box.getLogView()->isVisible()) << c.name;
        }
        if (box.getDetailsButton()) {
            EXPECT_EQ(box.getDetailsButton()->text(), "Show &Log") << c.name;
        }
        // The history is available exactly when the pane exists.
        EXPECT_EQ(box.getLogHistory().isValid(), c.pane) << c.name;
    }
}

TEST_F(LogMessageBoxTest, TogglingGivesThePaneRoomFirstThenAlternatesBetweenTheRememberedSizes)
{
    LogMessageBox box(*errorData(), nullptr, boxKey(), nullptr, 0, false);
    box.show();
    box.resize(420, 180);
    // Lets the resize settle. The closed size is then read back instead of assumed, as the layout
    // may not allow exactly 420 by 180.
    QApplication::processEvents();
    const QSize closed = box.size();

    // First opening: no open size is remembered yet, so the box grows by itself from the 420 asked
    // for to at least 600 wide.
    box.getDetailsButton()->click();
    EXPECT_TRUE(box.getLogView()->isVisible());
    EXPECT_TRUE(box.getDataButton()->isVisible());
    // The data button carries the "Data" action of the pane's view.
    ASSERT_NE(box.getDataButton()->defaultAction(), nullptr);
    EXPECT_EQ(box.getDataButton()->defaultAction()->text(), "Data");
    EXPECT_NE(box.getCurrentView(), nullptr);
    EXPECT_EQ(box.getDetailsButton()->text(), "Hide &Log");
    // The pane asks for no room: its first opening gives it its columns and a few rows.
    EXPECT_GE(box.width(), 600);
    EXPECT_GE(box.getLogView()->height(), 6 * box.fontMetrics().height());
    // Stands for the user resizing the open box. This size, not the one from the first opening,
    // must come back later.
    box.resize(700, 500);
    const QSize open = box.size();

    box.getDetailsButton()->click();
    EXPECT_FALSE(box.getLogView()->isVisible());
    EXPECT_FALSE(box.getDataButton()->isVisible());
    EXPECT_EQ(box.getDetailsButton()->text(), "Show &Log");
    // Closing returns to the size from before the first opening; the 700 by 500 is kept for the
    // open state.
    EXPECT_EQ(box.size(), closed);

    box.getDetailsButton()->click();
    EXPECT_TRUE(box.getLogView()->isVisible());
    // From now on each click swaps between the two remembered sizes.
    EXPECT_EQ(box.size(), open);
}

TEST_F(LogMessageBoxTest, AnOwnHistoryCollectsTheItemsOfEveryData)
{
    const SmartItem<MessageBoxData> first = errorData();
    // The last argument, true, gives the box a history of its own instead of the one in the data.
    LogMessageBox box(*first, nullptr, boxKey(), nullptr, 0, true);
    // Held across the change of data below, so the test sees the same history grow from 1 to 2 and
    // not a new one.
    const SmartItem<kvo::base::LogHistory> own = box.getLogHistory();
    ASSERT_TRUE(own.isValid());
    EXPECT_NE(own.get(), first->getLogHistory().get());
    EXPECT_EQ(own->getCapacity(), 2000u);
    EXPECT_EQ(own->getCount(), 1u);

    // The last 8 makes "C&ontinue" the default, where the show() test had 2 and "&Cancel".
    const SmartItem<MessageBoxData> second = LogMessageBox::createMessageBoxData(
        L"Information", makeItem(kvo::ui::test::Retried, kvo::LogType::Warning), 8, 2, 8);
    // Replaces caption and buttons, but adds to the box's own history: the item from the first
    // data stays.
    box.setMessageBoxData(*second);
    EXPECT_EQ(own->getCount(), 2u);
    EXPECT_EQ(box.windowTitle(), "Information");
    EXPECT_EQ(buttonTexts(box), (std::vector<std::string>{"&Save Log", "Show &Log", "C&ontinue", "&Cancel"}));
    EXPECT_TRUE(box.getAcceptButton()->isDefault());
}

TEST_F(LogMessageBoxTest, AStoreKeepsTheDetailsStateUnderTheBoxKey)
{
    // The raw pointer stays at hand so the test can look into the store directly. It is used only
    // inside the block in which the settings object lives.
    auto* memory = new kvo::ui::test::MemorySettings;
    {
        // Declared before the boxes, so it outlives each box that uses it.
        kvo::util::PersistentSettings settings(memory, false);
        {
            LogMessageBox box(*errorData(), &settings, boxKey(), nullptr, 0, false);
            box.show();
            box.getDetailsButton()->click();
            // The box is hidden and destroyed before the store is read, so its state has been
            // handed over by then.
            box.hide();
        }
        // Values are written in the background; reading the store before this returns could miss
        // them.
        settings.waitForWriter();
        SmartItem<kvo::base::Array> stored = memory->read(boxKey());
        ASSERT_TRUE(stored.isValid());
        EXPECT_TRUE(stored->getBool(L"Info_visible", false));
        // The default of -2 tells a missing entry from a stored -1. Both would fail here: after
        // one toggle a real size for the other state must be present.
        EXPECT_GE(stored->getInt(L"Info_width", -2), 0);
        EXPECT_GE(stored->getInt(L"Info_height", -2), 0);

        // A stored open pane with no other-state size opens the pane at once.
        SmartItem<kvo::base::Array> open(new kvo::base::Array);
        open->addBool(L"Info_visible", true, kvo::Iid::none());
        open->addInt(L"Info_width", -1, kvo::Iid::none());
        open->addInt(L"Info_height", -1, kvo::Iid::none());
        // Put straight into the store, replacing what the first box left there. The second box can
        // therefore know only these values.
        memory->put(boxKey().toWString(), open);
        LogMessageBox box(*errorData(), &settings, boxKey(), nullptr, 0, false);
        // Already open before show(): the stored state is applied in the constructor.
        EXPECT_FALSE(box.getLogView()->isHidden());
        box.show();
        EXPECT_TRUE(box.getLogView()->isVisible());
        EXPECT_EQ(box.getDetailsButton()->text(), "Hide &Log");
    }
}

TEST_F(LogSaveTest, SaveLogWritesAnEncryptedLogFileThatXmllintAccepts)
{
    std::string documents;
    // Turns the documents path into a native one. The folder is created first, so that the file
    // can be written there.
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    std::filesystem::create_directories(documents);

    LogMessageBox box(*errorData(), nullptr, boxKey(), nullptr, 0, false);
    QString proposed;
    // Takes the chooser's proposal as it stands: the path is noted for the checks and then
    // accepted unchanged.
    ModalSteps steps({[&](QWidget* modal) {
        kvo::ui::qt::FileChooserDialog* dialog = kvo::ui::test::fileChooser(modal);
        ASSERT_NE(dialog, nullptr);
        std::string native;
        ASSERT_TRUE(kvo::os::platform::toNative(dialog->getFile().toWString(), native));
        proposed = QString::fromStdString(native);
        dialog->accept();
    }});
    box.getSaveLogButton()->click();
    ASSERT_EQ(steps.done(), 1u) << proposed.toStdString();
    const std::string saved = proposed.toStdString();
    // The proposed name is exactly fourteen digits and the ending .log, directly after the last
    // slash.
    EXPECT_TRUE(QRegularExpression("/\\d{14}\\.log$").match(proposed).hasMatch()) << saved;
    ASSERT_TRUE(std::filesystem::is_regular_file(saved)) << saved;

    std::ostringstream hex;
    // The password travels as hex, so any byte survives the command line. Each byte needs two
    // digits: 10 becomes "0a", as a lone "a" would upset the decoding. The cast keeps bytes from
    // 128 up from turning negative and printing as eight digits, and setw is repeated because it
    // holds for one output only.
    for (const char* c = kvo::buildsecrets::logArchivePassword; *c; ++c)
        hex << std::hex << std::setw(2) << std::setfill('0') << int(static_cast<unsigned char>(*c));
    const std::string xml = m_temp.file("log.xml");
    // The saved file is a password-protected ZIP archive with an entry log.xml. The script copies
    // that entry byte for byte to its third argument and prints it decoded from UTF-16, so the
    // text can be searched here.
    const kvo::test::ProcessResult python = kvo::test::runProcess(
        "/usr/bin/python3", {"-c",
                    "import sys, zipfile\n"
                    "data = zipfile.ZipFile(sys.argv[1]).read('log.xml', pwd=bytes.fromhex(sys.argv[2]))\n"
                    "open(sys.argv[3], 'wb').write(data)\n"
                    "sys.stdout.write(data.decode('utf-16'))\n",
                    saved, hex.str(), xml});
    // Asserted because the check with xmllint needs the file the script writes.
    ASSERT_EQ(python.exitCode, 0) << python.output;
    EXPECT_NE(python.output.find("The disk is full."), std::string::npos) << python.output;
    // With --noout xmllint only parses, so exit code 0 means the XML is well formed.
    const kvo::test::ProcessResult lint = kvo::test::runProcess("/usr/bin/xmllint", {"--noout", xml});
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST_F(LogSaveTest, AFailedSaveIsShownAndTheBoxStaysUsable)
{
    // A folder holds the name the log is saved under.
    std::filesystem::create_directories(m_temp.systemRoot() + "/docs/taken.log");

    // Neither 0 nor 1, so a result that was never set would stand out.
    int result = -1;
    QString warning;
    ModalSteps outer({[&](QWidget* modal) {
                          auto* box = qobject_cast<LogMessageBox*>(modal);
                          ASSERT_NE(box, nullptr);
                          // This click does not return until the file chooser and the warning are
                          // done. Steps two and three therefore run inside step one.
                          box->getSaveLogButton()->click();
                          // Reached after the failed save: the same box still takes the click and
                          // ends normally.
                          box->getAcceptButton()->click();
                      },
                      kvo::ui::test::chooseFile(L"C:\\docs\\taken"),
                      [&](QWidget* modal) {
                          auto* message = qobject_cast<QMessageBox*>(modal);
                          ASSERT_NE(message, nullptr);
                          warning = message->text();
                          message->button(QMessageBox::Ok)->click();
                      }});
    // Opens the outer box; the chosen name "taken" gets the ending .log and so meets the folder
    // created above.
    result = LogMessageBox::exec(nullptr, *errorData(), true, nullptr);
    // All three steps ran, so the warning did appear after the chooser.
    EXPECT_EQ(outer.done(), 3u);
    EXPECT_TRUE(warning.startsWith("Could not save the log to ")) << warning.toStdString();
    // The failed save does not change the answer: accepting still gives 1.
    EXPECT_EQ(result, 1);
    // The folder is still a folder; the save has not replaced it with a file.
    EXPECT_TRUE(std::filesystem::is_directory(m_temp.systemRoot() + "/docs/taken.log"));
}
