/*
 * Keeps named items and turns their states into enabled or disabled actions. An item is asked for
 * its state, remembers it and emits actionEnabled, to which the actions it created are connected;
 * a triggered action leads back to the item's performAction. The controller starts such checks for
 * all its items, for instance after a change of the read-only flag. Items are held by QPointer, so
 * one that is destroyed simply drops out.
 */
#include "kvo/ui/qt/actions/actioncontroller.h"

#include <QAction>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

ActionController::ActionController(QObject* parent) : QObject(parent)
{
}

ActionController::~ActionController() = default;

uint32_t ActionController::getUid() const
{
    return Uid::ActionController;
}

bool ActionController::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ActionController;
}

std::wstring ActionController::getClassName() const
{
    return L"ActionController";
}

void ActionController::addActionControllerItem(const std::string& name, ActionControllerItem* item)
{
    auto found = m_items.find(name);
    // A name held by a live item is left alone: the new item is not stored and stays with its Qt
    // parent.
    if (found == m_items.end())
        m_items.emplace(name, item);
    else if (found->second.isNull())
        found->second = item;   // the registered item is gone
}

bool ActionController::hasActionControllerItem(const std::string& name) const
{
    return getActionControllerItem(name) != nullptr;
}

ActionControllerItem* ActionController::getActionControllerItem(const std::string& name) const
{
    auto found = m_items.find(name);
    return found == m_items.end() ? nullptr : found->second.data();
}

void ActionController::setReadOnly(bool readOnly)
{
    // The flag is stored first, so that an item whose state depends on it sees the new value in
    // the check below.
    ReadOnly::setReadOnly(readOnly);
    checkActionStates(true);
}

void ActionController::checkActionStates(bool forceEmit)
{
    // The pointer of an item destroyed since its registration reads as null and is skipped.
    for (auto& entry : m_items)
        if (ActionControllerItem* item = entry.second.data())
            item->checkState(forceEmit);
}

void ActionController::populateContextMenu(ContextMenu&)
{
}

// The controller is also the Qt parent, so it deletes the item along with itself.
ActionControllerItem::ActionControllerItem(ActionController* controller)
    : QObject(controller), m_controller(controller)
{
}

ActionControllerItem::~ActionControllerItem() = default;

void ActionControllerItem::checkState(bool force)
{
    const TriState state = getState();
    // The remembered state starts as NotSupported, so a first check without force stays silent if
    // that is the answer. Going from NotSupported to NotPossible counts as a change and emits
    // false.
    const bool changed = state != m_state;
    // Stored before the signal, so a slot that checks again compares with the new state.
    m_state = state;
    if (changed || force)
        emit actionEnabled(state == TriStateValue::Possible);
}

QAction* ActionControllerItem::createAction(QObject* parent, bool force)
{
    const TriState state = getState();
    if (state == TriStateValue::NotSupported && !force)
        return nullptr;
    QAction* action = makeAction(parent);
    if (!action)
        return nullptr;
    // With the item as context object the connection ends when the item is destroyed, so the
    // lambda cannot run on a dead item.
    if (!hasOwnTrigger())
        connect(action, &QAction::triggered, this, [this]() {
            // An exception must not escape into Qt's signal delivery, so it is logged here.
            try {
                performAction();
            } catch (...) {
                logCurrentException(KVO_HERE(FNC_performAction, CLS_ActionControllerItem));
            }
        });
    connect(this, &ActionControllerItem::actionEnabled, action, &QAction::setEnabled);
    // A forced action of an unsupported item starts enabled; later reports enable it only when possible.
    action->setEnabled(state != TriStateValue::NotPossible);
    return action;
}

bool ActionControllerItem::hasOwnTrigger() const
{
    return false;
}

void ActionControllerItem::performAction()
{
}

} // namespace kvo::ui::qt
