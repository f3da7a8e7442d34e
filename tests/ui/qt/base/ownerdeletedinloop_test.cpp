// The owners of the framework's modal dialogs deleted from inside the dialog's own loop: the
// table of a cell's question or browse dialog, its window, the owner of a log box, the log view
// whose "Data" action asks for a program, the log box under its save warning. Whatever ran the loop touches nothing of them afterwards; the
// sanitizers see to the rest.
#include "tests/base/transitiontestsupport.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"
#include "tests/ui/qt/base/parametertable/parametertabletestsupport.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kvo/base/logs/messageboxdata.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/parameters/text/windowsdirectoryparameter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/os/windowspath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/base/parametertable/parameteritemcombobox.h"
#include "kvo/ui/qt/listboxes/listbox.h"
#include "kvo/ui/qt/widgets/buttons.h"

using kvo::base::Array;
using kvo::base::MessageKind;
using kvo::base::SmartItem;
using kvo::ui::qt::base::LogMessageBox;
using kvo::ui::test::ModalSteps;
using kvo::ui::test::ParameterTableWindow;
using kvo::ui::test::PickyText;
using kvo::ui::test::processEventsUntil;

namespace {

// Deletes the owner from inside the dialog's loop; the dialog goes with it.
ModalSteps::Step deleteOwner(const QPointer<QWidget>& owner)
{
    return [owner](QWidget* modal) {
        ASSERT_FALSE(owner.isNull());
        const QPointer<QWidget> dialog(modal);
        delete owner.data();
        EXPECT_TRUE(dialog.isNull()) << "the dialog outlived its owner";
        if (dialog)
            kvo::ui::test::closeModal(dialog);
    };
}

class OwnerDeletedInLoop : public kvo::test::BaseLibraryTest
{
protected:
    // A table with a refusing text typed into, a refusing text with a list, and the three browse
    // cells.
    enum Row { Typed, Listed, Folder, SaveFile, OpenFile };

    static void fill(ParameterTableWindow& w)
    {
        std::filesystem::create_directories(w.dir().systemRoot() + "/docs");
        std::ofstream(w.dir().systemRoot() + "/docs/a.txt") << "a";
        SmartItem<Array> list(new Array);
        list->addWString(L"ok", L"ok", kvo::Iid::none());
        list->addWString(L"x", L"x", kvo::Iid::none());
        // Cancel reverts, Retry keeps editing, Ok writes anyway, which raises.
        MessageKind kind;
        kind.set(2, 6, 1);
        w.add(new PickyText(L"typed", kind, true));
        w.add(new PickyText(L"listed", kind, true, list));
        w.add(new kvo::base::WindowsDirectoryParameter(L"folder", L"folder", true, true, L"", L"", L"", L"Pick", 1,
                                                       kvo::os::WindowsPath(L"C:\\docs")));
        const kvo::base::FileFilter filter(L"Text", L"*.txt");
        for (const bool mustExist : {false, true})
            w.add(new kvo::base::WindowsFileParameter(mustExist ? L"openFile" : L"saveFile", L"file", true, true, L"",
                                                      L"", L"", 1, 0, L"Pick", filter, 0, mustExist, false, false,
                                                      true, kvo::os::WindowsPath(L"C:\\docs\\a.txt")));
        w.show();
    }

    static void browse(ParameterTableWindow& w, Row row)
    {
        auto& table = w.table();
        table.setCurrentCell(row, table.getValueColumn());
        table.edit(table.model()->index(row, table.getValueColumn()));
        kvo::ui::qt::CompositeEdit* editor = w.compositeEditor();
        ASSERT_NE(editor, nullptr);
        editor->getBrowseButton()->click();
    }

    static void chooseInCombo(ParameterTableWindow& w)
    {
        auto& table = w.table();
        table.setCurrentCell(Listed, table.getValueColumn());
        table.edit(table.model()->index(Listed, table.getValueColumn()));
        auto* combo = dynamic_cast<kvo::ui::qt::base::ParameterItemComboBox*>(table.cellEditor());
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(processEventsUntil([&] { return combo->getListBox()->isVisible(); }));
        combo->getListBox()->setCurrentRow(1);
        // The list hides on the key, and its hiding ends the edit.
        QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo->getListBox(), &shortcut);
    }

    kvo::test::TempDir m_temp;
    kvo::ui::test::LogPermissions m_permissions{false};
};

} // namespace

TEST_F(OwnerDeletedInLoop, NothingOfTheOwnerIsUsedAfterTheLoop)
{
    enum Deleted { Table, Window };
    enum Run { Question, ComboQuestion, Refusal, Browse };
    const struct
    {
        const char* name;
        Deleted deleted;
        Run run;
        Row row;
        int stepsBefore;   // dialogs answered before the one whose owner goes
    } tableCases[] = {
        {"question, table deleted", Table, Question, Typed, 0},
        {"question, window deleted", Window, Question, Typed, 0},
        {"combo question", Table, ComboQuestion, Listed, 0},
        {"refusal after writing anyway", Table, Refusal, Typed, 1},
        {"folder dialog", Table, Browse, Folder, 0},
        {"save dialog", Table, Browse, SaveFile, 0},
        {"open dialog", Table, Browse, OpenFile, 0},
    };
    for (const auto& c : tableCases) {
        SCOPED_TRACE(c.name);
        ParameterTableWindow w;
        fill(w);
        const QPointer<QWidget> owner(c.deleted == Table ? static_cast<QWidget*>(w.tablePointer()) : w.windowPointer());
        std::vector<ModalSteps::Step> steps;
        if (c.stepsBefore > 0)
            steps.push_back(kvo::ui::test::clickButton(QMessageBox::Ok));
        steps.push_back(deleteOwner(owner));
        ModalSteps answers(steps);
        switch (c.run) {
        case Question:
        case Refusal:
            ASSERT_NE(w.typeInto(c.row, L'x'), nullptr);
            w.keyToEditor(Qt::Key_Return);
            break;
        case ComboQuestion:
            chooseInCombo(w);
            break;
        case Browse:
            browse(w, c.row);
            break;
        }
        for (int round = 0; round < 200 && owner; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        EXPECT_TRUE(owner.isNull());
        EXPECT_EQ(answers.done(), steps.size());
        EXPECT_EQ(w.tablePointer(), nullptr);
        // Nothing was written.
        EXPECT_EQ(w.values().getWString(c.row == Listed ? L"listed" : L"typed"), L"ok");
        // What the loop left to be deleted later goes too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The owner of a log box.
    {
        SCOPED_TRACE("log message box");
        QPointer<QWidget> owner(new QWidget);
        owner->show();
        ModalSteps answers({deleteOwner(owner)});
        const kvo::LogItem item = kvo::ui::test::makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error);
        EXPECT_EQ(LogMessageBox::show(nullptr, L"Error", item, 1, 0, 1, true, owner), 0);
        EXPECT_EQ(answers.done(), 1u);
        EXPECT_TRUE(owner.isNull());
    }

    // A log view whose "Data" action asks for the program of a stack trace.
    {
        SCOPED_TRACE("log view data action");
        m_permissions.grantDetails(true);
        const SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(10));
        const std::wstring trace = L"Crash in program D\nStack trace:\n0x0000000000001234 program.exe\n";
        history->addItem(kvo::ui::test::makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error, trace),
                         kvo::Iid::null());
        auto* view = new kvo::ui::qt::base::LogHistoryTreeView(nullptr);
        const QPointer<QWidget> owner(view);
        view->setLogSequence(history);
        const QModelIndex marker = view->model()->index(0, 2);
        view->selectionModel()->select(marker, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ModalSteps answers({deleteOwner(owner)});
        emit view->doubleClicked(marker);
        EXPECT_EQ(answers.done(), 1u);
        EXPECT_TRUE(owner.isNull());
        // Nothing else opens for the item of a view that is gone.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window)) << window->objectName().toStdString();
        m_permissions.grantDetails(false);
    }

    // The log box itself, under the warning that its log could not be saved.
    {
        SCOPED_TRACE("log view save warning");
        // A folder holds the name the log is saved under: the save fails.
        std::filesystem::create_directories(m_temp.systemRoot() + "/docs/taken.log");
        QPointer<QWidget> box;
        ModalSteps answers({[&box](QWidget* modal) {
                                box = qobject_cast<LogMessageBox*>(modal);
                                ASSERT_FALSE(box.isNull());
                                static_cast<LogMessageBox*>(box.data())->getSaveLogButton()->click();
                                // Gone with the warning; nothing is left to close.
                                EXPECT_TRUE(box.isNull());
                            },
                            kvo::ui::test::chooseFile(L"C:\\docs\\taken"),
                            [&box](QWidget* modal) {
                                ASSERT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
                                deleteOwner(box)(modal);
                            }});
        const kvo::LogItem item = kvo::ui::test::makeItem(kvo::ui::test::DiskFull, kvo::LogType::Error);
        EXPECT_EQ(LogMessageBox::show(nullptr, L"Error", item, 1, 0, 1, true, nullptr), 0);
        EXPECT_EQ(answers.done(), 3u);
    }
}
