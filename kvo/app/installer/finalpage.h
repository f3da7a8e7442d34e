// kvo/app/installer/finalpage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"
#include "kvo/base/smartitem.h"

namespace kvo::app::install {
class InstallScript;
}

namespace kvo::app::installer {

// The last page: tells the user that the installation has finished.
class FinalPage : public InstallationWizardMainPage
{
public:
    FinalPage(kvo::base::SmartItem<kvo::app::install::InstallScript> script, QWidget* parent);
    ~FinalPage() override;

private:
    kvo::base::SmartItem<kvo::app::install::InstallScript> m_script;
};

} // namespace kvo::app::installer
