// kvo/ui/qt/base/logviews/logviewdialog.h
#pragma once

#include <string>

#include "kvo/ui/qt/dialogs/kvodialog.h"
#include "kvo/ui/qt/tabs/tablocationwidget.h"

namespace kvo::ui::qt {
class PushButton;
class ToolButton;
}

namespace kvo::ui::qt::base {

class LogSequenceTreeView;

// The log pane of the log dialogs: its log views as pages, tabs on top from the second one.
class LogView : public kvo::ui::qt::TabLocationWidget
{
    Q_OBJECT

public:
    explicit LogView(QWidget* parent);
    ~LogView() override;
};

// A dialog that hosts a log pane, with "&Save Log" and a data button that follows the active
// page's "Data" action.
class LogViewDialog : public kvo::ui::qt::KvoDialog
{
    Q_OBJECT

public:
    LogViewDialog(kvo::util::PersistentSettings* settings, QWidget* parent, int buttons, int defaultButton,
                  const std::wstring& caption);
    ~LogViewDialog() override;

    // Deletes the previous pane; null removes it.
    void setLogView(LogView* logView);
    LogView* getLogView() const { return m_logView; }
    LogSequenceTreeView* getCurrentView() const { return m_currentView; }
    kvo::ui::qt::PushButton* getSaveLogButton() const { return m_saveLogButton; }
    kvo::ui::qt::ToolButton* getDataButton() const { return m_dataButton; }

    // "dialogGeometry", then the pane's state.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

private slots:
    void onSaveLog();
    void onOtherLogActivated(QWidget* widget);

private:
    void saveLog();

    kvo::ui::qt::PushButton* m_saveLogButton;
    kvo::ui::qt::ToolButton* m_dataButton;
    LogView* m_logView = nullptr;
    LogSequenceTreeView* m_currentView = nullptr;
};

} // namespace kvo::ui::qt::base
