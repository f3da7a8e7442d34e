// kvo/ui/qt/actions/actioncontroller.h
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <string>

#include "kvo/identifiable.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/tristate.h"
#include "kvo/ui/readonly.h"

class QAction;

namespace kvo::ui::qt {

class ActionControllerItem;
class ContextMenu;

// Carries out the edit operations and further named actions of the widget it is attached to,
// tells for each whether it can run now and fills context menus with its actions.
class ActionController : public QObject, public kvo::ui::ReadOnly, public Identifiable, public NonCopyable
{
    Q_OBJECT

public:
    explicit ActionController(QObject* parent);
    ~ActionController() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Registers an item (normally a Qt child of the controller) under a name; a name already
    // registered keeps its item.
    void addActionControllerItem(const std::string& name, ActionControllerItem* item);
    bool hasActionControllerItem(const std::string& name) const;
    // Null when no item is registered under the name, or it is gone.
    ActionControllerItem* getActionControllerItem(const std::string& name) const;

    const kvo::Iid& getIid() const { return m_iid; }

public slots:
    // Stores the flag, then reports every state anew.
    void setReadOnly(bool readOnly) override;
    // Every registered item checks its state, in name order.
    virtual void checkActionStates(bool forceEmit);
    virtual void populateContextMenu(ContextMenu& menu);

private:
    std::map<std::string, QPointer<ActionControllerItem>> m_items;
    kvo::Iid m_iid;
};

// One named action of a controller: its state, its action and what the action does.
class ActionControllerItem : public QObject, public NonCopyable
{
    Q_OBJECT

public:
    explicit ActionControllerItem(ActionController* controller);
    ~ActionControllerItem() override;

    ActionController* getController() const { return m_controller; }

    // Asks for the state and reports it when it changed, or always with force.
    void checkState(bool force);
    // A new action wired to the item, owned by parent; null when the item is not supported and
    // force is not set, or when makeAction makes none.
    QAction* createAction(QObject* parent, bool force);

    virtual TriState getState() = 0;
    // True when makeAction wires the action's trigger itself.
    virtual bool hasOwnTrigger() const;

signals:
    void actionEnabled(bool state);

public slots:
    virtual void performAction();

protected:
    virtual QAction* makeAction(QObject* parent) = 0;

private:
    ActionController* m_controller;
    TriState m_state = TriStateValue::NotSupported;
};

} // namespace kvo::ui::qt
