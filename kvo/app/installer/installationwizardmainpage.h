// kvo/app/installer/installationwizardmainpage.h
#pragma once

#include "kvo/ui/qt/widgets/wizard.h"

#include <string>

namespace kvo::ui::qt {
class VBoxLayout;
}

namespace kvo::app::installer {

// The base of every installer page: a green title band with the page title and the installer's
// picture, a separator below it, and the content layout that derived pages fill.
class InstallationWizardMainPage : public kvo::ui::qt::WizardPage
{
public:
    InstallationWizardMainPage(const std::wstring& title, QWidget* parent);
    ~InstallationWizardMainPage() override;

protected:
    kvo::ui::qt::VBoxLayout* contentLayout;
};

} // namespace kvo::app::installer
