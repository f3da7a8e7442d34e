// kvo/app/installer/licenseagreementpage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"

#include <QObject>

#include <string>

namespace kvo::app::installer {

// Shows the licence agreement; the wizard goes on only while it is accepted.
class LicenseAgreementPage : public InstallationWizardMainPage
{
    Q_OBJECT

public:
    LicenseAgreementPage(const std::wstring& agreementText, QWidget* parent);
    ~LicenseAgreementPage() override;

    bool isComplete() const override;

public slots:
    void onAcceptanceChanged(bool accepted);

private:
    bool m_accepted = false;
};

} // namespace kvo::app::installer
