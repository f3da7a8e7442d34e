/*
 * Checks what opens when the data marker of a log entry is double-clicked, and how LogDataDialog
 * shows a datum. A comment opens in a message box, a datum in the dialog, and a stack trace first
 * asks for a program file and is then shown as text. The fixture puts an item into a history view
 * and emits the double-click; findWindow then picks up the window that opened. Where a modal
 * dialog is expected, its ModalSteps must be set up before the double-click. Panel factories and
 * permission sets act beyond a single dialog, so tests install them before building it.
 */
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/permissions/metapermission.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/logdata.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/base/logviews/globallogdatapanelprovider.h"
#include "kvo/ui/qt/base/logviews/logdatadialog.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"
#include "kvo/ui/qt/base/logviews/logsequencetreemodel.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/base/uiqtbasepermissions.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/ui/qt/messages.h"

using kvo::base::LogHistory;
using kvo::base::SmartItem;
using kvo::ui::qt::base::GlobalLogDataPanelProvider;
using kvo::ui::qt::base::LogDataDialog;
using kvo::ui::qt::base::LogDataPanel;
using kvo::ui::qt::base::LogHistoryTreeView;
using kvo::ui::test::LogPermissions;
using kvo::ui::test::makeItem;
using kvo::ui::test::ModalSteps;

namespace {

// The two traces differ only in the D after "program". With it the chooser's caption says "debug",
// without it "debug/release".
const std::wstring DebugTrace = L"Crash in program D\nStack trace:\n0x0000000000001234 program.exe\n";
const std::wstring UnknownTrace = L"Crash in program\nStack trace:\n0x0000000000001234 program.exe\n";

// The top-level window of that class that the test opened, or null.
template <class T>
T* findWindow()
{
    // Gives the first match in Qt's list, so the answer is clear only while one window of the
    // class is open. That is why leftovers are deleted after each test.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget))
            return found;
    return nullptr;
}

void deleteTopLevelWindows()
{
    // QMessageBox inherits QDialog, so this catches the comment boxes as well as the data dialogs.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QDialog"))
            delete widget;
}

class LogDataTest : public ::testing::Test
{
protected:
    // Runs after the test body has returned, so dialogs that lived on its stack are already gone
    // and what is left was made on the heap.
    void TearDown() override { deleteTopLevelWindows(); }

    // Shows the item in a history view and double-clicks its data marker (column 2).
    void doubleClickMarker(const kvo::LogItemBase& item)
    {
        m_history->addItem(item, kvo::Iid::null());
        m_view.setLogSequence(m_history);
        const QModelIndex marker = m_view.model()->index(0, 2);
        // Selects the whole row before the signal is sent, as a real double-click would have done.
        // The signal is emitted directly, so no mouse position is needed.
        m_view.selectionModel()->select(marker, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit m_view.doubleClicked(marker);
    }

    kvo::test::TempDir m_temp;
    // Starts with the right to see details; a test takes it away with grantDetails(false).
    LogPermissions m_permissions{true};
    SmartItem<LogHistory> m_history{new LogHistory(10)};
    LogHistoryTreeView m_view{nullptr};
};

// A panel that shows nothing and may save.
class SavingPanel : public LogDataPanel
{
public:
    using LogDataPanel::LogDataPanel;
    void setData(const kvo::LogDataBase&) override {}
    // Saying yes here is what makes the dialog offer a save button.
    bool canSave() const override { return true; }
    void saveData() override {}
};

LogDataPanel* savingFactory(const kvo::LogDataBase&, QWidget* parent)
{
    // The parent passed in owns the panel and deletes it.
    return new SavingPanel(parent);
}

// Fails before there is a panel, so the dialog has to show something in its place.
LogDataPanel* throwingFactory(const kvo::LogDataBase&, QWidget*)
{
    throw kvo::makeException(kvo::ui::qt::msg::InternalError, kvo::LogLocation());
}

// Keeps a factory in the process-wide list while it lives.
struct FactoryScope
{
    explicit FactoryScope(GlobalLogDataPanelProvider::Factory factory) : factory(factory)
    {
        GlobalLogDataPanelProvider::addFactory(factory);
    }
    // Runs on an early return from a failed assertion too, so the factory does not reach dialogs
    // of later tests. Tests declare the scope before the dialog, so the dialog is destroyed first.
    ~FactoryScope() { GlobalLogDataPanelProvider::removeFactory(factory); }
    GlobalLogDataPanelProvider::Factory factory;
};

} // namespace

TEST_F(LogDataTest, TheCommentOpensInABoxTitledWithTheNumber)
{
    doubleClickMarker(makeItem(kvo::ui::test::DiskFull, kvo::LogType::Warning, L"checked twice"));
    auto* box = findWindow<QMessageBox>();
    ASSERT_NE(box, nullptr);
    // The title is the number of the DiskFull message; the comment alone is the text.
    EXPECT_EQ(box->windowTitle(), "0095.0012");
    EXPECT_EQ(box->text(), "checked twice");
    // The box deletes itself when closed. This test never closes it, so TearDown does the
    // deleting.
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(LogDataTest, WithoutTheDetailsRightACommentIsNoData)
{
    m_permissions.grantDetails(false);
    // The comment is a stack trace, which would ask for a program if the right were there. No
    // steps are prepared, as no dialog may come up.
    const kvo::LogItem item = makeItem(kvo::ui::test::DiskFull, kvo::LogType::Warning, DebugTrace);
    doubleClickMarker(item);
    EXPECT_EQ(findWindow<QMessageBox>(), nullptr);
    auto& controller = m_view.getLogController();
    // The action is asked for first; the item named "showData" is looked up after that.
    ASSERT_NE(controller.getShowDataAction(&m_view, true), nullptr);
    EXPECT_EQ(controller.getActionControllerItem("showData")->getState(), 0);
    m_permissions.grantDetails(true);
    // The state follows the right at once, 0 without and 1 with it, though the selection has not
    // changed.
    EXPECT_EQ(controller.getActionControllerItem("showData")->getState(), 1);
    m_permissions.grantDetails(false);
    // Called directly, past the action, it still refuses without the right.
    EXPECT_FALSE(controller.openStackTrace(nullptr, DebugTrace, nullptr));
}

TEST_F(LogDataTest, ACommentTraceAsksForTheProgramAndCancellingFallsBackToTheBox)
{
    QString caption;
    // The chooser blocks inside doubleClickMarker until it is closed, so the step that closes it
    // has to be waiting beforehand.
    ModalSteps steps({[&](QWidget* modal) {
        auto* dialog = kvo::ui::test::fileChooser(modal);
        ASSERT_NE(dialog, nullptr);
        // Copied out now, because the dialog may be gone once it is closed.
        caption = dialog->windowTitle();
        kvo::ui::test::closeModal(modal);
    }});
    doubleClickMarker(makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error, DebugTrace));
    EXPECT_EQ(steps.done(), 1u);
    EXPECT_EQ(caption, "Open a debug stack trace");
    auto* box = findWindow<QMessageBox>();
    ASSERT_NE(box, nullptr);
    // Nothing is lost by cancelling: the box holds the whole trace as it was in the comment.
    EXPECT_EQ(box->text(), QString::fromStdWString(DebugTrace));
}

TEST_F(LogDataTest, AnArrayTextTraceAsksForADebugOrReleaseProgram)
{
    SmartItem<kvo::base::Array> array(new kvo::base::Array);
    // The trace sits in the array's "Text" entry, and the item's comment is left empty below, so
    // it can come only from the datum.
    array->addWString(L"Text", UnknownTrace, kvo::Iid::none());
    QString caption;
    ModalSteps steps({[&](QWidget* modal) {
        caption = modal->windowTitle();
        kvo::ui::test::closeModal(modal);
    }});
    doubleClickMarker(makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error, std::wstring(),
                               new kvo::base::LogDataArray(array)));
    EXPECT_EQ(steps.done(), 1u);
    EXPECT_EQ(caption, "Open a debug/release stack trace");
    // Cancelled: the data dialog shows the datum instead.
    EXPECT_NE(findWindow<LogDataDialog>(), nullptr);
}

TEST_F(LogDataTest, AChosenProgramShowsTheResolvedTraceAsText)
{
    // Not a program: the resolver leaves the trace as it is.
    const std::string program = m_temp.file("program.exe");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // chooser opens.
    std::ofstream(program) << "not a program";
    ModalSteps steps({kvo::ui::test::chooseFile(kvo::ui::test::windowsPathOf(program))});
    doubleClickMarker(makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error, DebugTrace));
    EXPECT_EQ(steps.done(), 1u);
    // Unlike after cancelling, the comment box does not open as well.
    EXPECT_EQ(findWindow<QMessageBox>(), nullptr);
    auto* dialog = findWindow<LogDataDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Stack Trace");
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto* text = dialog->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    // Trimmed on both sides, so the newline at the end of the trace makes no difference.
    EXPECT_EQ(text->toPlainText().trimmed(), QString::fromStdWString(DebugTrace).trimmed());
}

TEST_F(LogDataTest, ATextDatumOpensReadOnlyTextWithOneCloseButton)
{
    doubleClickMarker(makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error, std::wstring(),
                               new kvo::LogDataWString(L"sector 7 bad")));
    auto* dialog = findWindow<LogDataDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "0095.0012");
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto* text = dialog->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "sector 7 bad");
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    // The count also shows that there is no hidden save button, since findChildren returns hidden
    // children too.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "&Close");
    EXPECT_EQ(dialog->getSaveButton(), nullptr);
}

TEST_F(LogDataTest, AThrowingPanelFactoryShowsThatTheDataCannotBeShown)
{
    FactoryScope scope(&throwingFactory);
    const kvo::LogDataWString data(L"sector 7 bad");
    // Built on the stack and never shown: the panel is made in the constructor, so the labels can
    // be read straight away.
    LogDataDialog dialog(nullptr, data, L"title", nullptr);
    auto* label = dialog.findChild<kvo::ui::qt::CompositeLabel*>();
    ASSERT_NE(label, nullptr);
    // The exception's own message comes first, then an empty line, then the general sentence.
    EXPECT_EQ(label->getTextLabel()->text(), "Internal error.\r\n\r\nData cannot be shown.");
    // There is no falling back to the usual text panel when the factory throws.
    EXPECT_EQ(dialog.findChild<QTextEdit*>(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "title");
}

TEST_F(LogDataTest, TheSaveButtonFollowsTheSaveLogDataRight)
{
    FactoryScope scope(&savingFactory);
    // Created active and installed before the dialog is built, so the button starts out visible.
    SmartItem<kvo::base::MutablePermissionSet> set(new kvo::base::MutablePermissionSet(L"save", true));
    set->addPermission(kvo::ui::qt::base::getUiQtBasePermission(kvo::ui::qt::base::UiQtBasePermission::SaveLogDataView));
    kvo::setPermissionSet(set.get());

    const kvo::LogDataWString data(L"sector 7 bad");
    LogDataDialog dialog(nullptr, data, L"title", nullptr);
    ASSERT_NE(dialog.getSaveButton(), nullptr);
    // Asks isHidden() because the dialog is never shown, and isVisible() would be false whatever
    // the right says.
    EXPECT_FALSE(dialog.getSaveButton()->isHidden());
    EXPECT_EQ(dialog.getSaveButton()->text(), "(dev) Save data...");

    set->setActive(false);
    // The change reaches the button through the event loop, so events have to run first. The
    // wait's own outcome is not looked at; the expectation after it decides.
    kvo::ui::test::processEventsUntil([&dialog] { return dialog.getSaveButton()->isHidden(); });
    EXPECT_TRUE(dialog.getSaveButton()->isHidden());
    set->setActive(true);
    kvo::ui::test::processEventsUntil([&dialog] { return !dialog.getSaveButton()->isHidden(); });
    EXPECT_FALSE(dialog.getSaveButton()->isHidden());
}

TEST(LogDataIcons, MessageBoxKindsFollowTheIconCodes)
{
    // Icon codes: 2 Exclamation, 3 Question; message-box kinds: 2 Question, 3 Exclamation.
    const int kinds[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {9, 4}};
    // Each pair is an icon code and the kind expected for it. The numbers do not simply carry
    // over: 2 gives 3, while 3 and 4 both give 4. So does 9, which stands for a code outside 0 to
    // 5.
    for (const auto& c : kinds)
        EXPECT_EQ(kvo::ui::qt::base::getMessageBoxKindOfIcon(c[0]), c[1]) << c[0];
}
