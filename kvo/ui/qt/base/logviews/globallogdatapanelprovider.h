// kvo/ui/qt/base/logviews/globallogdatapanelprovider.h
#pragma once

#include <QWidget>

#include <vector>

namespace kvo {
class LogDataBase;
}

namespace kvo::ui::qt::base {

// A widget that shows one kind of log data, made by a factory of GlobalLogDataPanelProvider.
class LogDataPanel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    ~LogDataPanel() override;

    // Called once, right after the factory made the panel; the data is borrowed.
    virtual void setData(const kvo::LogDataBase& data) = 0;
    virtual bool canSave() const = 0;

public slots:
    // Must not let an exception out: it is called by a button.
    virtual void saveData() = 0;
};

// The process-wide list of log-data panel factories, asked in the order they were added. GUI
// thread only.
class GlobalLogDataPanelProvider
{
public:
    // A new panel (a Qt child of parent) for the data, or null when the factory does not handle it.
    using Factory = LogDataPanel* (*)(const kvo::LogDataBase& data, QWidget* parent);

    // Appends the factory; one already in the list is not added again.
    static void addFactory(Factory factory);
    static void removeFactory(Factory factory);

    // The first panel a factory makes, holding the data; null when none does. A factory's
    // kvo::Exception ends the search: it becomes the cause of message 13.
    static LogDataPanel* getLogDataPanel(const kvo::LogDataBase& data, QWidget* parent);

private:
    static std::vector<Factory>& factories();
};

} // namespace kvo::ui::qt::base
