// kvo/ui/qt/base/logviews/logmessagebox.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/base/logviews/logviewdialog.h"

namespace kvo {
class LogItemBase;
}

namespace kvo::base {
class LogHistory;
class MessageBoxData;
class WStringPath;
}

namespace kvo::ui::qt {
class CompositeLabel;
}

namespace kvo::ui::qt::base {

// The modal box that shows a log item: the picture of its type, its headline and message, the
// buttons the caller asks for and, on request, a log pane listing the item with its causes.
class LogMessageBox : public LogViewDialog
{
    Q_OBJECT

public:
    // Details modes.
    enum Details : int {
        DetailsWithHistory = 0,   // a details button whenever the data has a log history
        NoDetailsButton = 1,
        DetailsWithCause = 2,     // a details button only when a history item has a nested cause
    };

    LogMessageBox(const kvo::base::MessageBoxData& data, kvo::util::PersistentSettings* settings,
                  const kvo::base::WStringPath& key, QWidget* parent, int detailsMode, bool ownHistory);
    ~LogMessageBox() override;

    // The static exec and show below hide these otherwise.
    using QDialog::exec;
    using QWidget::show;

    virtual kvo::base::SmartItem<kvo::base::LogHistory> getLogHistory();
    virtual void setMessageBoxData(const kvo::base::MessageBoxData& data);
    void setDetailsVisible(bool visible, bool rememberSize);

    kvo::ui::qt::CompositeLabel* getLabel() const { return m_label; }
    kvo::ui::qt::PushButton* getDetailsButton() const { return m_detailsButton; }

    // "dialogGeometry", the pane's state, then "Info_visible", "Info_width" and "Info_height".
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;

    // The button flag word of the data's three button codes.
    static int toButtonFlags(const kvo::base::MessageBoxData& data);
    // The dialog flag of a button code; 0 for any other code.
    static int toButtonFlag(int code);

    static kvo::base::SmartItem<kvo::base::MessageBoxData> createMessageBoxData(const std::wstring& caption,
                                                                                const kvo::LogItemBase& item,
                                                                                int first, int second,
                                                                                int defaultButton);
    // 1 when an accepting button closed the box, else 0.
    static int exec(kvo::util::PersistentSettings* settings, const kvo::base::MessageBoxData& data,
                    bool allowDetails, QWidget* parent);
    static int show(kvo::util::PersistentSettings* settings, const std::wstring& caption,
                    const kvo::LogItemBase& item, int first, int second, int defaultButton, bool allowDetails,
                    QWidget* parent);
    static void showLog(kvo::util::PersistentSettings* settings, const kvo::LogItemBase& item, bool allowDetails,
                        QWidget* parent);

public slots:
    virtual void onShowDetails();

private:
    kvo::ui::qt::CompositeLabel* m_label = nullptr;
    kvo::ui::qt::PushButton* m_detailsButton = nullptr;
    kvo::base::SmartItem<kvo::base::LogHistory> m_history;
    int m_otherWidth = -1;
    int m_otherHeight = -1;
};

} // namespace kvo::ui::qt::base
