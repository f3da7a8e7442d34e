/*
 * Runs the item action controllers against real selection models, item models and the process-wide
 * clipboard data. A recording subclass logs what the overridden checks and operations are handed,
 * and a fixture builds the chain of controller, selection model and item model with three rows.
 * The tests call operations or change the selection, then compare the log, the emitted signals or
 * guarded pointers to deleted objects. A selection change only schedules a check, so a test that
 * needs its result has to run the event loop first.
 */
#include "tests/ui/qt/itemviews/itemviewtestsupport.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/exception.h"
#include "kvo/ui/qt/actions/clipboard.h"
#include "kvo/ui/qt/itemviews/modularstandarditemactioncontroller.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvo::Identifiable;
using kvo::ui::qt::ClipboardData;
using kvo::ui::qt::ModularStandardItemActionController;
using kvo::ui::qt::ModularStandardItemModel;
using kvo::ui::qt::ModularStandardItemSelectionModel;
using kvo::ui::qt::StandardItemActionController;
using kvo::ui::qt::StandardItemSelectionModel;
using kvo::ui::qt::TriState;
using kvo::ui::test::RecordingSegment;
using kvo::ui::test::RowObject;
using kvo::ui::test::rowCells;

namespace {

// Records what the redirected operations receive: the operation, the number of indexes and
// whether the data is the process-wide clipboard data.
class RecordingController : public ModularStandardItemActionController
{
public:
    // The default of 2 is the answer the base class gives for an unsupported operation, so a
    // recorder built without an argument reports renaming as unsupported.
    explicit RecordingController(TriState rename = 2) : ModularStandardItemActionController(nullptr), m_rename(rename)
    {
    }

    using ModularStandardItemActionController::canPasteAsReference;
    using ModularStandardItemActionController::canPasteAsValue;
    using ModularStandardItemActionController::canPasteDefault;
    using ModularStandardItemActionController::canRename;
    using ModularStandardItemActionController::copyItems;
    using ModularStandardItemActionController::pasteAsReference;
    using ModularStandardItemActionController::pasteAsValue;
    using ModularStandardItemActionController::pasteDefault;

    TriState canCutItems(const QModelIndexList& indexes) override
    {
        // The delayed check asks this method once per run, so the counter tells how many checks
        // ran, and the size below tells which selection the last one saw.
        ++cutChecks;
        lastCheckedCount = indexes.size();
        return record("canCutItems", indexes, 1);
    }
    // Copying and pasting as value answer 0 while the other overridden checks answer 1. A public
    // check that reached the wrong method could therefore show up in the returned state as well as
    // in the log.
    TriState canCopyItems(const QModelIndexList& indexes) override { return record("canCopyItems", indexes, 0); }
    TriState canDeleteItems(const QModelIndexList& indexes) override { return record("canDeleteItems", indexes, 1); }
    TriState canPasteDefault(const kvo::base::TransferableData& data) override { return record("canPasteDefault", data, 1); }
    TriState canPasteAsValue(const kvo::base::TransferableData& data) override { return record("canPasteAsValue", data, 0); }
    TriState canPasteAsReference(const kvo::base::TransferableData& data) override
    {
        return record("canPasteAsReference", data, 1);
    }
    void cutItems(const QModelIndexList& indexes) override { record("cutItems", indexes, 0); }
    void copyItems(const QModelIndexList& indexes, kvo::base::TransferableData& data) override
    {
        // Gives two log entries because this operation takes two arguments. Copying three cells to
        // the clipboard data logs "copyItems 3" and then "copyItems clipboard", in that order.
        record("copyItems", indexes, 0);
        record("copyItems", data, 0);
    }
    void deleteItems(const QModelIndexList& indexes) override { record("deleteItems", indexes, 0); }
    void pasteDefault(const kvo::base::TransferableData& data) override { record("pasteDefault", data, 0); }
    void pasteAsValue(const kvo::base::TransferableData& data) override { record("pasteAsValue", data, 0); }
    void pasteAsReference(const kvo::base::TransferableData& data) override { record("pasteAsReference", data, 0); }
    // Ignores its argument and logs nothing: the test picks the answer through the constructor,
    // and the log stays free of rename checks.
    TriState canRename(const std::list<const Identifiable*>&) override { return m_rename; }

    std::vector<std::string> calls;
    int cutChecks = 0;
    // Starts at -1, which no list can have as its size, so "never checked" differs from a check of
    // an empty selection, which leaves 0.
    int lastCheckedCount = -1;

private:
    // Hands the answer straight back, so that a check can log and answer in one statement.
    // Operations without a result pass 0 and drop the return value.
    TriState record(const char* name, const QModelIndexList& indexes, TriState answer)
    {
        calls.push_back(std::string(name) + " " + std::to_string(indexes.size()));
        return answer;
    }
    TriState record(const char* name, const kvo::base::TransferableData& data, TriState answer)
    {
        // Compares addresses, not contents: another object with equal data is logged as "other".
        // The cast brings the clipboard data to the base type first, so that both sides point to
        // the same kind of object.
        const bool clipboard = &data == static_cast<kvo::base::TransferableData*>(&ClipboardData::getInstance());
        calls.push_back(std::string(name) + (clipboard ? " clipboard" : " other"));
        return answer;
    }

    TriState m_rename;
};

// A controller over a modular model with rows A, B and C and three columns.
template <class Controller>
class ControllerFixture
{
public:
    // Takes ownership of the controller, which must come from new. Inside the body the name means
    // the parameter, which holds the same pointer as the member.
    explicit ControllerFixture(Controller* controller) : owner(controller), controller(controller)
    {
        // Neither the model nor the selection model below is deleted here. The controller takes
        // over the selection model, and that takes over the model, so deleting the controller ends
        // the whole chain.
        model = new ModularStandardItemModel(nullptr, 0);
        // Position 99 lies past the end on each call, as there are at most two segments by then.
        // Each call still adds a column, which is why a full row counts three cells in the tests.
        for (const wchar_t* name : {L"First", L"Second", L"Third"})
            model->insertSegment(99, new RecordingSegment(name));
        for (const RowObject* object : {&a, &b, &c})
            model->appendRow(object);
        selection = new ModularStandardItemSelectionModel(model, nullptr);
        controller->setStandardItemSelectionModel(selection);
    }

    void select(const QModelIndexList& indexes)
    {
        // Clearing first makes the given cells replace the earlier selection. They are then added
        // one at a time, so they may lie in different rows, and an empty list leaves nothing
        // selected.
        selection->clearSelection();
        for (const QModelIndex& index : indexes)
            selection->select(index, QItemSelectionModel::Select);
    }

    // These rows are declared before the owner, so they are destroyed after it and outlive the
    // model that was given pointers to them. B and C share a class number and A has another, which
    // the tests of the selected item rely on.
    RowObject a{L"A", 0x7F0001}, b{L"B", 0x7F0002}, c{L"C", 0x7F0002};
    std::unique_ptr<Controller> owner;
    Controller* controller;
    // Guarded pointers, because the controller's chain owns both objects: they turn null when the
    // chain is deleted.
    QPointer<ModularStandardItemModel> model;
    QPointer<ModularStandardItemSelectionModel> selection;
};

// Processes events until no delayed check is pending.
void runPendingCheck(const StandardItemActionController& controller)
{
    // One pass may come before the check is due, hence the loop. A pass ends early when no event
    // waits and is held to about 5 milliseconds otherwise. The round limit keeps a check that
    // never runs from hanging the test.
    for (int round = 0; round < 100000 && controller.isCheckPending(); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // A failed ASSERT leaves only this helper; the calling test goes on to its own expectations.
    ASSERT_FALSE(controller.isCheckPending());
}

} // namespace

TEST(StandardItemActionController, OperationsActOnTheSelectionAndTheClipboardData)
{
    auto* controller = new RecordingController;
    ControllerFixture<RecordingController> fixture(controller);
    // Row B has three cells, which is where the 3 in the expected entries below comes from.
    fixture.select(rowCells(fixture.model->index(1, 0)));
    // Operations without a result are wrapped to return -1, which the recorder never answers, so
    // one table serves both kinds. canUndo and canSelectAll have no override in the recorder, so
    // they log nothing and answer 2. Calling copyItems with an empty list logs 0 and not 3: the
    // list is passed on as it is and the selection does not stand in for it.
    const struct
    {
        std::function<TriState()> operation;
        std::vector<std::string> calls;
        TriState answer;
    } cases[] = {
        {[&] { return controller->canCut(); }, {"canCutItems 3"}, 1},
        {[&] { return controller->canCopy(); }, {"canCopyItems 3"}, 0},
        {[&] { return controller->canDelete(); }, {"canDeleteItems 3"}, 1},
        {[&] { return controller->canPasteDefault(); }, {"canPasteDefault clipboard"}, 1},
        {[&] { return controller->canPasteAsValue(); }, {"canPasteAsValue clipboard"}, 0},
        {[&] { return controller->canPasteAsReference(); }, {"canPasteAsReference clipboard"}, 1},
        {[&] { return controller->canUndo(); }, {}, 2},
        {[&] { return controller->canSelectAll(); }, {}, 2},
        {[&] { controller->cut(); return -1; }, {"cutItems 3"}, -1},
        {[&] { controller->copy(); return -1; }, {"copyItems 3", "copyItems clipboard"}, -1},
        {[&] { controller->copyItems(QModelIndexList{}); return -1; }, {"copyItems 0", "copyItems clipboard"}, -1},
        {[&] { controller->del(); return -1; }, {"deleteItems 3"}, -1},
        {[&] { controller->pasteDefault(); return -1; }, {"pasteDefault clipboard"}, -1},
        {[&] { controller->pasteAsValue(); return -1; }, {"pasteAsValue clipboard"}, -1},
        {[&] { controller->pasteAsReference(); return -1; }, {"pasteAsReference clipboard"}, -1},
    };
    for (const auto& c : cases) {
        // Leaves only the entries of this one operation to compare. The loop processes no events
        // itself, so the check that the selection scheduled does not add its own entries.
        controller->calls.clear();
        EXPECT_EQ(c.operation(), c.answer);
        EXPECT_EQ(controller->calls, c.calls);
    }
}

TEST(StandardItemActionController, EveryOperationIsUnsupportedUntilOverridden)
{
    StandardItemActionController controller(nullptr);
    auto* model = new ModularStandardItemModel(nullptr, 0);
    // With a selection model attached, the answers of 2 below come from the missing overrides and
    // not from a missing selection.
    controller.setStandardItemSelectionModel(new StandardItemSelectionModel(model, nullptr));
    for (TriState state : {controller.canCut(), controller.canCopy(), controller.canDelete(),
                           controller.canPasteDefault(), controller.canPasteAsValue(),
                           controller.canPasteAsReference()})
        EXPECT_EQ(state, 2);
    // An operation nobody overrides returns quietly. Renaming in the modular controller differs:
    // it throws, as a later test shows.
    EXPECT_NO_THROW(controller.cut());
    EXPECT_NO_THROW(controller.pasteDefault());
    // The pixmap needs a real size, because an icon made from a null pixmap is null itself and the
    // check below would fail.
    const QPixmap picture(4, 4);
    controller.setDragDropIcon(QIcon(picture));
    EXPECT_FALSE(controller.getDragDropIcon().isNull());
}

TEST(StandardItemActionController, BurstOfSelectionChangesGivesOneDelayedCheck)
{
    auto* controller = new RecordingController;
    ControllerFixture<RecordingController> fixture(controller);
    // Building the fixture attaches the selection model, and that alone must not run the check on
    // the spot.
    EXPECT_EQ(controller->cutChecks, 0);
    fixture.selection->select(fixture.model->index(0, 0), QItemSelectionModel::Select);
    fixture.selection->select(fixture.model->index(1, 0), QItemSelectionModel::Select);
    fixture.selection->select(fixture.model->index(2, 0), QItemSelectionModel::Select);
    // Three separate changes have been made by now. They must share the one pending check, and
    // none of them may run it directly.
    EXPECT_TRUE(controller->isCheckPending());
    EXPECT_EQ(controller->cutChecks, 0) << "the check waits";
    runPendingCheck(*controller);
    EXPECT_EQ(controller->cutChecks, 1);
    EXPECT_EQ(controller->lastCheckedCount, 3) << "the selection of the moment of the check";
    // Gives a second queued check the chance to run. The counter staying at 1 shows that the burst
    // left nothing behind.
    QApplication::processEvents();
    EXPECT_EQ(controller->cutChecks, 1);

    // The next change schedules the next check.
    fixture.selection->clearSelection();
    EXPECT_TRUE(controller->isCheckPending());
    runPendingCheck(*controller);
    EXPECT_EQ(controller->cutChecks, 2);
    EXPECT_EQ(controller->lastCheckedCount, 0);
}

TEST(StandardItemActionController, ReadOnlyReachesTheModelAndReportsEveryState)
{
    StandardItemActionController controller(nullptr);
    auto* model = new ModularStandardItemModel(nullptr, 0);
    model->insertSegment(0, new RecordingSegment(L"Only"));
    controller.setStandardItemSelectionModel(new StandardItemSelectionModel(model, nullptr));
    // The nine state signals have the same signature, so one loop can watch them all. The position
    // in this list is also the position of the signal's reports below.
    const std::vector<void (StandardItemActionController::*)(bool)> stateSignals = {
        &StandardItemActionController::undoEnabled,          &StandardItemActionController::redoEnabled,
        &StandardItemActionController::cutEnabled,           &StandardItemActionController::copyEnabled,
        &StandardItemActionController::deleteEnabled,        &StandardItemActionController::selectAllEnabled,
        &StandardItemActionController::pasteDefaultEnabled,  &StandardItemActionController::pasteAsValueEnabled,
        &StandardItemActionController::pasteAsReferenceEnabled,
    };
    std::vector<std::vector<bool>> reports(stateSignals.size());
    // Connected only after the selection model is set, so that whatever attaching may emit is not
    // counted. The index is captured by value, since the loop changes it while each connection
    // needs its own.
    for (size_t index = 0; index < stateSignals.size(); ++index)
        QObject::connect(&controller, stateSignals[index], [&reports, index](bool state) { reports[index].push_back(state); });
    controller.setReadOnly(true);
    EXPECT_TRUE(model->isReadOnly());
    EXPECT_TRUE(model->getSegment(0)->isReadOnly());
    // Expects exactly one false per signal, so a signal that stays silent, fires twice or reports
    // true fails. The operations are unsupported here, and as the signal carries only a bool, that
    // state is reported as disabled too.
    for (size_t index = 0; index < reports.size(); ++index)
        EXPECT_EQ(reports[index], std::vector<bool>{false}) << index;

    // A new selection model's model takes the controller's state.
    auto* second = new ModularStandardItemModel(nullptr, 0);
    controller.setStandardItemSelectionModel(new StandardItemSelectionModel(second, nullptr));
    EXPECT_TRUE(second->isReadOnly());
}

TEST(StandardItemActionController, NewSelectionModelReplacesAndDeletesTheOldOne)
{
    StandardItemActionController controller(nullptr);
    QPointer<ModularStandardItemModel> firstModel = new ModularStandardItemModel(nullptr, 0);
    firstModel->appendRow(new QStandardItem("row"));
    QPointer<StandardItemSelectionModel> first = new StandardItemSelectionModel(firstModel, nullptr);
    int aboutToBeSet = 0;
    int set = 0;
    QObject::connect(&controller, &StandardItemActionController::standardItemSelectionModelAboutToBeSet,
                     [&aboutToBeSet]() { ++aboutToBeSet; });
    QObject::connect(&controller, &StandardItemActionController::standardItemSelectionModelSet, [&set]() { ++set; });
    // Setting the same selection model twice announces it both times, hence the counts of 2. The
    // second call must not treat the model it already holds as an old one and delete it, because
    // the test goes on using it.
    controller.setStandardItemSelectionModel(first);
    controller.setStandardItemSelectionModel(first);
    EXPECT_EQ(controller.getStandardItemSelectionModel(), first.data());
    EXPECT_EQ(aboutToBeSet, 2);
    EXPECT_EQ(set, 2);
    // Leaves a check pending while the selection model is replaced below. Running it afterwards
    // shows that the check copes with its selection model having been deleted in between.
    first->select(firstModel->index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(controller.isCheckPending());

    auto* second = new StandardItemSelectionModel(new ModularStandardItemModel(nullptr, 0), nullptr);
    controller.setStandardItemSelectionModel(second);
    // The deleted selection model takes its item model with it, so one replacement clears both
    // guarded pointers.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstModel.isNull());
    runPendingCheck(controller);

    // The null argument throws, yet the previous selection model is gone afterwards. From then on
    // getSelectedIndexes throws, while state checks and setReadOnly still work.
    EXPECT_THROW(controller.setStandardItemSelectionModel(nullptr), kvo::FatalException);
    EXPECT_FALSE(controller.hasStandardItemSelectionModel());
    EXPECT_THROW(controller.getSelectedIndexes(), kvo::FatalException);
    // State checks see an empty selection without a selection model.
    EXPECT_EQ(controller.canCut(), 2);
    EXPECT_NO_THROW(controller.setReadOnly(false));
}

TEST(ModularStandardItemActionController, SelectedItemIsTheObjectOfTheOneSelectedRow)
{
    auto* controller = new ModularStandardItemActionController(nullptr);
    ControllerFixture<ModularStandardItemActionController> fixture(controller);
    const QModelIndex rowB = fixture.model->index(1, 0);
    // A class number of 0 puts no condition on the object. B was built with 0x7F0002, so asking
    // for that number finds it even from the single cell in column 2, while 0x7F0001 gives null
    // although the row is selected. Cells from two rows give null as well, since no single row is
    // meant.
    const struct
    {
        const char* name;
        QModelIndexList selection;
        int classUid;
        const Identifiable* expected;
    } cases[] = {
        {"three cells of one row", rowCells(rowB), 0, &fixture.b},
        {"one cell, its class", {rowB.sibling(1, 2)}, 0x7F0002, &fixture.b},
        {"another class", rowCells(rowB), 0x7F0001, nullptr},
        {"cells of two rows", {rowB, fixture.model->index(2, 1)}, 0, nullptr},
        {"nothing", {}, 0, nullptr},
    };
    for (const auto& c : cases) {
        fixture.select(c.selection);
        EXPECT_EQ(controller->getSelectedItem(c.classUid), c.expected) << c.name;
    }
}

TEST(ModularStandardItemActionController, RenameStateIsReportedWhenItChangesOrIsForced)
{
    // The expected lists show that a new controller counts 2 as already reported: 2 is silent
    // unless forced, while 0 and 1 are changes and are reported without force. The signal carries
    // a bool, so 0 and 2 both arrive as false and only 1 as true.
    const struct
    {
        TriState canRename;
        bool force;
        std::vector<bool> emitted;
    } cases[] = {
        {2, false, {}},
        {2, true, {false}},
        {0, false, {false}},
        {1, false, {true}},
        {1, true, {true}},
    };
    for (const auto& c : cases) {
        // A new controller for each case starts from the same last reported state. It has no
        // selection model, so checkActionStates has to work without one.
        RecordingController controller(c.canRename);
        std::vector<bool> emitted;
        QObject::connect(&controller, &ModularStandardItemActionController::renameEnabled,
                         [&emitted](bool state) { emitted.push_back(state); });
        controller.checkActionStates(c.force);
        EXPECT_EQ(emitted, c.emitted) << c.canRename << " " << c.force;
        // The same state again, not forced, is not reported.
        emitted.clear();
        // The first call must have stored the state it reported. Otherwise 0 or 1 would count as a
        // change once more.
        controller.checkActionStates(false);
        EXPECT_TRUE(emitted.empty()) << c.canRename << " " << c.force;
    }
}

TEST(ModularStandardItemActionController, RenameWithoutAnOverrideThrows)
{
    auto* controller = new ModularStandardItemActionController(nullptr);
    ControllerFixture<ModularStandardItemActionController> fixture(controller);
    fixture.select(rowCells(fixture.model->index(0, 0)));
    // Asking is harmless and answers 2; only carrying out the rename throws.
    EXPECT_EQ(controller->canRename(controller->getSelectedIndexes()), 2);
    try {
        controller->rename();
        // Reached only if rename() returns. It records a failure without leaving the test, so the
        // last check still runs.
        ADD_FAILURE() << "no exception";
    } catch (const kvo::Exception& e) {
        // An ASSERT, because the lines below dereference the message.
        ASSERT_NE(e.getMessage(), nullptr);
        EXPECT_EQ(e.getMessage()->number, 18);
        EXPECT_EQ(e.getMessage()->ns->id, 10);
        // The literal is split after the escape because a hex escape runs on through any hex
        // digits that follow it.
        EXPECT_EQ(e.getMessage()->text, std::wstring(L"\xE000" L"(dev) Function must be implemented by a subclass"));
        EXPECT_EQ(e.getImportance(), 50);
        EXPECT_EQ(e.getType(), 6);
        // Names, file and line are compared literally, so a change to what the exception carries
        // needs the same change here.
        EXPECT_EQ(std::string(e.getFunction()->name), "FNC_rename");
        EXPECT_EQ(std::string(e.getClass()->name), "CLS_ModularStandardItemActionController");
        EXPECT_EQ(std::string(e.getFile()), "kvo/ui/qt/modularstandarditemactioncontroller");
        EXPECT_EQ(e.getLine(), 122);
    }
    // The overload with indexes throws even for an empty list: having nothing to rename does not
    // turn the call into a quiet no-op.
    EXPECT_THROW(controller->rename(QModelIndexList{}), kvo::Exception);
}

TEST(ModularStandardItemActionController, PlainSelectionModelIsAFatalCastError)
{
    ModularStandardItemActionController controller(nullptr);
    // The setter takes any StandardItemSelectionModel, so attaching a plain one succeeds. The
    // wrong type shows only when a method needs the modular one, and getSelectedItem then throws
    // instead of returning null.
    controller.setStandardItemSelectionModel(
        new StandardItemSelectionModel(new ModularStandardItemModel(nullptr, 0), nullptr));
    EXPECT_THROW(controller.getModularStandardItemSelectionModel(), kvo::FatalException);
    EXPECT_THROW(controller.getSelectedItem(0), kvo::FatalException);
}
