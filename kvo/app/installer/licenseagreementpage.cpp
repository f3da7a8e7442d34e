/*
 * Holds Next back until the agreement is accepted: the widget reports a change, the slot stores
 * it, and isComplete returns it to QWizard.
 */
#include "kvo/app/installer/licenseagreementpage.h"

#include "kvo/ui/qt/base/licenseagreementwidget.h"
#include "kvo/ui/qt/widgets/layouts.h"

namespace kvo::app::installer {

LicenseAgreementPage::LicenseAgreementPage(const std::wstring& agreementText, QWidget* parent)
    : InstallationWizardMainPage(L"License agreement", parent)
{
    auto* widget = new kvo::ui::qt::base::LicenseAgreementWidget(agreementText, this, Qt::WindowFlags());
    contentLayout->addWidget(widget);
    connect(widget, &kvo::ui::qt::base::LicenseAgreementWidget::acceptanceChanged, this,
            &LicenseAgreementPage::onAcceptanceChanged);
}

LicenseAgreementPage::~LicenseAgreementPage() = default;

bool LicenseAgreementPage::isComplete() const
{
    return m_accepted;
}

void LicenseAgreementPage::onAcceptanceChanged(bool accepted)
{
    m_accepted = accepted;
    // QWizard asks isComplete again on this signal, so m_accepted must be set before it.
    emit completeChanged();
}

} // namespace kvo::app::installer
