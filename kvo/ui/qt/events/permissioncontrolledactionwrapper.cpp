/*
 * Combines two independent conditions into the visibility of one wrapped action: the owner's wish,
 * set through setVisible, and the current permission, read once in setPermission and then kept up
 * to date by events from a router. Either change recomputes the same conjunction, so the order in
 * which they arrive doesn't matter. The other setters go straight to the action, whose signals are
 * passed on as the wrapper's own.
 */
#include "kvo/ui/qt/events/permissioncontrolledactionwrapper.h"

#include <QIcon>
#include <QKeySequence>

#include "kvo/base/permissions/permissionevent.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/actions/action.h"

namespace kvo::ui::qt {

PermissionControlledActionWrapper::PermissionControlledActionWrapper(QObject* parent)
    : QObject(parent), m_action(new Action(this))
{
    // Signal-to-signal connections: a state change made directly on the action returned by
    // getAction is reported too, not just one made through the setters here.
    connect(m_action, &QAction::changed, this, &PermissionControlledActionWrapper::changed);
    connect(m_action, &QAction::toggled, this, &PermissionControlledActionWrapper::toggled);
    connect(m_action, &QAction::triggered, this, &PermissionControlledActionWrapper::triggered);
}

PermissionControlledActionWrapper::~PermissionControlledActionWrapper() = default;

bool PermissionControlledActionWrapper::isEnabled() const
{
    return m_permitted && m_requestedVisible;
}

void PermissionControlledActionWrapper::setPermission(const kvo::Permission& permission)
{
    // Deleting the old router first ends its subscription and drops events of the former
    // permission still queued for it, which would otherwise overwrite the new state.
    delete m_permissionRouter;
    m_permissionRouter = nullptr;
    // Subscribing comes before the query below: a change that falls between the two is queued and
    // applied afterwards, whereas the reverse order would lose it.
    m_permissionRouter =
        new PermissionRouter(kvo::getPermissionEventSender(permission), this,
                             &PermissionControlledActionWrapper::onPermissionEvent);
    setPermitted(kvo::isPermitted(permission));
}

void PermissionControlledActionWrapper::onPermissionEvent(kvo::base::PermissionEvent& event)
{
    // A permission's sender tells only grants and revocations of that permission.
    if (event.getKind() == kvo::base::PermissionEvent::GroupChanged)
        return;
    setPermitted(event.getKind() == kvo::base::PermissionEvent::Granted);
}

void PermissionControlledActionWrapper::setPermitted(bool permitted)
{
    // A repeated grant or revocation ends here without touching the action.
    if (permitted == m_permitted)
        return;
    m_permitted = permitted;
    m_action->setVisible(m_permitted && m_requestedVisible);
}

void PermissionControlledActionWrapper::setEnabled(bool enabled)
{
    m_requestedEnabled = enabled;
    m_action->setEnabled(enabled);
}

void PermissionControlledActionWrapper::setCheckable(bool checkable)
{
    m_action->setCheckable(checkable);
}

void PermissionControlledActionWrapper::setVisible(bool visible)
{
    m_requestedVisible = visible;
    // While the permission is lacking, a request to show is just remembered; the next grant makes
    // setPermitted apply it.
    m_action->setVisible(m_permitted && visible);
}

void PermissionControlledActionWrapper::setChecked(bool checked)
{
    m_action->setChecked(checked);
}

void PermissionControlledActionWrapper::trigger()
{
    m_action->trigger();
}

void PermissionControlledActionWrapper::setIcon(const QIcon& icon)
{
    m_action->setIcon(icon);
}

void PermissionControlledActionWrapper::setShortcut(const QKeySequence& shortcut)
{
    m_action->setShortcut(shortcut);
}

} // namespace kvo::ui::qt
