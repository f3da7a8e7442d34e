#include "kvo/ui/qt/base/logviews/logdatadialog.h"

#include "kvo/base/array/wstringpath.h"
#include "kvo/base/permissions/metapermission.h"
#include "kvo/exception.h"
#include "kvo/logdata.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/globallogdatapanelprovider.h"
#include "kvo/ui/qt/base/imageprovider.h"
#include "kvo/ui/qt/base/uiqtbasepermissions.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/events/permissioncontrolledactionwrapper.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/widgets/textedit.h"

namespace kvo::ui::qt::base {

namespace {

const kvo::base::WStringPath& settingsKey()
{
    static const kvo::base::WStringPath key(L"base.LogDataDialog", L".");
    return key;
}

} // namespace

LogDataDialog::LogDataDialog(kvo::util::PersistentSettings* settings, const kvo::LogDataBase& data,
                             const std::wstring& title, QWidget* parent)
    : KvoDialog(settings, parent)
{
    try {
        if (LogDataPanel* panel = GlobalLogDataPanelProvider::getLogDataPanel(data, m_workFrame)) {
            m_frameLayout->addWidget(panel);
            if (panel->canSave()) {
                m_wrapper = new kvo::ui::qt::PermissionControlledActionWrapper(this);
                m_wrapper->setPermission(getUiQtBasePermission(UiQtBasePermission::SaveLogDataView));
                m_saveButton = new kvo::ui::qt::PushButton(kvo::translate(kvo::toNoTranslateText(L"(dev) Save data...")), this);
                m_saveButton->setObjectName(QStringLiteral("saveDataButton"));
                m_buttonLayout->addWidget(m_saveButton);
                connect(m_saveButton, &QAbstractButton::clicked, panel, &LogDataPanel::saveData);
                connect(m_wrapper, &kvo::ui::qt::PermissionControlledActionWrapper::changed, this,
                        &LogDataDialog::onChanged);
                onChanged();
            }
        } else {
            auto* text = new kvo::ui::qt::TextEdit(m_workFrame);
            text->setObjectName(QStringLiteral("dataText"));
            text->setReadOnly(true);
            text->setText(kvo::translate(data.getText()));
            m_frameLayout->addWidget(text);
        }
    } catch (const kvo::Exception&) {
        auto* label = new kvo::ui::qt::CompositeLabel(m_workFrame);
        label->setObjectName(QStringLiteral("errorLabel"));
        label->setText(kvo::translate(L"Internal error.") + L"\r\n" + L"\r\n" + kvo::translate(L"Data cannot be shown."));
        label->setPixmap(kvo::ui::qt::ImageProvider::getPixmap(6, L"Exclamation"));
        m_frameLayout->addWidget(label);
    }
    setButtons(Close, Close, true);
    setWindowTitle(title);
    setWindowIcon(ImageProvider::getPixmap(4, L"ErrorLog"));
    usePersistentSettings(settingsKey());
}

LogDataDialog::~LogDataDialog() = default;

void LogDataDialog::onChanged()
{
    if (m_saveButton && m_wrapper)
        m_saveButton->setVisible(m_wrapper->isEnabled());
}

} // namespace kvo::ui::qt::base
