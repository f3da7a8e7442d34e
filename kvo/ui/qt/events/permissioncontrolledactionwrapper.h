// kvo/ui/qt/events/permissioncontrolledactionwrapper.h
#pragma once

#include <QObject>

#include "kvo/ui/qt/events/eventrouter.h"

class QIcon;
class QKeySequence;

namespace kvo {
class Permission;
}

namespace kvo::base {
class PermissionEvent;
}

namespace kvo::ui::qt {

class Action;

// Wraps an action that stays hidden while the user lacks a permission: the action is visible
// exactly when the permission is held and its owner asked for it to be visible.
class PermissionControlledActionWrapper : public QObject
{
    Q_OBJECT

public:
    explicit PermissionControlledActionWrapper(QObject* parent);
    ~PermissionControlledActionWrapper() override;

    // The wrapped action, for menus and tool bars; owned by the wrapper.
    Action* getAction() const { return m_action; }

    // True while the action is shown (permitted and requested visible); the enabled state does
    // not enter.
    bool isEnabled() const;
    // From now on the action follows this permission, also when it changes on another thread.
    void setPermission(const kvo::Permission& permission);
    // The router's handler.
    void onPermissionEvent(kvo::base::PermissionEvent& event);

signals:
    void changed();
    void toggled(bool checked);
    void triggered(bool checked = false);

public slots:
    void setEnabled(bool enabled);
    void setCheckable(bool checkable);
    void setVisible(bool visible);
    void setChecked(bool checked);
    void trigger();
    void setIcon(const QIcon& icon);
    void setShortcut(const QKeySequence& shortcut);

private:
    using PermissionRouter = EventRouter<PermissionControlledActionWrapper, kvo::base::PermissionEvent>;

    void setPermitted(bool permitted);

    bool m_requestedVisible = true;
    bool m_permitted = true;
    bool m_requestedEnabled = true;
    PermissionRouter* m_permissionRouter = nullptr;
    Action* m_action;
};

} // namespace kvo::ui::qt
