// kvo/app/installer/installationpage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"
#include "kvo/base/smartitem.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo {
class LogItemBase;
}

namespace kvo::base {
class MessageBoxData;
}

namespace kvo::app::install {
class InstallFile;
class InstallScript;
class WindowsDirectoriesTemplate;
} // namespace kvo::app::install

namespace kvo::ui::qt {
class Label;
class PushButton;
} // namespace kvo::ui::qt

namespace kvo::app::installer {

class LinkPage;
class UpgradeOfTvPage;

// Installs when it becomes current: prepares the common data folder, extracts the payload's
// files, takes over the old settings and creates the shortcuts, then moves on to the final page.
// A failed step stops there and offers its error behind "Information".
class InstallationPage : public InstallationWizardMainPage
{
    Q_OBJECT

public:
    InstallationPage(const kvo::os::WindowsPath& applicationPath,
                     kvo::base::SmartItem<kvo::app::install::InstallScript> script, int16_t moduleId,
                     UpgradeOfTvPage* upgradePage, LinkPage* linkPage, QWidget* parent);
    ~InstallationPage() override;

    void setTargetDirectory(const kvo::os::WindowsPath& folder);
    void install();

    void configureCommonDataDirectory();
    void copyFiles();
    // The first file of the script whose source is the entry; null when none is.
    kvo::base::SmartItem<kvo::app::install::InstallFile> findInstallFile(const kvo::os::WindowsPath& entryPath);
    void showInformation(const kvo::LogItemBase& error, const std::wstring& text);

    // The password of a payload entry, given its path in the archive.
    static std::vector<char> getEntryPassword(const kvo::os::WindowsPath& entryPath);

public slots:
    void onShowInformation();

private:
    // copyFiles, whose failure names in its log the entry it was installing and, when the
    // archive could not be read, the installer file.
    void copyFilesNamingWhatFailed();
    kvo::Exception explainFailure(const kvo::Exception& failure) const;

    kvo::ui::qt::Label* statusLabel;
    kvo::ui::qt::PushButton* informationButton;
    int16_t moduleId;
    std::unique_ptr<kvo::app::install::WindowsDirectoriesTemplate> directoriesTemplate;
    kvo::os::WindowsPath applicationPath;
    kvo::base::SmartItem<kvo::app::install::InstallScript> script;
    kvo::base::SmartItem<kvo::base::MessageBoxData> information;
    UpgradeOfTvPage* upgradePage;
    LinkPage* linkPage;
    // The entry copyFiles is installing and its target; empty outside the loop over entries.
    kvo::os::WindowsPath installingEntry;
    kvo::os::WindowsPath installingTarget;
};

} // namespace kvo::app::installer
