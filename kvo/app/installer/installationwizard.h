// kvo/app/installer/installationwizard.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/widgets/wizard.h"

#include <string>

namespace kvo::app::install {
class InstallScript;
}

namespace kvo::app::installer {

class FinalPage;
class InstallationPage;
class LicenseAgreementPage;
class LinkPage;
class SelectDirectoryPage;
class UpgradeOfTvPage;

// The installer's window: reads the install script from the payload appended to its own
// executable, shows the pages the script asks for, checks the installation folder when the
// directory page is left and installs when the installation page becomes current.
class InstallationWizard : public kvo::ui::qt::Wizard
{
    Q_OBJECT

public:
    // The wizard ids of the pages; 4 is not used.
    enum PageId : int {
        AgreementPageId = 1,
        DirectoryPageId = 2,
        UpgradePageId = 3,
        LinkPageId = 5,
        InstallationPageId = 6,
        FinalPageId = 7,
    };

    // Reading the payload's install script throws kvo::Exception when it fails.
    InstallationWizard(const kvo::os::WindowsPath& applicationPath, const std::wstring& caption, QWidget* parent,
                       Qt::WindowFlags flags);
    ~InstallationWizard() override;

    void loadScript(const kvo::os::WindowsPath& applicationPath);

    bool validateCurrentPage() override;
    int nextId() const override;

    // While the installation runs, Cancel, Escape and closing the window do nothing.
    bool isInstalling() const { return m_installing; }

    // The test of the chosen installation folder when the directory page is left: creates it when
    // it is missing, else checks that a file can be created in it; either way neither it nor a
    // folder above it may be controlled by another user. Raises kvo::Exception naming the folder.
    static void checkDirectory(const kvo::os::WindowsPath& folder);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onCurrentIdChanged(int id);
    void onInstall();

private:
    void createPages(const kvo::os::WindowsPath& applicationPath, int16_t moduleId);

    kvo::base::SmartItem<kvo::app::install::InstallScript> script;
    LicenseAgreementPage* agreementPage = nullptr;
    SelectDirectoryPage* directoryPage = nullptr;
    InstallationPage* installationPage = nullptr;
    UpgradeOfTvPage* upgradePage = nullptr;
    LinkPage* linkPage = nullptr;
    FinalPage* finalPage = nullptr;
    bool upgradeNeedsDecision = true;
    bool m_installing = false;
};

} // namespace kvo::app::installer
