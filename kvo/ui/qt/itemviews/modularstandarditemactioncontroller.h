// kvo/ui/qt/itemviews/modularstandarditemactioncontroller.h
#pragma once

#include <list>

#include "kvo/ui/qt/itemviews/standarditemactioncontroller.h"

namespace kvo::ui::qt {

class ModularStandardItemSelectionModel;

// The standard-item controller of modular models: it adds renaming over the row objects of the
// selected cells and the object of a single selected row.
class ModularStandardItemActionController : public StandardItemActionController
{
    Q_OBJECT

public:
    explicit ModularStandardItemActionController(QObject* parent);
    ~ModularStandardItemActionController() override;

    // The selection model as a modular one; another class is a fatal cast error.
    ModularStandardItemSelectionModel& getModularStandardItemSelectionModel() const;
    // The object of the selected row, when exactly one row is selected and the object derives
    // from classUid (any class for 0); else null.
    const Identifiable* getSelectedItem(int classUid) const;

    // 2 (not supported) here; a controller that renames overrides it with the list form of
    // rename.
    virtual TriState canRename(const std::list<const Identifiable*>& identifiableList);
    // canRename of the row objects of the indexes.
    virtual TriState canRename(const QModelIndexList& modelIndexList);

signals:
    void renameEnabled(bool state);

public slots:
    // The clipboard states, then the rename state, reported when it changed or with forceEmit.
    void checkActionStates(bool forceEmit) override;
    // Renames the objects of the selection.
    void rename();
    virtual void rename(const QModelIndexList& modelIndexList);
    // Throws "(dev) Function must be implemented by a subclass" here.
    virtual void rename(const std::list<const Identifiable*>& identifiableList);

private:
    std::list<const Identifiable*> getRowObjects(const QModelIndexList& modelIndexList) const;

    TriState m_renameState = TriStateValue::NotSupported;
};

} // namespace kvo::ui::qt
