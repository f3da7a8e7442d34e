// kvo/ui/qt/base/logviews/logsequenceactioncontroller.h
#pragma once

#include <string>

#include "kvo/ui/qt/actions/actioncontroller.h"
#include "kvo/ui/qt/itemviews/modularstandarditemactioncontroller.h"

class QAction;
class QTreeView;

namespace kvo {
class LogDataBase;
class LogItemBase;
}

namespace kvo::ui::qt::base {

class LogSequenceTreeModel;

// The controller of a log view: owns the model and opens the data, comment or stack trace of the
// selected log item (the "Data" action, also a double click on the data marker).
class LogSequenceActionController : public kvo::ui::qt::ModularStandardItemActionController
{
    Q_OBJECT

public:
    explicit LogSequenceActionController(QTreeView* view);
    ~LogSequenceActionController() override;

    LogSequenceTreeModel& getModel() const { return *m_model; }
    QAction* getShowDataAction(QObject* parent, bool force);
    void showData();
    // True when it showed a resolved stack trace.
    bool openStackTrace(const kvo::LogDataBase* data, const std::wstring& comment, QWidget* parent);
    // The log item of the single selected row, else null.
    const kvo::LogItemBase* getCurrentLogItem() const;

signals:
    void updateFinished();

public slots:
    void doubleClicked(const QModelIndex& index) override;

private:
    // Opens a structured record that has a registered view in a read-only view dialog; false
    // for any other data.
    bool openCustomizableView(const kvo::LogDataBase& data);

    QTreeView* m_view;
    LogSequenceTreeModel* m_model;
};

// The "Data" action of a log view.
class LogSequenceShowDataAci : public kvo::ui::qt::ActionControllerItem
{
    Q_OBJECT

public:
    explicit LogSequenceShowDataAci(LogSequenceActionController* controller);

    TriState getState() override;
    void performAction() override;
    QAction* makeAction(QObject* parent) override;

private:
    LogSequenceActionController* m_controller;
};

} // namespace kvo::ui::qt::base
