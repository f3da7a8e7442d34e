// kvo/ui/qt/base/logviews/logdatadialog.h
#pragma once

#include <string>

#include "kvo/ui/qt/dialogs/kvodialog.h"

namespace kvo {
class LogDataBase;
}

namespace kvo::ui::qt {
class PermissionControlledActionWrapper;
class PushButton;
}

namespace kvo::ui::qt::base {

// Shows the data of a log item: in the panel a registered factory makes for it, else as
// read-only text; a panel that can save gets a save button for users allowed to save log data.
class LogDataDialog : public kvo::ui::qt::KvoDialog
{
    Q_OBJECT

public:
    // The data is borrowed: the caller may destroy it once the constructor returned.
    LogDataDialog(kvo::util::PersistentSettings* settings, const kvo::LogDataBase& data, const std::wstring& title,
                  QWidget* parent);
    ~LogDataDialog() override;

    kvo::ui::qt::PushButton* getSaveButton() const { return m_saveButton; }

private slots:
    void onChanged();

private:
    kvo::ui::qt::PermissionControlledActionWrapper* m_wrapper = nullptr;
    kvo::ui::qt::PushButton* m_saveButton = nullptr;
};

} // namespace kvo::ui::qt::base
