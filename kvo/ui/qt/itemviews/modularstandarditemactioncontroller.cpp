/*
 * Turns the selected cells into the objects behind their rows and decides from those whether
 * renaming is possible. canRename and rename each pass from indexes to an object list, and the
 * list forms hold the actual decision and action, so a subclass has to override those two
 * together. checkActionStates remembers the last rename state, which keeps repeated calls from
 * signalling again unless forced.
 */
#include "kvo/ui/qt/itemviews/modularstandarditemactioncontroller.h"

#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

namespace {

// Log readers know this failure by the source and line it has always been reported at.
const char* const ReportedSource = "kvo/ui/qt/modularstandarditemactioncontroller";
constexpr int ReportedRenameLine = 122;

} // namespace

ModularStandardItemActionController::ModularStandardItemActionController(QObject* parent)
    : StandardItemActionController(parent)
{
}

ModularStandardItemActionController::~ModularStandardItemActionController() = default;

ModularStandardItemSelectionModel& ModularStandardItemActionController::getModularStandardItemSelectionModel() const
{
    // The pointer is dereferenced, so a selection model has to be set; checkActionStates asks for
    // one before it takes this path.
    return Cast::dynamicReferenceCast<ModularStandardItemSelectionModel>(*getStandardItemSelectionModel());
}

std::list<const Identifiable*> ModularStandardItemActionController::getRowObjects(
    const QModelIndexList& modelIndexList) const
{
    auto& model = Cast::dynamicReferenceCast<ModularStandardItemModel>(
        *getModularStandardItemSelectionModel().getModel());
    return model.getIdentifiables(modelIndexList);
}

const Identifiable* ModularStandardItemActionController::getSelectedItem(int classUid) const
{
    // Several cells of one row give one object, so the size counts distinct objects, not cells. An
    // empty cell in the selection adds a null entry of its own and so counts as well.
    const std::list<const Identifiable*> objects = getRowObjects(getSelectedIndexes());
    if (objects.size() != 1)
        return nullptr;
    const Identifiable* object = objects.front();
    if (object && classUid != 0 && !object->isSubclassOf(uint32_t(classUid)))
        return nullptr;
    return object;
}

TriState ModularStandardItemActionController::canRename(const std::list<const Identifiable*>&)
{
    return TriStateValue::NotSupported;
}

TriState ModularStandardItemActionController::canRename(const QModelIndexList& modelIndexList)
{
    return canRename(getRowObjects(modelIndexList));
}

void ModularStandardItemActionController::checkActionStates(bool forceEmit)
{
    StandardItemActionController::checkActionStates(forceEmit);
    // Without a selection model nothing is selected.
    const TriState state = hasStandardItemSelectionModel() ? canRename(getSelectedIndexes())
                                                           : canRename(std::list<const Identifiable*>());
    // The new state is stored before the signal, so a slot that calls back in compares against the
    // current one. A change between two states other than Possible still emits, with false.
    const TriState previous = m_renameState;
    m_renameState = state;
    if (state != previous || forceEmit)
        emit renameEnabled(state == TriStateValue::Possible);
}

void ModularStandardItemActionController::rename()
{
    rename(getSelectedIndexes());
}

void ModularStandardItemActionController::rename(const QModelIndexList& modelIndexList)
{
    rename(getRowObjects(modelIndexList));
}

void ModularStandardItemActionController::rename(const std::list<const Identifiable*>&)
{
    // Reached when a subclass lets a rename through without overriding this form.
    throw makeException(msg::FunctionMustBeImplementedByASubclass,
                        LogLocation(&FNC_rename, &CLS_ModularStandardItemActionController, ReportedSource,
                                    ReportedRenameLine));
}

} // namespace kvo::ui::qt
