/*
 * Checks a dialog that edits a working copy of a record and writes it into the target on Ok or
 * Apply, while Cancel and Close leave the target alone. The first fixture builds the dialog
 * directly and plays the user through its buttons, its table and its working copy. The second
 * reaches it by a double click in a log view, which falls back to a plain data dialog when the
 * data has no view. Either way a TestViewFactory must be alive when the dialog is built, since it
 * supplies the view of a TestRecord.
 */
#include "kvo/ui/qt/base/parametertable/customizableviewdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"
#include "kvo/ui/qt/base/logviews/logdatadialog.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/base/parametertable/parametersetwidget.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/compat/q3table.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/parametertable/customizableviewsupport.h"
#include "tests/ui/qt/base/logviews/logtestsupport.h"
#include "tests/ui/qt/modalsteps.h"

using kvo::base::SmartItem;
using kvo::ui::qt::base::CustomizableViewDialog;
using kvo::ui::test::TestRecord;

namespace {

const kvo::base::WStringPath Key(L"base.CustomizableViewDialog", L".");

// The texts of the dialog's push buttons in layout order.
std::wstring buttonTexts(const QWidget& dialog)
{
    std::wstring texts;
    // The search covers all levels below the dialog, so a push button nested in the parameter
    // widget would show up too. The texts keep the ampersand of their shortcut, as in "&Close".
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!texts.empty())
            texts += L" ";
        texts += button->text().toStdWString();
    }
    return texts;
}

// The originators of the changes an Array reported.
struct ChangeRecorder
{
    void onChange(kvo::base::ArrayChange& change) { originators.push_back(change.getOriginator()); }
    std::vector<kvo::Iid> originators;
};

// Gives each test a fresh record with the name "first" and the count 5. The dialogs are locals of
// the test body, so they are gone before the target and the factory are.
class CustomizableViewDialogTest : public ::testing::Test
{
protected:
    std::unique_ptr<CustomizableViewDialog> open(bool readOnly, const std::wstring& title = L"Title",
                                                 const QSize& size = QSize(467, 377))
    {
        auto dialog = std::make_unique<CustomizableViewDialog>(m_target, readOnly, 2, title, size, nullptr, Key,
                                                               nullptr);
        // Shown without an event loop of its own, so the call returns and the test can press the
        // buttons itself.
        dialog->show();
        return dialog;
    }

    // Changes the copy as an editor would and waits until the dialog saw it.
    void changeCopy(CustomizableViewDialog& dialog, const std::wstring& name)
    {
        dialog.getWorkingCopy()->setWString(L"name", name, kvo::Iid());
        // The dialog may learn of the change only while events are handled; without the wait, a
        // check of the Apply button could still see the old state.
        kvo::ui::test::processEventsUntil([&] { return dialog.isDataChanged(); });
    }

    std::wstring targetName() { return m_target->getWString(L"name"); }

    kvo::test::TempDir m_temp;
    // Declared before m_target, so the factory is registered before the record exists and stays
    // registered until the record has been released.
    kvo::ui::test::TestViewFactory m_factory;
    SmartItem<kvo::base::Customizable> m_target{new TestRecord};
};

} // namespace

TEST_F(CustomizableViewDialogTest, ReadOnlyHasOnlyCloseAndTakesNoEdits)
{
    auto dialog = open(true);
    EXPECT_EQ(buttonTexts(*dialog), L"&Close");
    EXPECT_EQ(dialog->getWorkingCopy()->getWString(L"name"), L"first");
    // A read-only dialog has no Apply button at all, not merely a disabled one, so callers must
    // expect null here.
    EXPECT_EQ(dialog->getApplyButton(), nullptr);
    EXPECT_TRUE(dialog->getParameterSetWidget()->isReadOnly());
    kvo::ui::qt::base::ParameterSetTable& table = *dialog->getParameterSetWidget()->getTable();
    EXPECT_TRUE(table.isReadOnly());
    // Makes "name" the current row, which getCurrentRow() then hands to beginEdit.
    ASSERT_TRUE(table.setCurrentPath(kvo::base::WStringPath(L"name", L".")));
    // A null editor means that the table refused to open the cell. The value column is tried
    // because it is the one that an editable dialog would open.
    EXPECT_EQ(static_cast<kvo::ui::qt::Q3Table&>(table).beginEdit(table.getCurrentRow(), table.getValueColumn(), false),
              nullptr);
    // The single Close button plays the reject role, so closing takes the same way as Cancel and
    // writes nothing.
    dialog->getRejectButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(targetName(), L"first");
}

TEST_F(CustomizableViewDialogTest, EditableEnablesApplyOnlyOnceTheCopyChanges)
{
    auto dialog = open(false);
    EXPECT_EQ(buttonTexts(*dialog), L"&Ok &Cancel &Apply");
    EXPECT_FALSE(dialog->getParameterSetWidget()->getTable()->isReadOnly());
    ASSERT_NE(dialog->getApplyButton(), nullptr);
    // Showing the set changes nothing in the copy.
    QCoreApplication::processEvents();
    // Pending events have run by now, so a late change notice from building or showing the dialog
    // would have enabled the button.
    EXPECT_FALSE(dialog->getApplyButton()->isEnabled());
    changeCopy(*dialog, L"second");
    EXPECT_TRUE(dialog->getApplyButton()->isEnabled());
    EXPECT_EQ(targetName(), L"first") << "only the copy is edited";
}

TEST_F(CustomizableViewDialogTest, OkWritesTheCopyIntoTheTargetAndCancelDoesNot)
{
    for (bool ok : {true, false}) {
        // Each pass needs its own record, because the Ok pass leaves "second" in the target and
        // the Cancel pass expects "first".
        m_target = SmartItem<kvo::base::Customizable>(new TestRecord);
        auto dialog = open(false);
        ChangeRecorder recorder;
        // Attached after the dialog has opened, so changes made while it was being built are not
        // counted.
        m_target->addListener(&recorder, &ChangeRecorder::onChange);
        changeCopy(*dialog, L"second");
        (ok ? dialog->getAcceptButton() : dialog->getRejectButton())->click();
        EXPECT_FALSE(dialog->isVisible()) << ok;
        EXPECT_EQ(targetName(), ok ? L"second" : L"first") << ok;
        // Listeners hear of it: the change comes from the zero originator, not the silent one.
        EXPECT_EQ(recorder.originators.empty(), !ok) << ok;
        // After Cancel the list is empty and the loop does nothing; after Ok the check above has
        // made sure that there is at least one entry.
        for (const kvo::Iid& originator : recorder.originators)
            EXPECT_EQ(originator, kvo::Iid::null());
        // The target knows the recorder by its address, and the recorder ends with this pass, so
        // it has to be taken off first.
        m_target->removeListener(&recorder, &ChangeRecorder::onChange);
    }
}

TEST_F(CustomizableViewDialogTest, ApplyWritesTheCopyAndKeepsTheDialogOpen)
{
    auto dialog = open(false);
    changeCopy(*dialog, L"applied");
    dialog->getApplyButton()->click();
    // Applying makes copy and target agree again, and the dialog may need events to notice. The
    // button state below is meaningful only after that.
    kvo::ui::test::processEventsUntil([&] { return !dialog->isDataChanged(); });
    EXPECT_EQ(targetName(), L"applied");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->getApplyButton()->isEnabled());
}

TEST_F(CustomizableViewDialogTest, ARefusedFinishKeepsTheDialogOpen)
{
    auto dialog = open(false);
    kvo::ui::qt::base::ParameterSetTable& table = *dialog->getParameterSetWidget()->getTable();
    ASSERT_TRUE(table.setCurrentPath(kvo::base::WStringPath(L"count", L".")));
    // Kept from here on so that the editor opens in the row of "count", whose value the target
    // must still hold at the end.
    const int row = table.getCurrentRow();
    QWidget* editor = static_cast<kvo::ui::qt::Q3Table&>(table).beginEdit(row, table.getValueColumn(), false);
    ASSERT_NE(editor, nullptr);
    // The cell editor may be the line edit itself or a widget around one, so both are tried.
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = editor->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr) << editor->metaObject()->className();
    // Outside the parameter's range of 0 to 10.
    line->setText(QStringLiteral("99"));
    // Has to follow setText, which clears the modified flag; in the other order the text would
    // look untouched.
    line->setModified(true);   // as typing would
    // Must be in place before the click below: the message box blocks inside click() until this
    // step answers it.
    kvo::ui::test::ModalSteps steps({[](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(QMessageBox::Retry), nullptr);
        box->button(QMessageBox::Retry)->click();   // keep editing
    }});
    dialog->getAcceptButton()->click();
    // One finished step proves that the box did appear; without this check a dialog that stayed
    // open for another reason would pass.
    EXPECT_EQ(steps.done(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(table.isEditing());
    // The refused 99 never got as far as the target, which keeps its initial 5.
    EXPECT_EQ(m_target->getInt(L"count"), 5);
}

TEST_F(CustomizableViewDialogTest, AnEmptyTitleShowsTheSetsName)
{
    // The name comes from the parameter set that the view provides, not from the record. Each
    // dialog is a temporary and is gone at the end of its line.
    EXPECT_EQ(open(true, L"")->windowTitle(), QStringLiteral("Test record"));
    EXPECT_EQ(open(true, L"Properties")->windowTitle(), QStringLiteral("Properties"));
}

TEST_F(CustomizableViewDialogTest, OpensAtTheGivenSizeOrFitsItsContents)
{
    EXPECT_EQ(open(true, L"", QSize(467, 377))->size(), QSize(467, 377));
    // One negative side is enough to drop the given size: QSize(467, -1) yields the size hint, not
    // a width of 467 with a fitted height.
    for (const QSize& fit : {QSize(-1, -1), QSize(467, -1), QSize(-1, 377)}) {
        auto dialog = open(true, L"", fit);
        EXPECT_EQ(dialog->size(), dialog->sizeHint()) << fit.width() << "x" << fit.height();
    }
}

TEST_F(CustomizableViewDialogTest, ARecordWithoutViewIsRefused)
{
    // A plain Structured gets no view although the factory is registered, and the constructor
    // reports that by throwing.
    const SmartItem<kvo::base::Customizable> plain(new kvo::base::Structured);
    EXPECT_THROW(CustomizableViewDialog(plain, true, 2, L"", QSize(-1, -1), nullptr, Key, nullptr), kvo::Exception);
}

namespace {

// A log view whose item carries the given data, its "Data" opened by a double click.
class ShowDataTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed. Dialogs that have a parent are left to it, as those
    // of m_view go with the view.
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QDialog") && !widget->parent())
                delete widget;
    }

    void openData(kvo::LogDataBase* data)
    {
        m_history->addItem(kvo::ui::test::makeItem(kvo::ui::test::DiskFull, kvo::LogType::Warning, L"", data),
                           kvo::Iid::null());
        m_view.setLogSequence(m_history);
        // Row 0 is the item just added as long as the history held none before, so a test that
        // calls openData twice must replace m_history in between.
        const QModelIndex marker = m_view.model()->index(0, 2);
        m_view.selectionModel()->select(marker, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Emitting the signal runs the connected handlers without a real mouse event. The row is
        // selected first, so a handler finds the same state as after a user's double click.
        emit m_view.doubleClicked(marker);
    }

    kvo::base::LogDataArray* recordData()
    {
        return new kvo::base::LogDataArray(SmartItem<kvo::base::Array>(new TestRecord));
    }

    kvo::test::TempDir m_temp;
    kvo::ui::test::LogPermissions m_permissions{true};
    SmartItem<kvo::base::LogHistory> m_history{new kvo::base::LogHistory(10)};
    // Declared last and so destroyed first, while the history it shows still exists.
    kvo::ui::qt::base::LogHistoryTreeView m_view{nullptr};
};

} // namespace

TEST_F(ShowDataTest, ARecordWithAViewOpensReadOnlyPropertiesWithoutWaiting)
{
    // The fixture registers no factory of its own, so each test decides whether records have a
    // view.
    kvo::ui::test::TestViewFactory factory;
    openData(recordData());
    // Back here while the dialog is open: it was not run modally.
    auto* dialog = m_view.findChild<CustomizableViewDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(dialog->size(), QSize(467, 377));
    EXPECT_EQ(buttonTexts(*dialog), L"&Close");
    EXPECT_TRUE(dialog->getParameterSetWidget()->isReadOnly());
    EXPECT_EQ(dialog->getParameterSetWidget()->getTable()->getExpansionLevel(), 2);
    EXPECT_EQ(dialog->getWorkingCopy()->getWString(L"name"), L"first");
    // The data dialog is the fallback and must not open beside the properties.
    EXPECT_EQ(m_view.findChildren<kvo::ui::qt::base::LogDataDialog*>().size(), 0);
    // Closing only hides it; the view still owns it.
    dialog->getRejectButton()->click();
    EXPECT_EQ(m_view.findChild<CustomizableViewDialog*>(), dialog);
}

TEST_F(ShowDataTest, WithoutAViewTheDataDialogOpens)
{
    // Each case lacks one half of what the properties dialog needs: first a record without a
    // registered factory, then a factory with a plain array instead of a record.
    const struct
    {
        bool factory;
        bool record;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // Scoped to one pass, so the factory is unregistered again at its end.
        std::unique_ptr<kvo::ui::test::TestViewFactory> factory;
        if (c.factory)
            factory = std::make_unique<kvo::ui::test::TestViewFactory>();
        SmartItem<kvo::base::Array> plain(new kvo::base::Array);
        plain->addWString(L"name", L"first", kvo::Iid::none());
        openData(c.record ? recordData() : new kvo::base::LogDataArray(plain));
        EXPECT_EQ(m_view.findChild<CustomizableViewDialog*>(), nullptr) << c.factory;
        EXPECT_EQ(m_view.findChildren<kvo::ui::qt::base::LogDataDialog*>().size(), 1) << c.factory;
        // Without this the next pass would find two data dialogs and fail its count of one.
        for (auto* dialog : m_view.findChildren<kvo::ui::qt::base::LogDataDialog*>())
            delete dialog;
        // A new history puts the next item at row 0 again, where openData looks for it.
        m_history = SmartItem<kvo::base::LogHistory>(new kvo::base::LogHistory(10));
    }
}
